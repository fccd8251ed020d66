// The dialing block of the Be-a-Host, remote-control and online-service records.
#pragma once

#include "ManagerArray.h"
#include "PhoneNumberMgr.h"

// Dialing block (926 bytes): +0 the pages' dialing settings (554 bytes), then two dial entries.
constexpr size_t kDialInfoSize = 926;
constexpr size_t kDialInfoEntries = 554;
constexpr int kDialInfoEntryCount = 2;
static_assert(kDialInfoEntries + kDialInfoEntryCount * kDialEntrySize == kDialInfoSize);

// Owns one CDialEntryMgr per entry; the entries have no parent.
class CDialEntryArrayMgr : public virtual CDataManager {
public:
    // No entries for a NULL first entry or a count of 0 or less.
    CDialEntryArrayMgr(BYTE* first, int count, BOOL constructVirtualBase);
    ~CDialEntryArrayMgr() override;

    int GetSize() const { return m_entries.GetSize(); }
    CDialEntryMgr* GetAt(int index) const { return m_entries.GetAt(index); }

private:
    CManagerArray<CDialEntryMgr> m_entries;
};

class CDialInfoMgr : public virtual CDataManager {
public:
    CDialInfoMgr(BYTE* block, BOOL constructVirtualBase);
    ~CDialInfoMgr() override;

    BYTE* GetBlock() const { return m_pBlock; }
    CDialEntryArrayMgr* GetEntries() { return &m_entries; }

private:
    BYTE* m_pBlock;
    CDialEntryArrayMgr m_entries;
};

// A phone number inside a block of a record, and the dial entry that holds one.
#pragma once

#include "DataManager.h"

// The number lies at block +2: NUL-terminated, 30 characters at most. The caller's phone
// block and every dial entry hold it there.
constexpr size_t kPhoneNumber = 2;
constexpr int kPhoneNumberSize = 31;

// Dial entry (186 bytes): the phone number at +2; the other bytes belong to the pages.
constexpr size_t kDialEntrySize = 186;
static_assert(kPhoneNumber + kPhoneNumberSize <= kDialEntrySize);

// Unlinked as the caller's member: a page that changes the number marks the kind data
// manager as well.
class CPhoneNumberMgr : public virtual CDataManager {
public:
    CPhoneNumberMgr(BYTE* block, BOOL constructVirtualBase);
    CPhoneNumberMgr(const CPhoneNumberMgr&) = delete;
    ~CPhoneNumberMgr() override;

    // NULL or empty stores an empty number. 0 only without a block.
    int SetPhoneNumber(const char* number);

private:
    BYTE* m_pBlock;
};

class CDialEntryMgr : public CPhoneNumberMgr {
public:
    CDialEntryMgr(BYTE* entry, BOOL constructVirtualBase);
    ~CDialEntryMgr() override;

    BYTE* GetEntry() const { return m_pEntry; }

private:
    BYTE* m_pEntry;
};

// The security record every item carries beside its kind record, and its manager.
#pragma once

#include "DataManager.h"

// Security record, exchanged with the item-file engine (144 bytes):
//   +0    item password, NUL-terminated, 128 characters at most (field of 129 bytes)
//   +132  attribute bits, DWORD
// The other bytes belong to the engine and are carried unread.
constexpr size_t kSecurityRecordSize = 144;
constexpr size_t kSecPassword = 0;
constexpr int kSecPasswordSize = 129;
constexpr size_t kSecAttributes = 132;
static_assert(kSecPassword + kSecPasswordSize <= kSecAttributes);
static_assert(kSecAttributes + sizeof(DWORD) <= kSecurityRecordSize);

// Has no parent: the object manager reads its bit on its own to decide whether the security
// record must be written.
class CSecurityAttributesMgr : public virtual CDataManager {
public:
    CSecurityAttributesMgr(BYTE* record, BOOL constructVirtualBase);
    CSecurityAttributesMgr(const CSecurityAttributesMgr&) = delete;
    ~CSecurityAttributesMgr() override;

    BYTE* GetRecord() const { return m_pRecord; }
    DWORD Attributes() const { return GetDword(m_pRecord, kSecAttributes); }

    // Sets (set != 0) or clears the bits of mask; always marks the record modified. 1.
    int ModifyBits(DWORD mask, BOOL set);

private:
    BYTE* m_pRecord;
};

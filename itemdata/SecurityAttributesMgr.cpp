/*
 * Changes attribute bits in place in a security record owned elsewhere.
 */
#include "SecurityAttributesMgr.h"

CSecurityAttributesMgr::CSecurityAttributesMgr(BYTE* record, BOOL) : m_pRecord(record) {}

CSecurityAttributesMgr::~CSecurityAttributesMgr() = default;

int CSecurityAttributesMgr::ModifyBits(DWORD mask, BOOL set)
{
    if (m_pRecord == NULL)
        return 0;
    const DWORD bits = Attributes();
    // Bits outside the mask survive: with bits 5 and mask 4, setting leaves 5 and clearing gives
    // 1.
    SetDword(m_pRecord, kSecAttributes, set ? (bits | mask) : (bits & ~mask));
    SetModified(TRUE);
    return 1;
}

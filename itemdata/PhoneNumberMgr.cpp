/*
 * Stores a phone number directly in a block owned elsewhere; a dial entry passes its own start as
 * that block, so both its pointers name the same byte.
 */
#include "PhoneNumberMgr.h"

CPhoneNumberMgr::CPhoneNumberMgr(BYTE* block, BOOL) : m_pBlock(block) {}

CPhoneNumberMgr::~CPhoneNumberMgr() = default;

int CPhoneNumberMgr::SetPhoneNumber(const char* number)
{
    if (m_pBlock == NULL)
        return 0;
    return CopyToMember(reinterpret_cast<char*>(m_pBlock + kPhoneNumber), number, kPhoneNumberSize);
}

CDialEntryMgr::CDialEntryMgr(BYTE* entry, BOOL constructVirtualBase)
    : CPhoneNumberMgr(entry, constructVirtualBase), m_pEntry(entry)
{
}

CDialEntryMgr::~CDialEntryMgr() = default;

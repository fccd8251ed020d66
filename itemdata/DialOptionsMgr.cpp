/*
 * Range-checks the four dial values before storing them in the block; a refused value returns 0
 * and leaves both the block and the modified bit as they were.
 */
#include "DialOptionsMgr.h"

CDialOptionsMgr::CDialOptionsMgr(BYTE* block, BOOL) : m_pDialOptions(block) {}

CDialOptionsMgr::~CDialOptionsMgr() = default;

int CDialOptionsMgr::SetValueA(WORD value)
{
    return SetLimitedWord(kDialValueA, value, kMaxValueA);
}

int CDialOptionsMgr::SetValueB(WORD value)
{
    return SetLimitedWord(kDialValueB, value, kMaxValueB);
}

int CDialOptionsMgr::SetValueC(WORD value)
{
    return SetLimitedWord(kDialValueC, value, kMaxValueC);
}

int CDialOptionsMgr::SetValueD(BYTE value)
{
    // The value is unsigned, so only the upper limit is tested: 10 is stored, 11 is refused.
    if (m_pDialOptions == NULL || value > kMaxValueD)
        return 0;
    m_pDialOptions[kDialValueD] = value;
    SetModified(TRUE);
    return 1;
}

int CDialOptionsMgr::SetLimitedWord(size_t offset, WORD value, WORD max)
{
    if (m_pDialOptions == NULL || value > max)
        return 0;
    SetWord(m_pDialOptions, offset, value);
    SetModified(TRUE);
    return 1;
}

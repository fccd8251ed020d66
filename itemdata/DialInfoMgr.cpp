/*
 * Builds one entry manager per dial entry, each pointing into the given block, which must outlive
 * them.
 */
#include "DialInfoMgr.h"

CDialEntryArrayMgr::CDialEntryArrayMgr(BYTE* first, int count, BOOL)
{
    if (first == NULL || count <= 0)
        return;
    // With 186-byte entries, the second starts at +186 here and at +740 of the dialing block.
    m_entries.Build(count, [first](int i) { return new CDialEntryMgr(first + kDialEntrySize * i, TRUE); });
}

CDialEntryArrayMgr::~CDialEntryArrayMgr() = default;

CDialInfoMgr::CDialInfoMgr(BYTE* block, BOOL)
    : m_pBlock(block),
      m_entries(BlockAt(block, kDialInfoEntries), kDialInfoEntryCount, TRUE)
{
    m_entries.SetParent(this);
}

CDialInfoMgr::~CDialInfoMgr() = default;

/*
 * Carries a modified mark up the parent links to the manager without a parent, which stores it.
 * SetModified and CopyToMember both end in StatusFlags, which decides whether a bit stays here or
 * goes up. SetParent does not move a mark made earlier; it stays where it was set.
 */
#include "DataManager.h"

#include "afx/afx.h"

#include <cstring>

BOOL IsOneOf(BYTE value, const BYTE* set, int count)
{
    if (set == NULL || count <= 0)
        return FALSE;
    return std::memchr(set, value, static_cast<size_t>(count)) != NULL;
}

CDataManager::CDataManager() : m_nStatusFlags(0), m_pParent(NULL) {}

CDataManager::~CDataManager() = default;

BOOL CDataManager::IsModified()
{
    return (m_nStatusFlags & kModified) != 0;
}

void CDataManager::SetModified(BOOL modified)
{
    StatusFlags(modified ? (m_nStatusFlags | kModified) : (m_nStatusFlags & ~kModified));
}

void CDataManager::StatusChanged(CDataManager*) {}

// A size of 9 stores at most 8 characters; a NULL src stores an empty string and still marks the
// manager modified.
BOOL CDataManager::CopyToMember(char* dst, const char* src, int size)
{
    if (dst == NULL || size <= 0)
        return FALSE;
    // Reads no further into src than it copies.
    const size_t length = src == NULL ? 0 : strnlen(src, static_cast<size_t>(size - 1));
    // memmove allows src to lie inside dst.
    std::memmove(dst, src == NULL ? "" : src, length);
    dst[length] = '\0';
    SetModified(TRUE);
    return TRUE;
}

void CDataManager::SetParent(CDataManager* parent)
{
    if (parent != this)
        m_pParent = parent;
}

void* CDataManager::operator new(size_t size)
{
    return AfxAllocate(size);
}

void CDataManager::operator delete(void* p) noexcept
{
    AfxFree(p);
}

void CDataManager::StatusFlags(UINT newFlags)
{
    if (m_pParent == NULL) {
        m_nStatusFlags = newFlags;
        return;
    }
    // Clearing stops here: the parent keeps its own mark and only hears StatusChanged.
    if ((newFlags & kModified) == 0) {
        m_nStatusFlags = newFlags;
        m_pParent->StatusChanged(this);
        return;
    }
    // Only the root keeps the modified bit.
    m_pParent->SetModified(TRUE);
    const UINT rest = newFlags & ~kModified;
    if (rest != m_nStatusFlags) {
        m_nStatusFlags = rest;
        m_pParent->StatusChanged(this);
    }
}

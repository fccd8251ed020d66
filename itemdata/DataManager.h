// The virtual base of every data manager and of every item object: the modified bit and
// the link that carries a change up to the item's root.
#pragma once

#include "kernel/kernel.h"

#include <cstddef>

// The block at offset inside base; NULL when there is no base, so a manager built over
// nothing hands nothing on to its members.
inline BYTE* BlockAt(BYTE* base, size_t offset)
{
    return base == NULL ? NULL : base + offset;
}

// Whether value is one of the count bytes of set; 0 for a NULL set or a count <= 0.
BOOL IsOneOf(BYTE value, const BYTE* set, int count);

class CDataManager {
public:
    CDataManager();
    CDataManager(const CDataManager&) = default;
    CDataManager& operator=(const CDataManager&) = delete;
    virtual ~CDataManager();

    virtual BOOL IsModified();
    virtual void SetModified(BOOL modified);
    // Told by a child after its flags changed; nothing to do at this level.
    virtual void StatusChanged(CDataManager* child);
    // The string setter: at most size - 1 characters of src, terminated. 0 and nothing
    // written for a NULL dst or a size of 0 or less.
    virtual BOOL CopyToMember(char* dst, const char* src, int size);

    // A manager is never its own parent.
    void SetParent(CDataManager* parent);

    // Every data manager and item object comes from the framework's allocator, so running
    // out of memory surfaces as a CMemoryException.
    static void* operator new(size_t size);
    static void operator delete(void* p) noexcept;

protected:
    // Sets the flags; a manager with a parent hands the modified bit on to it.
    void StatusFlags(UINT newFlags);

private:
    static constexpr UINT kModified = 0x0001;

    UINT m_nStatusFlags;
    CDataManager* m_pParent;
};

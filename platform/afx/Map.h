// The hash table that every named map class of the framework is. A POSITION is an entry;
// GetNextAssoc finds the following entry before it returns the current one, so the entry just
// returned may be removed without ending the walk. Adding that cannot get memory throws
// CMemoryException* and leaves the map as it was.
#pragma once

#include "Diagnostics.h"
#include "Exceptions.h"
#include "Memory.h"
#include "Object.h"

#include <new>

// Bucket choice for the map's key kinds.
inline UINT AfxHashKey(const void* key) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4); }
inline UINT AfxHashKey(WORD key) { return static_cast<UINT>(key) >> 4; }
inline UINT AfxHashKey(LPCSTR key)
{
    UINT nHash = 0;
    while (key && *key)
        nHash = (nHash << 5) + nHash + static_cast<BYTE>(*key++);
    return nHash;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    // Entries are allocated one at a time; the block size is accepted for the familiar signature.
    explicit CMap(int /*nBlockSize*/ = 10) {}
    ~CMap() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets; only an empty map takes a new size.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

private:
    struct Assoc {
        Assoc* pNext;
        UINT nBucket;
        KEY key;
        VALUE value;
    };
    static POSITION ToPosition(Assoc* pAssoc) { return reinterpret_cast<POSITION>(pAssoc); }
    static Assoc* ToAssoc(POSITION position) { return reinterpret_cast<Assoc*>(position); }
    Assoc* FirstFrom(UINT nBucket) const;
    Assoc** Find(ARG_KEY key, UINT* pBucket) const;

    Assoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    ASSERT(m_nCount == 0 && nHashSize > 0);
    if (m_nCount != 0 || nHashSize == 0)
        return;
    Assoc** pTable = nullptr;
    if (bAllocNow) {
        if (nHashSize > SIZE_MAX / sizeof(Assoc*))
            AfxThrowMemoryException();
        pTable = static_cast<Assoc**>(AfxAllocate(nHashSize * sizeof(Assoc*)));
        std::fill_n(pTable, nHashSize, nullptr);
    }
    AfxFree(m_pHashTable);
    m_pHashTable = pTable;
    m_nHashTableSize = nHashSize;
}

// The link that points at the key's entry (or the null link that ends its bucket).
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Assoc**
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Find(ARG_KEY key, UINT* pBucket) const
{
    *pBucket = AfxHashKey(key) % m_nHashTableSize;
    if (!m_pHashTable)
        return nullptr;
    Assoc** ppLink = &m_pHashTable[*pBucket];
    while (*ppLink && !((*ppLink)->key == key))
        ppLink = &(*ppLink)->pNext;
    return ppLink;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nBucket;
    Assoc** ppLink = Find(key, &nBucket);
    if (!ppLink || !*ppLink)
        return FALSE;
    rValue = (*ppLink)->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nBucket;
    Assoc** ppLink = Find(key, &nBucket);
    if (ppLink && *ppLink)
        return (*ppLink)->value;
    if (!m_pHashTable) {
        InitHashTable(m_nHashTableSize);
        ppLink = &m_pHashTable[nBucket];
    }
    void* pRaw = AfxAllocate(sizeof(Assoc));
    Assoc* pAssoc;
    try {
        pAssoc = new (pRaw) Assoc{nullptr, nBucket, KEY(key), VALUE()};
    } catch (...) {
        AfxFree(pRaw);
        throw;
    }
    *ppLink = pAssoc;
    ++m_nCount;
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    UINT nBucket;
    Assoc** ppLink = Find(key, &nBucket);
    if (!ppLink || !*ppLink)
        return FALSE;
    Assoc* pAssoc = *ppLink;
    *ppLink = pAssoc->pNext;
    pAssoc->~Assoc();
    AfxFree(pAssoc);
    --m_nCount;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    for (Assoc* pAssoc = FirstFrom(0); pAssoc;) {
        Assoc* pNext = pAssoc->pNext ? pAssoc->pNext : FirstFrom(pAssoc->nBucket + 1);
        pAssoc->~Assoc();
        AfxFree(pAssoc);
        pAssoc = pNext;
    }
    AfxFree(m_pHashTable);
    m_pHashTable = nullptr;
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Assoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstFrom(UINT nBucket) const
{
    if (!m_pHashTable)
        return nullptr;
    for (; nBucket < m_nHashTableSize; ++nBucket)
        if (m_pHashTable[nBucket])
            return m_pHashTable[nBucket];
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                        VALUE& rValue) const
{
    Assoc* pAssoc = ToAssoc(rNextPosition);
    ASSERT(pAssoc != NULL);
    rKey = pAssoc->key;
    rValue = pAssoc->value;
    rNextPosition = ToPosition(pAssoc->pNext ? pAssoc->pNext : FirstFrom(pAssoc->nBucket + 1));
}

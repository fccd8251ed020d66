// The array that every named array class of the framework is: elements in one block from
// AfxAllocate, growing by a step. An operation that needs memory it cannot get throws
// CMemoryException* and leaves the array as it was.
#pragma once

#include "Diagnostics.h"
#include "Exceptions.h"
#include "Memory.h"
#include "Object.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

template <class TYPE, class ARG_TYPE>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override { RemoveAll(); }

    int GetSize() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    // nGrowBy: elements added at each growth; -1 keeps the current step (by default one that
    // grows with the array).
    void SetSize(int nNewSize, int nGrowBy = -1);
    void FreeExtra();
    void RemoveAll();

    TYPE GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    TYPE& ElementAt(int nIndex) { return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

    void SetAtGrow(int nIndex, ARG_TYPE newElement);
    int Add(ARG_TYPE newElement);
    int Append(const CArray& src);   // the index of the first appended element
    void Copy(const CArray& src);

    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
    void InsertAt(int nStartIndex, CArray* pNewArray);
    void RemoveAt(int nIndex, int nCount = 1);

private:
    void Reserve(int nCapacity);
    void Reallocate(int nCapacity);
    // Makes room for nCount elements at nIndex: fill(slot) constructs them in raw slots (it may
    // throw: then nothing has changed); slots past the old end before nIndex get defaults.
    template <class FILL>
    void InsertRange(int nIndex, int nCount, FILL fill);
    void InsertArray(int nIndex, const CArray& src);

    TYPE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = -1;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(int nCapacity)
{
    TYPE* pNew = nullptr;
    if (nCapacity > 0) {
        if (static_cast<size_t>(nCapacity) > SIZE_MAX / sizeof(TYPE))
            AfxThrowMemoryException();
        pNew = static_cast<TYPE*>(AfxAllocate(nCapacity * sizeof(TYPE)));
        // Moves of the element types (pointers, numbers, CString) do not throw.
        std::uninitialized_move(m_pData, m_pData + m_nSize, pNew);
    }
    std::destroy(m_pData, m_pData + m_nSize);
    AfxFree(m_pData);
    m_pData = pNew;
    m_nMaxSize = nCapacity;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reserve(int nCapacity)
{
    if (nCapacity <= m_nMaxSize)
        return;
    int nGrowBy = m_nGrowBy;
    if (nGrowBy < 0)
        nGrowBy = std::clamp(m_nSize / 8, 4, 1024);
    const int nGrown = m_nMaxSize > INT_MAX - nGrowBy ? INT_MAX : m_nMaxSize + nGrowBy;
    Reallocate(std::max(nCapacity, nGrown));
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(int nNewSize, int nGrowBy)
{
    ASSERT(nNewSize >= 0);
    if (nNewSize < 0)
        return;
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize == 0) {
        RemoveAll();
        return;
    }
    Reserve(nNewSize);
    if (nNewSize > m_nSize)
        std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
    else
        std::destroy(m_pData + nNewSize, m_pData + m_nSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAll()
{
    std::destroy(m_pData, m_pData + m_nSize);
    AfxFree(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
template <class FILL>
void CArray<TYPE, ARG_TYPE>::InsertRange(int nIndex, int nCount, FILL fill)
{
    ASSERT(nIndex >= 0 && nCount >= 0);
    if (nIndex < 0 || nCount <= 0)
        return;
    const int nFirst = std::max(nIndex, m_nSize);  // where the new elements are built
    if (nCount > INT_MAX - nFirst)
        AfxThrowMemoryException();
    Reserve(nFirst + nCount);
    fill(m_pData + nFirst);
    if (nIndex > m_nSize)
        std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nIndex);
    else
        std::rotate(m_pData + nIndex, m_pData + m_nSize, m_pData + m_nSize + nCount);
    m_nSize = nFirst + nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount)
{
    // The element may live in this array, which growing moves.
    TYPE value(newElement);
    InsertRange(nIndex, nCount, [&](TYPE* pSlots) {
        std::uninitialized_fill_n(pSlots, nCount - 1, value);
        new (pSlots + nCount - 1) TYPE(std::move(value));
    });
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertArray(int nIndex, const CArray& src)
{
    const int nCount = src.GetSize();
    InsertRange(nIndex, nCount, [&](TYPE* pSlots) {
        // Read after growing: src may be this array.
        std::uninitialized_copy_n(src.m_pData, nCount, pSlots);
    });
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nStartIndex, CArray* pNewArray)
{
    ASSERT(pNewArray != NULL);
    if (pNewArray)
        InsertArray(nStartIndex, *pNewArray);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement)
{
    ASSERT(nIndex >= 0);
    if (nIndex < m_nSize)
        SetAt(nIndex, newElement);
    else
        InsertAt(nIndex, newElement);
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const int nIndex = m_nSize;
    InsertAt(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    const int nOldSize = m_nSize;
    InsertArray(nOldSize, src);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (&src == this)
        return;
    CArray copy;
    copy.Append(src);
    std::swap(m_pData, copy.m_pData);
    std::swap(m_nSize, copy.m_nSize);
    std::swap(m_nMaxSize, copy.m_nMaxSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount)
{
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex <= m_nSize - nCount);
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize - nCount)
        return;
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
    m_nSize -= nCount;
}

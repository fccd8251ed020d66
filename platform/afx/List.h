// The doubly linked list that every named list class of the framework is. A POSITION is a
// node; GetNext and GetPrev move the position before they return the element, so the element
// just returned may be removed without ending the walk. Adding that cannot get memory throws
// CMemoryException* and leaves the list as it was.
#pragma once

#include "Diagnostics.h"
#include "Exceptions.h"
#include "Memory.h"
#include "Object.h"

#include <new>
#include <utility>

// Holds its elements in separately allocated nodes, so a position stays good until its own node is
// removed, whatever happens to the others. Insertions build their nodes first and then link them
// through Splice, which cannot throw; single removals unlink through RemoveAt. An empty list has
// both end pointers null and a count of zero, and in any other the head's pPrev and the tail's
// pNext are null.
template <class TYPE, class ARG_TYPE>
class CList : public CObject {
public:
    // Nodes are allocated one at a time; the block size is accepted for the familiar signature.
    explicit CList(int /*nBlockSize*/ = 10) {}
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The four end accessors follow the pointer directly, so the list must not be empty. The const
    // forms return copies.
    TYPE& GetHead() { return m_pHead->data; }
    TYPE GetHead() const { return m_pHead->data; }
    TYPE& GetTail() { return m_pTail->data; }
    TYPE GetTail() const { return m_pTail->data; }
    // Returns the element by value because its node is freed before the call ends; the list must
    // not be empty.
    TYPE RemoveHead() { return Take(m_pHead); }
    TYPE RemoveTail() { return Take(m_pTail); }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    // Copies the other list's elements and leaves that list unchanged.
    void AddHead(CList* pNewList) { AddList(pNewList, true); }
    void AddTail(CList* pNewList) { AddList(pNewList, false); }
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pTail); }
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &Node::pNext); }
    TYPE GetNext(POSITION& rPosition) const { return Step(rPosition, &Node::pNext); }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &Node::pPrev); }
    TYPE GetPrev(POSITION& rPosition) const { return Step(rPosition, &Node::pPrev); }

    TYPE& GetAt(POSITION position) { return ToNode(position)->data; }
    TYPE GetAt(POSITION position) const { return ToNode(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { ToNode(pos)->data = newElement; }
    void RemoveAt(POSITION position);
    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // Walks from the head, so the cost grows with nIndex; NULL when the index is out of range.
    POSITION FindIndex(int nIndex) const;
    // Compares with ==. Passing the last result back as startAfter finds the next match, so
    // duplicates can be visited in turn.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;

private:
    // Lives in raw memory from AfxAllocate, so it is built by placement new and must be ended
    // through FreeNode, not delete.
    struct Node {
        Node* pNext;
        Node* pPrev;
        TYPE data;
    };
    static POSITION ToPosition(Node* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static Node* ToNode(POSITION position) { return reinterpret_cast<Node*>(position); }
    // The link argument picks the direction: pNext for GetNext, pPrev for GetPrev.
    TYPE& Step(POSITION& rPosition, Node* Node::*link) const;

    TYPE Take(Node* pNode);
    static Node* NewNode(ARG_TYPE value);
    static void FreeNode(Node* pNode) noexcept;
    // Links the chain pFirst..pLast of nCount nodes between pPrev and pNext (NULL: the ends).
    void Splice(Node* pFirst, Node* pLast, int nCount, Node* pPrev, Node* pNext) noexcept;
    void AddList(CList* pNewList, bool bAtHead);
    // Copies of src's elements, linked to each other but not yet to this list.
    static std::pair<Node*, Node*> CopyChain(const CList& src);

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::Node* CList<TYPE, ARG_TYPE>::NewNode(ARG_TYPE value)
{
    void* pRaw = AfxAllocate(sizeof(Node));
    try {
        // Copying the element may throw; the raw block has no owner yet, so it is freed here
        // before the exception goes on.
        return new (pRaw) Node{nullptr, nullptr, TYPE(value)};
    } catch (...) {
        AfxFree(pRaw);
        throw;
    }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(Node* pNode) noexcept
{
    pNode->~Node();
    AfxFree(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Splice(Node* pFirst, Node* pLast, int nCount, Node* pPrev,
                                   Node* pNext) noexcept
{
    // pPrev and pNext must be neighbours in this list, or null at an end. With both null the list
    // was empty, and the chain becomes head and tail at once.
    pFirst->pPrev = pPrev;
    pLast->pNext = pNext;
    (pPrev ? pPrev->pNext : m_pHead) = pFirst;
    (pNext ? pNext->pPrev : m_pTail) = pLast;
    m_nCount += nCount;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::Step(POSITION& rPosition, Node* Node::*link) const
{
    Node* pNode = ToNode(rPosition);
    // The position moves on before the element is returned, becoming NULL after the last one;
    // rPosition must not be NULL on entry.
    rPosition = ToPosition(pNode->*link);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    // With no position the old head becomes the follower, and its null pPrev makes the new node
    // the head. In an empty list pNext stays null, and so does the tail used in its place.
    Node* pNext = position ? ToNode(position) : m_pHead;
    // Allocated before any link changes, so a throw here leaves the list untouched.
    Node* pNode = NewNode(newElement);
    Splice(pNode, pNode, 1, pNext ? pNext->pPrev : m_pTail, pNext);
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    // The mirror of InsertBefore: no position means the new node follows the tail.
    Node* pPrev = position ? ToNode(position) : m_pTail;
    Node* pNode = NewNode(newElement);
    Splice(pNode, pNode, 1, pPrev, pPrev ? pPrev->pNext : m_pHead);
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    Node* pNode = ToNode(position);
    ASSERT(pNode != NULL);
    if (!pNode)
        return;
    (pNode->pPrev ? pNode->pPrev->pNext : m_pHead) = pNode->pNext;
    (pNode->pNext ? pNode->pNext->pPrev : m_pTail) = pNode->pPrev;
    --m_nCount;
    FreeNode(pNode);
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::Take(Node* pNode)
{
    ASSERT(pNode != NULL);
    // The element is moved out first, since RemoveAt destroys the node that holds it.
    TYPE value(std::move(pNode->data));
    RemoveAt(ToPosition(pNode));
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    for (Node* pNode = m_pHead; pNode;) {
        // The link is read before the node that holds it is freed.
        Node* pNext = pNode->pNext;
        FreeNode(pNode);
        pNode = pNext;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
std::pair<typename CList<TYPE, ARG_TYPE>::Node*, typename CList<TYPE, ARG_TYPE>::Node*>
CList<TYPE, ARG_TYPE>::CopyChain(const CList& src)
{
    // A local list owns the copies while they are made: if a later copy throws, its destructor
    // frees the earlier ones.
    CList chain;
    for (Node* pNode = src.m_pHead; pNode; pNode = pNode->pNext)
    {
        Node* pCopy = NewNode(pNode->data);
        chain.Splice(pCopy, pCopy, 1, chain.m_pTail, nullptr);
    }
    std::pair<Node*, Node*> ends(chain.m_pHead, chain.m_pTail);
    // The nodes now belong to the caller, so the local list is emptied to keep its destructor from
    // freeing them.
    chain.m_pHead = chain.m_pTail = nullptr;
    chain.m_nCount = 0;
    return ends;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddList(CList* pNewList, bool bAtHead)
{
    ASSERT(pNewList != NULL);
    if (!pNewList || pNewList->IsEmpty())
        return;
    // The whole copy is finished before anything is linked, so a list can even be added to itself:
    // three elements become six, and the walk never meets its own copies.
    const int nAdded = pNewList->m_nCount;
    auto [pFirst, pLast] = CopyChain(*pNewList);
    if (bAtHead)
        Splice(pFirst, pLast, nAdded, nullptr, m_pHead);
    else
        Splice(pFirst, pLast, nAdded, m_pTail, nullptr);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(int nIndex) const
{
    // In a list of three, index 2 follows two links to the last node, while 3 and -1 give NULL.
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    Node* pNode = m_pHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The element at startAfter is itself not compared.
    Node* pNode = startAfter ? ToNode(startAfter)->pNext : m_pHead;
    for (; pNode; pNode = pNode->pNext)
        if (pNode->data == searchValue)
            return ToPosition(pNode);
    return NULL;
}

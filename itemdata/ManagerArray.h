// The framework's pointer array holding data managers that the array manager owns.
#pragma once

#include "afx/afx.h"

template <class MGR>
class CManagerArray {
public:
    CManagerArray() = default;
    CManagerArray(const CManagerArray&) = delete;
    CManagerArray& operator=(const CManagerArray&) = delete;
    ~CManagerArray() { RemoveAll(); }

    // count entries, entry i made by make(i) (NULL leaves it empty). When making one
    // throws, the entries made so far are deleted before the exception goes on.
    template <class MAKE>
    void Build(int count, MAKE make)
    {
        try {
            m_array.SetSize(count);
            for (int i = 0; i < count; ++i)
                m_array.SetAt(i, make(i));
        } catch (...) {
            RemoveAll();
            throw;
        }
    }

    int GetSize() const { return m_array.GetSize(); }
    // NULL outside the array or for an empty entry.
    MGR* GetAt(int index) const
    {
        if (index < 0 || index >= m_array.GetSize())
            return NULL;
        return static_cast<MGR*>(m_array.GetAt(index));
    }

    // Deletes the entries from the last to the first.
    void RemoveAll()
    {
        for (int i = m_array.GetSize() - 1; i >= 0; --i)
            delete GetAt(i);
        m_array.RemoveAll();
    }

private:
    CPtrArray m_array;
};

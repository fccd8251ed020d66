// A thread's map from handles to the framework's objects: permanent ones that code attached,
// and temporary ones made on demand for other handles and freed at idle time.
#pragma once

#include <unordered_map>

template <class T, class H, H T::*Handle>
class CHandleMap {
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;
    ~CHandleMap() { DeleteTemp(); }

    T* LookupPermanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    T* FromHandle(H h)
    {
        if (!h)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        T* p = new T;
        p->*Handle = h;
        m_temporary.emplace(h, p);
        return p;
    }

    void SetPermanent(H h, T* p)
    {
        // A handle that becomes permanent no longer needs its stand-in.
        ForgetTemporary(h);
        m_permanent[h] = p;
    }
    void RemoveHandle(H h) { m_permanent.erase(h); }

    void DeleteTemp()
    {
        auto temporary = std::move(m_temporary);
        m_temporary.clear();
        for (auto& [h, p] : temporary)
            Release(p);
    }

private:
    static void Release(T* p)
    {
        p->*Handle = nullptr;  // a stand-in never destroys what it stood for
        delete p;
    }
    void ForgetTemporary(H h)
    {
        auto it = m_temporary.find(h);
        if (it == m_temporary.end())
            return;
        T* p = it->second;
        m_temporary.erase(it);
        Release(p);
    }

    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
};

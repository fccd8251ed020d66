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
        return FromHandle(h, [](H) { return new T; });
    }

    // `make` gives the stand-in for a handle that has none yet: an object of the class that
    // fits the handle's kind, where one map holds several.
    template <class Make>
    T* FromHandle(H h, Make make)
    {
        if (!h)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        T* p = make(h);
        p->*Handle = h;
        m_temporary.emplace(h, p);
        return p;
    }

    // The object for h as class U, a temporary U when h has none; NULL when an object of
    // another class already stands for h.
    template <class U>
    U* FromHandleAs(H h)
    {
        return dynamic_cast<U*>(FromHandle(h, [](H) { return new U; }));
    }

    // Gives p the handle h and makes p its permanent object; FALSE for no handle or a p that
    // holds one already.
    bool Attach(T* p, H h)
    {
        if (!h || p->*Handle)
            return false;
        p->*Handle = h;
        SetPermanent(h, p);
        return true;
    }
    // Takes p's handle out of p and out of the map.
    H Detach(T* p)
    {
        H h = p->*Handle;
        if (h)
            RemoveHandle(h);
        p->*Handle = nullptr;
        return h;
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

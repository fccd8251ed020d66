// The reference counting and interface lookup that every object of the layer shares:
// an object implementing one interface (and IUnknown through it), deleted at its last
// Release. Objects start with one reference, the creator's.
#pragma once

#include "unknown.h"

#include <atomic>

namespace vl::ole {

// QueryInterface of an object that answers to IUnknown and one interface.
template <class Interface, const IID& InterfaceId>
HRESULT QueryOneInterface(Interface* self, REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == InterfaceId) {
        *ppvObject = self;
        self->AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

template <class Interface, const IID& InterfaceId>
class UnknownObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        return QueryOneInterface<Interface, InterfaceId>(this, riid, ppvObject);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    UnknownObject() = default;
    virtual ~UnknownObject() = default;
    UnknownObject(const UnknownObject&) = delete;
    UnknownObject& operator=(const UnknownObject&) = delete;

private:
    std::atomic<ULONG> m_references{1};
};

} // namespace vl::ole

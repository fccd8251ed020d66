// A server of one class: it may be unloaded once no object of it lives and no client
// holds a lock on it.
#include "ole/UnknownObject.h"
#include "ole/servers/TestServer.h"

#include <atomic>

namespace {

// Counts factories as well as values, since the code of both lives in this module and must stay
// loaded while either exists.
std::atomic<long> g_liveObjects{0};
std::atomic<long> g_serverLocks{0};

class TestValue final : public vl::ole::UnknownObject<ITestValue, IID_ITestValue> {
public:
    TestValue() { ++g_liveObjects; }
    int STDMETHODCALLTYPE Value() override { return 42; }

private:
    ~TestValue() override { --g_liveObjects; }
};

class TestValueFactory final : public vl::ole::UnknownObject<IClassFactory, IID_IClassFactory> {
public:
    TestValueFactory() { ++g_liveObjects; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        // The object cannot become part of an outer one, so such a request is refused before
        // anything is created.
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        TestValue* object = new TestValue;
        const HRESULT hr = object->QueryInterface(riid, ppvObject);
        // The new object starts with one reference and a successful query adds the caller's.
        // Dropping the first leaves the caller as sole owner, or destroys the object if the
        // interface was refused.
        object->Release();
        return hr;
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override
    {
        // Each lock needs its own unlock; two locks and one unlock leave 1, and the module stays.
        g_serverLocks += fLock ? 1 : -1;
        return S_OK;
    }

private:
    ~TestValueFactory() override { --g_liveObjects; }
};

} // namespace

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    *ppv = nullptr;
    if (rclsid != CLSID_TestValue)
        return CLASS_E_CLASSNOTAVAILABLE;
    TestValueFactory* factory = new TestValueFactory;
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    // As in CreateInstance, this leaves the factory to the caller or, after a failed query,
    // destroys it and lowers the live count again.
    factory->Release();
    return hr;
}

STDAPI DllCanUnloadNow()
{
    // Both counts must be zero: with no object but one lock left, the answer is S_FALSE.
    return g_liveObjects == 0 && g_serverLocks == 0 ? S_OK : S_FALSE;
}

// Initialisation of the object model, counted for each thread on its own.
#include "com.h"
#include "oleclipboard.h"

namespace {

// Owned by its thread: no other thread reads or writes it.
struct ThreadState {
    ULONG comCount = 0;
    DWORD model = 0;
    ULONG oleCount = 0;
};
thread_local ThreadState t_state;

DWORD ModelOf(DWORD coInit)
{
    return coInit & COINIT_APARTMENTTHREADED;
}

} // namespace

HRESULT CoInitializeEx(LPVOID, DWORD dwCoInit)
{
    ThreadState& state = t_state;
    if (state.comCount > 0) {
        if (state.model != ModelOf(dwCoInit))
            return RPC_E_CHANGED_MODE;
        ++state.comCount;
        return S_FALSE;
    }
    state.model = ModelOf(dwCoInit);
    state.comCount = 1;
    return S_OK;
}

HRESULT CoInitialize(LPVOID pvReserved)
{
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize()
{
    if (t_state.comCount > 0)
        --t_state.comCount;
}

HRESULT OleInitialize(LPVOID)
{
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr))
        return hr;
    ++t_state.oleCount;
    return hr;
}

void OleUninitialize()
{
    if (t_state.oleCount == 0)
        return;
    if (--t_state.oleCount == 0)
        vl::ole::FlushClipboardOfThread();
    CoUninitialize();
}

namespace vl::ole {

bool IsOleInitialized()
{
    return t_state.oleCount > 0;
}

bool IsComInitialized()
{
    return t_state.comCount > 0;
}

} // namespace vl::ole

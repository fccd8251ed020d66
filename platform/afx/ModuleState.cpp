#include "ModuleState.h"

#include <atomic>

namespace {
// Shared by every thread of the process, as the application's resource module is.
std::atomic<HINSTANCE> g_hInstResource{nullptr};
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE hInst = g_hInstResource.load();
    return hInst ? hInst : GetModuleHandleA(NULL);
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hInstResource.store(hInstResource);
}

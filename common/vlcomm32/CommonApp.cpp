/*
 * Holds the library's application object and the two module handles that the exported getters
 * return. InitInstance records the library's own handle and then loads the resource library;
 * ExitInstance unloads that library and clears the help ids before the base class finishes.
 */
#include "CommonApp.h"

#include "HelpIds.h"
#include "vlcomm32.h"

#include <atomic>

namespace {

std::atomic<HINSTANCE> g_commonInstance{nullptr};
std::atomic<HINSTANCE> g_resourceInstance{nullptr};

CCommonApp g_app;

} // namespace

namespace vlcomm {

void SetCommonInstance(HINSTANCE instance)
{
    g_commonInstance = instance;
}

void SetResourceInstance(HINSTANCE instance)
{
    g_resourceInstance = instance;
}

HINSTANCE ResourcesOr(HINSTANCE instance)
{
    return instance ? instance : g_resourceInstance.load();
}

CCommonApp& App()
{
    return g_app;
}

} // namespace vlcomm

CCommonApp::CCommonApp() = default;

BOOL CCommonApp::InitInstance()
{
    // Comes first, so that GetCommonInstance already answers while LoadResourceDLL runs.
    vlcomm::SetCommonInstance(m_hInstance);
    // The library stays usable without vlres: every lookup then reports -6.
    if (LoadResourceDLL(TRUE))
        AfxSetResourceHandle(GetResourceInstance());
    return TRUE;
}

int CCommonApp::ExitInstance()
{
    UnloadResourceDLL();
    vlcomm::ClearHelpIds();
    return CWinApp::ExitInstance();
}

extern "C" HINSTANCE WINAPI GetCommonInstance(void)
{
    return g_commonInstance.load();
}

extern "C" HINSTANCE WINAPI GetResourceInstance(void)
{
    return g_resourceInstance.load();
}

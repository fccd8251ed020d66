// Linked into a library that has an application object of its own: the module's framework
// state, and the entry point the loader calls, which starts and ends that application.
#include "afx/WinApp.h"

extern "C" {

__attribute__((visibility("hidden"))) AFX_MODULE_STATE vl_afx_module_state{};

__attribute__((visibility("hidden"))) BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    CWinApp* pApp = AfxGetApp();
    if (dwReason == DLL_PROCESS_ATTACH) {
        vl_afx_module_state.m_hCurrentInstanceHandle = hInstance;
        if (!pApp)
            return TRUE;
        pApp->SetModuleNames(hInstance);
        return pApp->InitInstance();
    }
    if (dwReason == DLL_PROCESS_DETACH && pApp)
        pApp->ExitInstance();
    return TRUE;
}

} // extern "C"

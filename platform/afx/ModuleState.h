// Which module the framework is working for. Each module keeps its own application object,
// instance and resource handle: a library linked with the framework's library entry point
// (vlafxdll) has a state of its own, found through a hidden symbol of that module; every
// other module shares the program's. The functions below are compiled into the calling
// module, so they answer for the module whose code calls them.
#pragma once

#include "AfxDefs.h"
#include "kernel/modules.h"

class CWinApp;

struct AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp;
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;  // NULL: the instance itself
    LPCSTR m_lpszCurrentAppName;
};

// The program's state, shared by every module without one of its own.
AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();

// Defined (hidden) only in a module that links vlafxdll.
extern "C" __attribute__((weak, visibility("hidden"))) AFX_MODULE_STATE vl_afx_module_state;

#define AFX_MODULE_LOCAL __attribute__((visibility("hidden"))) inline

AFX_MODULE_LOCAL AFX_MODULE_STATE* AfxGetModuleState()
{
    return &vl_afx_module_state ? &vl_afx_module_state : AfxGetAppModuleState();
}

AFX_MODULE_LOCAL HINSTANCE AfxGetInstanceHandle()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    return pState->m_hCurrentInstanceHandle ? pState->m_hCurrentInstanceHandle : GetModuleHandleA(NULL);
}

// The module's resource handle: its instance unless AfxSetResourceHandle chose another.
AFX_MODULE_LOCAL HINSTANCE AfxGetResourceHandle()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    return pState->m_hCurrentResourceHandle ? pState->m_hCurrentResourceHandle : AfxGetInstanceHandle();
}

AFX_MODULE_LOCAL void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

AFX_MODULE_LOCAL CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

// The module that holds resource lpszName of lpszType: the resource handle, else the module itself.
AFX_MODULE_LOCAL HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    if (FindResourceA(hInst, lpszName, lpszType))
        return hInst;
    return AfxGetInstanceHandle();
}

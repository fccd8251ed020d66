// A library with its own application object.
#include "afx/afxwin.h"

namespace {

// Null until LibraryCountExits is called, so an unload without a counter skips the increment.
int* g_pExited = nullptr;

class CLibraryApp : public CWinApp {
public:
    BOOL InitInstance() override { m_bInitialized = TRUE; return TRUE; }
    int ExitInstance() override
    {
        if (g_pExited)
            ++*g_pExited;
        return CWinApp::ExitInstance();
    }
    BOOL m_bInitialized = FALSE;
};

CLibraryApp theLibraryApp;

} // namespace

extern "C" {
BOOL LibraryInitialized() { return theLibraryApp.m_bInitialized; }
BOOL LibraryAppIsItsOwn() { return AfxGetApp() == &theLibraryApp; }
HINSTANCE LibraryResourceHandle() { return AfxGetResourceHandle(); }
// Keeps the pointer itself: the caller's int must stay valid until the library has been unloaded.
void LibraryCountExits(int* pExited) { g_pExited = pExited; }
}

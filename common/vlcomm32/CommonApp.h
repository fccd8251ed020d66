// The library's application object and the two module handles every export hands out.
#pragma once

#include "afx/afxwin.h"

// Hidden, so that each loaded copy of the library binds to its own class and vtable.
class __attribute__((visibility("hidden"))) CCommonApp : public CWinApp {
public:
    CCommonApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
};

namespace vlcomm {

// Set at attach and detach (which the loader serialises), read by every thread.
void SetCommonInstance(HINSTANCE instance);
void SetResourceInstance(HINSTANCE instance);
// `instance`, or vlres for NULL.
HINSTANCE ResourcesOr(HINSTANCE instance);
// The library's application object.
CCommonApp& App();

} // namespace vlcomm

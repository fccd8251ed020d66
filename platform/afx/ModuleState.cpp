#include "ModuleState.h"

AFX_MODULE_STATE* AfxGetAppModuleState()
{
    // Written by the program's start-up before other threads exist; read afterwards.
    static AFX_MODULE_STATE s_appState{};
    return &s_appState;
}

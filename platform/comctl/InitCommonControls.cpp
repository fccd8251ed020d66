// The classes of the common controls are registered when this library loads; a program
// calls InitCommonControls to make sure that it is loaded.
#include "comctl/initcontrols.h"

void InitCommonControls()
{
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

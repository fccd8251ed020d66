#include "vlconvrt.h"

#include "ConvertIds.h"
#include "kernel/modules.h"
#include "user/user.h"

namespace {

INT_PTR CALLBACK NothingToConvertProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

// This system has never held an earlier version's configuration files: the dialog says
// so and nothing is converted.
int WINAPI Convert(HWND owner)
{
    DialogBoxParamA(GetModuleHandleA("VLCONVRT.DLL"), MAKEINTRESOURCEA(IDD_CONVERT_NOTHING), owner,
                    NothingToConvertProc, 0);
    return 0;
}

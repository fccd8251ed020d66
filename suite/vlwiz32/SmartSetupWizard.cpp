#include "vlwiz32.h"

#include "WizardIds.h"
#include "kernel/modules.h"
#include "user/user.h"
#include "vloptions.h"

#include <string>

namespace {

constexpr const char* kModuleName = "VLWIZ32.DLL";

std::string Text(UINT id)
{
    char text[512];
    const int n = LoadStringA(GetModuleHandleA(kModuleName), id, text, sizeof text);
    return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

// Finish stays in the dialog when the setup cannot be recorded, so the user may retry
// or cancel knowing that nothing was saved.
bool RecordSetupDone(HWND dialog)
{
    if (VLRegSetOptionValue(OPT_FIRST_RUN_DONE.group, OPT_FIRST_RUN_DONE.id, 1) > 0)
        return true;
    MessageBoxA(dialog, Text(IDS_SETUP_NOT_SAVED).c_str(), Text(IDS_SETUP_CAPTION).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

INT_PTR CALLBACK SetupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        if (RecordSetupDone(dialog))
            EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI SmartSetupWizard(HWND owner)
{
    const INT_PTR result =
        DialogBoxParamA(GetModuleHandleA(kModuleName), MAKEINTRESOURCEA(IDD_SMART_SETUP), owner, SetupProc, 0);
    return result == 1 ? 1 : 0;
}

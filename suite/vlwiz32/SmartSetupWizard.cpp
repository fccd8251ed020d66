#include "vlwiz32.h"

#include "WizardIds.h"
#include "WizardText.h"
#include "user/user.h"
#include "vloptions.h"

namespace {

using vlwiz::Text;

// Finish stays in the dialog when the setup cannot be recorded, so the user may retry
// or cancel knowing that nothing was saved.
bool RecordSetupDone(HWND dialog)
{
    if (VLRegSetOptionValue(OPT_FIRST_RUN_DONE.group, OPT_FIRST_RUN_DONE.id, 1) > 0)
        return true;
    vlwiz::Warn(dialog, Text(IDS_SETUP_CAPTION), Text(IDS_SETUP_NOT_SAVED));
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
        DialogBoxParamA(vlwiz::Module(), MAKEINTRESOURCEA(IDD_SMART_SETUP), owner, SetupProc, 0);
    return result == 1 ? 1 : 0;
}

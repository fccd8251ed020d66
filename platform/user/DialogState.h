// Inside the dialog manager: what each dialog keeps besides its window longs, and the
// steps its files share.
#pragma once

#include "user/user.h"

#include <memory>
#include <vector>

namespace vl::user {

struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{};
    WORD defaultId = 0;  // 0: none set through DM_SETDEFID
    HWND lastFocus = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    HWND disabledOwner = nullptr;  // the owner a modal run disabled, enabled again by EndDialog
    HWND focusBefore = nullptr;    // where the focus goes back when a modal run ends
};

// The state of `dialog`, or nullptr when it is not a dialog of the dialog manager.
std::shared_ptr<DialogState> FindDialogState(HWND dialog);

// The base units of `font` (the system font for NULL): average width and height.
SIZE BaseUnitsOf(HFONT font);

// Dialog units to pixels: x in quarters of the average width, y in eighths of the height.
RECT DialogUnitsToPixels(SIZE units, RECT r);

// Makes the dialog and its controls and sends WM_INITDIALOG; NULL with the last error set.
HWND BuildDialog(HINSTANCE instance, const vl::kernel::DialogTemplate& dialog, HWND owner, DLGPROC proc,
                 LPARAM param, bool modal);

// Creates the dialog window itself; its procedure gets `proc` and `state` at WM_NCCREATE.
// Fails with ERROR_INVALID_PARAMETER when the class does not run DefDlgProcA.
HWND CreateDialogWindow(const CREATESTRUCTA& cs, DLGPROC proc, std::shared_ptr<DialogState> state);

// Disables the owner, shows the dialog and runs its modal loop; destroys the dialog and
// returns EndDialog's result.
INT_PTR RunModalDialog(HWND dialog, HWND owner, HWND focusBefore);

// The controls of `control`'s group: its siblings from the nearest WS_GROUP at or before
// it up to the next WS_GROUP.
std::vector<HWND> GroupOf(HWND control);

// Moves the focus to a control as the keyboard does: an edit gets all its text selected.
void FocusControl(HWND dialog, HWND control);
// The id Enter presses: a focused push button's, else the default id, else IDOK.
int EnterButtonId(HWND dialog);

} // namespace vl::user

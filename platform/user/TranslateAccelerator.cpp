/*
 * Matches a message against an accelerator table using the current Ctrl, Shift and Alt state, and
 * sends the command found to the window.
 */
#include "Accelerators.h"

#include "user/user.h"

namespace {

bool IsDown(int virtKey)
{
    // The high bit of the state means down, which makes the value negative.
    return GetKeyState(virtKey) < 0;
}

} // namespace

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WORD cmd = 0;
    if (!vl::user::MatchAccelerator(table, msg->message, msg->wParam, IsDown(VK_CONTROL), IsDown(VK_SHIFT),
                                    IsDown(VK_MENU), &cmd))
        return 0;
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The high word of 1 marks the command as coming from an accelerator.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
    return 1;
}

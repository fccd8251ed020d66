// The error box that closes itself: dialog 750 of vlres, sized around its message.
#include "CommonApp.h"
#include "ErrorText.h"
#include "vlcomm32.h"
#include "vldialogs.h"

#include "gdi/gdi.h"
#include "user/user.h"

#include <utility>
#include <vector>

namespace {

// The timer's identifier, not its duration, which comes from TimedBox::ms.
constexpr UINT_PTR kCloseTimer = 28000;

// Handed to the dialog through lParam. It lives on TimedDspErr's stack, which is enough because
// the modal call returns only after the dialog has ended.
struct TimedBox {
    const vlcomm::ErrorText* text;
    UINT ms;
};

// Client size of `window` and the extra its frame and caption add.
SIZE FrameExtra(HWND window)
{
    RECT outer = {};
    RECT inner = {};
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    // A client rectangle starts at 0,0, so its right and bottom are already its size. A window 306
    // wide with a client width of 300 gives 6.
    return {(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
}

SIZE WindowSize(HWND window)
{
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// The message's word-wrapped size at the control's current width, in its font.
SIZE WrappedSize(HWND control, const std::string& message)
{
    RECT r = {};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    // A fresh DC has the system font, so the control's own font is selected for measuring, and the
    // old one is put back before the release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing and only adjusts the rectangle; DT_NOPREFIX measures an ampersand
    // as a plain character.
    DrawTextA(dc, message.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// With 32-pixel icon metrics, a 32-pixel icon control and a message of 200 by 40, the icon goes to
// 16,8 and the text to 56,8. The client width is 200 + 32 + 32 + 8 = 272, leaving 16 to the right
// of the text. A button 23 high makes the height 40 + 23 + 32 = 95 and sits at 8 + 40 + 16 = 64,
// leaving 8 below it.
void LayOut(HWND dialog, const std::string& message)
{
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    HWND icon = GetDlgItem(dialog, IDC_TIMED_ERROR_ICON);
    HWND text = GetDlgItem(dialog, IDC_TIMED_ERROR_TEXT);
    HWND ok = GetDlgItem(dialog, IDOK);
    const SIZE wrapped = WrappedSize(text, message);
    const SIZE iconSize = WindowSize(icon);
    const SIZE okSize = WindowSize(ok);

    MoveWindow(icon, cx / 2, cy / 4, iconSize.cx, iconSize.cy, TRUE);
    MoveWindow(text, cx / 4 + cx / 2 + iconSize.cx, cy / 4, wrapped.cx, wrapped.cy, TRUE);
    const int width = wrapped.cx + iconSize.cx + cx + cx / 4;
    const int height = wrapped.cy + okSize.cy + cy;
    const SIZE extra = FrameExtra(dialog);
    // Width and height describe the client area, so the frame's share is added to get the window
    // size.
    SetWindowPos(dialog, nullptr, 0, 0, width + extra.cx, height + extra.cy, SWP_NOMOVE | SWP_NOZORDER);
    MoveWindow(ok, (width - okSize.cx) / 2, cy / 4 + wrapped.cy + cy / 2, okSize.cx, okSize.cy, TRUE);
    SetFocus(ok);
    DlgCenter(dialog, nullptr, 0);
}

// The thread's top-level windows, each with whether it was enabled.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<std::pair<HWND, bool>>*>(list)->emplace_back(window, IsWindowEnabled(window) != FALSE);
    return TRUE;
}

} // namespace

// Shows the error modally and returns `code` however the box is closed. The dialog gets no owner
// window, so this function does the disabling and restoring itself.
extern "C" int WINAPI TimedDspErr(HWND owner, int code, int severity, DWORD extra, LPCSTR text, UINT ms)
{
    const vlcomm::ErrorText built = vlcomm::BuildErrorText(nullptr, code, severity, extra, text);
    TimedBox box{&built, ms};

    // Every window the box disables gets back the state it had, so one that was
    // disabled before stays disabled.
    std::vector<std::pair<HWND, bool>> disabled;
    // A valid owner is the only window disabled; otherwise all the windows enumerated for the
    // thread are. The states are collected before the first window is disabled.
    if (IsWindow(owner))
        disabled.emplace_back(owner, IsWindowEnabled(owner) != FALSE);
    else
        EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&disabled));
    for (const auto& [window, wasEnabled] : disabled)
        EnableWindow(window, FALSE);

    DialogBoxParamA(GetResourceInstance(), MAKEINTRESOURCE(IDD_TIMED_ERROR), nullptr, DlgDspErrTimed,
                    reinterpret_cast<LPARAM>(&box));

    for (const auto& [window, wasEnabled] : disabled) {
        // A window may have been destroyed while the dialog ran its message loop, so each handle
        // is checked again.
        if (wasEnabled && IsWindow(window)) {
            EnableWindow(window, TRUE);
            if (window == owner)
                BringWindowToTop(window);
        }
    }
    return code;
}

// The timer and WM_CLOSE both post the OK command, so the dialog ends in one place.
extern "C" INT_PTR CALLBACK DlgDspErrTimed(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const TimedBox& box = *reinterpret_cast<const TimedBox*>(lParam);
        SetWindowTextA(dialog, box.text->caption.c_str());
        SetDlgItemTextA(dialog, IDC_TIMED_ERROR_TEXT, box.text->message.c_str());
        HICON icon = LoadIconA(nullptr, box.text->severity == VLSEV_WARNING ? IDI_EXCLAMATION : IDI_HAND);
        SendDlgItemMessageA(dialog, IDC_TIMED_ERROR_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        // With 0 ms no timer is set, and the box waits for the user.
        if (box.ms)
            SetTimer(dialog, kCloseTimer, box.ms, nullptr);
        // Comes after the text and icon are set, since it measures the controls as they then
        // stand.
        LayOut(dialog, box.text->message);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_TIMER:
        if (wParam != kCloseTimer)
            return FALSE;
        // A window timer repeats, so it is stopped before the command is posted.
        KillTimer(dialog, kCloseTimer);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    case WM_CLOSE:
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

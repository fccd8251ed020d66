/*
 * Diverts a window's Up and Down keys to another window by replacing its window procedure, with
 * the state kept in two properties on the window itself. The procedure that was there before is
 * saved and gets the other messages.
 */
#include "comctl/updown/BuddyKeys.h"

namespace vl::comctl {

namespace {

constexpr const char* kUpDownProp = "vl.UpDown";
constexpr const char* kOldProcProp = "vl.UpDownBuddyProc";

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read before UnhookBuddyKeys runs below, which can remove the property.
    const auto old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kOldProcProp));
    HWND updown = static_cast<HWND>(GetPropA(hwnd, kUpDownProp));
    if (updown && message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN))
        return SendMessageA(updown, WM_KEYDOWN, wParam, lParam);
    if (message == WM_NCDESTROY)
        UnhookBuddyKeys(hwnd);
    return old ? CallWindowProcA(old, hwnd, message, wParam, lParam) : DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

void HookBuddyKeys(HWND buddy, HWND updown)
{
    if (!IsWindow(buddy))
        return;
    // A second hook only swaps the target; saving BuddyProc as its own predecessor would recurse
    // endlessly.
    if (!GetPropA(buddy, kOldProcProp))
        SetPropA(buddy, kOldProcProp, reinterpret_cast<HANDLE>(SetWindowLongPtrA(buddy, GWLP_WNDPROC,
                                                                                 reinterpret_cast<LONG_PTR>(BuddyProc))));
    SetPropA(buddy, kUpDownProp, updown);
}

void UnhookBuddyKeys(HWND buddy)
{
    if (!IsWindow(buddy) || !GetPropA(buddy, kOldProcProp))
        return;
    RemovePropA(buddy, kUpDownProp);
    // If a newer subclass sits on top, BuddyProc and the saved procedure stay, so the chain is not
    // cut.
    if (GetWindowLongPtrA(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(BuddyProc))
        SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RemovePropA(buddy, kOldProcProp)));
}

} // namespace vl::comctl

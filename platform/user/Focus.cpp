// The keyboard focus, one per thread. During WM_KILLFOCUS the focus has already moved, so
// GetFocus there returns the window that is getting it (or NULL).
#include "user/Queue.h"

using namespace vl::user;

HWND SetFocus(HWND hwnd)
{
    Queue& queue = CurrentQueue();
    if (hwnd) {
        HWND top;
        {
            Guard guard(Lock());
            if (!CheckOwnWindow(hwnd))
                return nullptr;
            top = TopLevelOf(hwnd);
            if (queue.focus == hwnd)
                return hwnd;
        }
        if (GetActiveWindow() != top) {
            Activate(top, WA_ACTIVE);
            if (!IsWindow(hwnd))
                return nullptr;
        }
    }
    HWND old;
    {
        Guard guard(Lock());
        old = queue.focus;
        if (old == hwnd)
            return old;
        queue.focus = hwnd;
    }
    if (old && IsWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    {
        Guard guard(Lock());
        if (queue.focus != hwnd)  // the old window gave the focus elsewhere meanwhile
            return old;
    }
    if (hwnd && IsWindow(hwnd))
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    return queue.focus;
}

// The invalid state of each window, kept as one rectangle: what WM_PAINT is made from and
// what BeginPaint takes.
#include "user/Queue.h"

#include "user/WindowSeams.h"

namespace vl::user {

void InvalidateLocked(Window& w, const RECT* rect, bool erase)
{
    const RECT whole{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
    RECT part = rect ? *rect : whole;
    if (!IntersectRect(&part, &part, &whole))
        return;
    if (w.invalid)
        UnionRect(&w.invalidRect, &w.invalidRect, &part);
    else
        w.invalidRect = part;
    w.invalid = true;
    w.eraseNeeded = w.eraseNeeded || erase;
    if (auto queue = QueueOf(w.threadId))
        Wake(*queue, QS_PAINT);
}

bool TakeUpdateState(HWND hwnd, UpdateState* state)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w || !w->invalid)
        return false;
    if (state)
        *state = {w->invalidRect, w->eraseNeeded};
    w->invalid = false;
    w->eraseNeeded = false;
    return true;
}

} // namespace vl::user

using namespace vl::user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    Guard guard(Lock());
    if (!hwnd) {
        for (HWND each : AllWindows())
            InvalidateLocked(*FindWindowObject(each), nullptr, erase != FALSE);
        return TRUE;
    }
    Window* w = CheckWindow(hwnd);
    if (!w)
        return FALSE;
    InvalidateLocked(*w, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return FALSE;
    // One rectangle cannot hold a hole: only a part that covers the invalid one validates.
    RECT covered;
    if (!rect || (UnionRect(&covered, rect, &w->invalidRect) && EqualRect(&covered, rect))) {
        w->invalid = false;
        w->eraseNeeded = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return FALSE;
    if (rect) {
        if (w->invalid)
            *rect = w->invalidRect;
        else
            SetRectEmpty(rect);
    }
    return w->invalid;
}

BOOL UpdateWindow(HWND hwnd)
{
    bool paint;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return FALSE;
        paint = w->invalid && IsShown(hwnd);
    }
    if (paint)
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

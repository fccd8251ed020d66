// The active window of each thread and the process's foreground window. A thread never
// waits for another to activate: what another thread must hear is queued for it.
#include "user/Queue.h"

#include "user/ModalLoop.h"
#include "user/desktop/RemoteWindow.h"

namespace vl::user {

// Gives a reference so that Activate can assign through it; the lock must stay held while the
// reference is used.
HWND& ForegroundWindow()
{
    static HWND foreground = nullptr;  // guarded by Lock()
    return foreground;
}

namespace {

// Call without the lock, since both messages run window procedures. The high word of WM_ACTIVATE's
// wParam tells that the window is minimized, which keeps DefWindowProcA from giving it the focus.
void SendActivation(HWND hwnd, bool active, int how, HWND other)
{
    SendMessageA(hwnd, WM_NCACTIVATE, active ? TRUE : FALSE, 0);
    SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(active ? how : WA_INACTIVE, IsIconic(hwnd) ? 1 : 0),
                 reinterpret_cast<LPARAM>(other));
}

// On the thread whose window lost the foreground to another thread's window.
void LoseActivation(HWND hwnd)
{
    Queue& queue = CurrentQueue();
    {
        Guard guard(Lock());
        // This runs as a queued task, so the thread may have activated another window since it was
        // posted; the loss is then out of date.
        if (queue.active != hwnd)
            return;
        // Cleared before the messages go out, so that a handler calling GetActiveWindow already
        // sees none.
        queue.active = nullptr;
    }
    SendActivation(hwnd, false, WA_INACTIVE, nullptr);
    SetFocus(nullptr);
}

// Owned windows stay above their owner, in their order.
void RaiseWithOwned(Window& w)
{
    LinkAt(w, HWND_TOP);
    // A copy, because LinkAt reorders the list while the loop walks it.
    const std::vector<HWND> tops = Desktop().children;
    // Walked from the back so that the order survives: with A before B, both owned by W, B is
    // lifted first and A after it, which gives A, B, W.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* o = FindWindowObject(*it);
        if (o->owner == w.handle && (o->style & WS_VISIBLE))
            LinkAt(*o, HWND_TOP);
    }
}

} // namespace

// Run on the thread whose active window changes, as it works on the calling thread's queue. The
// state changes first, under the lock; the messages follow without it, so each handler may change
// things again and later steps check anew. A null `hwnd` leaves the thread with no active window.
void Activate(HWND hwnd, int how)
{
    Queue& queue = CurrentQueue();
    HWND old;
    {
        Guard guard(Lock());
        old = queue.active;
        if (old == hwnd)
            return;
        Window* w = hwnd ? CheckWindow(hwnd) : nullptr;
        if (hwnd && !w)
            return;
        queue.active = hwnd;
        HWND& foreground = ForegroundWindow();
        if (w) {
            RaiseWithOwned(*w);
            if (Window* owner = FindWindowObject(w->owner))
                owner->lastActivePopup = hwnd;
            Window* previous = FindWindowObject(foreground);
            // A previous foreground window of this same thread needs no task: if it was active it
            // is `old`, and hears of the change below.
            if (previous && previous->threadId != queue.threadId) {
                // The handle is copied because `foreground` is overwritten before the task runs.
                const HWND lost = foreground;
                if (auto other = QueueOf(previous->threadId))
                    PostTask(*other, [lost] { LoseActivation(lost); });
            }
            foreground = hwnd;
        } else if (foreground == old) {
            // Given up only when this thread held it; another thread's foreground window stays.
            foreground = nullptr;
        }
    }
    if (old && IsWindow(old))
        SendActivation(old, false, WA_INACTIVE, hwnd);
    // Checked again, because the handlers of the old window may have destroyed this one.
    if (hwnd && IsWindow(hwnd))
        SendActivation(hwnd, true, how, old);
    // The focus stays inside the active window.
    HWND focus;
    {
        Guard guard(Lock());
        // A handler activated something else, and that nested call has already seen to the focus.
        if (queue.active != hwnd)
            return;
        focus = queue.focus;
    }
    if (focus && focus != hwnd && !IsChild(hwnd, focus))
        SetFocus(nullptr);
}

// Finds a successor for `hwnd` on the calling thread: its owner if that can be activated, else the
// first eligible window in the desktop's order. With none, Activate gets null and clears the
// active window.
void ActivateOtherWindow(HWND hwnd)
{
    HWND next = nullptr;
    {
        Guard guard(Lock());
        const DWORD self = GetCurrentThreadId();
        auto eligible = [&](HWND h) {
            Window* c = FindWindowObject(h);
            return c && h != hwnd && c->threadId == self && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) &&
                   !c->destroying && !(c->style & WS_MINIMIZE) && IsTopLevel(*c);
        };
        Window* w = FindWindowObject(hwnd);
        if (w && eligible(w->owner))
            next = w->owner;
        for (auto it = Desktop().children.begin(); !next && it != Desktop().children.end(); ++it) {
            if (eligible(*it))
                next = *it;
        }
    }
    Activate(next, WA_ACTIVE);
}

// Returns true when the press is to be eaten, so that the caller does not deliver it. A press in
// the window already active, or under a disabled top-level window, asks nothing and goes through.
bool ActivateOnPress(const MSG& msg)
{
    const UINT m = msg.message;
    if (m != WM_LBUTTONDOWN && m != WM_RBUTTONDOWN && m != WM_MBUTTONDOWN && m != WM_LBUTTONDBLCLK &&
        m != WM_RBUTTONDBLCLK && m != WM_MBUTTONDBLCLK)
        return false;
    HWND top;
    {
        Guard guard(Lock());
        top = TopLevelOf(msg.hwnd);
        Window* t = FindWindowObject(top);
        if (!t || CurrentQueue().active == top || (t->style & WS_DISABLED))
            return false;
    }
    // Asked of the window that was pressed, not of the top-level one, and without the lock. Eating
    // and activating are separate answers: MA_NOACTIVATEANDEAT eats the press and changes nothing
    // else.
    const LRESULT answer =
        SendMessageA(msg.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, m));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
        Activate(top, WA_CLICKACTIVE);
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

} // namespace vl::user

using namespace vl::user;

HWND SetActiveWindow(HWND hwnd)
{
    HWND top = nullptr;
    if (hwnd) {
        Guard guard(Lock());
        if (!CheckWindow(hwnd))
            return nullptr;
        top = TopLevelOf(hwnd);
        // Another thread's window is refused here, because Activate would record it in the wrong
        // queue; SetForegroundWindow is the call that crosses threads.
        if (FindWindowObject(top)->threadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
    }
    const HWND old = GetActiveWindow();
    Activate(top, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow()
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    return queue.active;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (desktop::IsRemoteHandle(hwnd))
        return desktop::SetRemoteForegroundWindow(hwnd);
    HWND top;
    bool own;
    {
        Guard guard(Lock());
        if (!CheckWindow(hwnd))
            return FALSE;
        top = TopLevelOf(hwnd);
        own = FindWindowObject(top)->threadId == GetCurrentThreadId();
    }
    // Activate works on the queue of the thread it runs on, so for another thread's window it has
    // to run over there. The result is TRUE either way and does not tell whether the window became
    // active.
    if (own)
        Activate(top, WA_ACTIVE);
    else
        RunOnWindowThread(top, [top] { Activate(top, WA_ACTIVE); });
    return TRUE;
}

HWND GetForegroundWindow()
{
    Guard guard(Lock());
    return ForegroundWindow();
}

// Making, destroying, showing and placing windows.
#include "user/Queue.h"

#include "user/ModalLoop.h"
#include "user/WindowSeams.h"
#include "user/desktop/RemoteWindow.h"

#include <algorithm>

namespace vl::user {

// Call with Lock() held and do not touch `w` afterwards: FreeWindow ends it, which is why the
// handle is copied first. Every queue is searched, not just the owner's, so that no thread keeps
// focus or activation on a dead handle.
void ForgetWindow(Window& w)
{
    const HWND hwnd = w.handle;
    Unlink(w);
    KillTimersOf(hwnd);
    // Pairs with the increment in CreateWindowExA; UnregisterClassA refuses a class while this
    // count is above zero.
    if (w.cls)
        --w.cls->windows;
    for (auto& queue : AllQueues()) {
        if (queue->focus == hwnd)
            queue->focus = nullptr;
        if (queue->active == hwnd)
            queue->active = nullptr;
    }
    if (CaptureWindow() == hwnd)
        CaptureWindow() = nullptr;
    if (ForegroundWindow() == hwnd)
        ForegroundWindow() = nullptr;
    FreeWindow(hwnd);
}

void DiscardWindowsOf(DWORD threadId)
{
    // The handles are collected first, because ForgetWindow changes the set that AllWindows lists.
    // Listeners are told at the end, once the lock is released.
    std::vector<HWND> gone;
    {
        Guard guard(Lock());
        for (HWND hwnd : AllWindows()) {
            if (FindWindowObject(hwnd)->threadId == threadId)
                gone.push_back(hwnd);
        }
        // A window that stays may be owned by one that goes; its owner is cleared so that it does
        // not name a freed handle.
        for (HWND hwnd : gone) {
            for (HWND other : AllWindows()) {
                Window* o = FindWindowObject(other);
                if (o->owner == hwnd)
                    o->owner = nullptr;
            }
        }
        // The deepest go first, so that every unlink finds its parent.
        auto depth = [](HWND h) {
            // Counts the steps up to the root, so a child always comes out one deeper than its
            // parent.
            int d = 0;
            for (Window* w = FindWindowObject(h); w && w->parent; w = FindWindowObject(w->parent))
                ++d;
            return d;
        };
        std::stable_sort(gone.begin(), gone.end(), [&](HWND a, HWND b) { return depth(a) > depth(b); });
        for (HWND hwnd : gone) {
            if (Window* w = FindWindowObject(hwnd)) {
                // This thread's deeper windows are already gone, so children still listed here
                // belong to other threads. They move to the desktop rather than keep a parent that
                // no longer exists.
                for (HWND child : std::vector<HWND>(w->children)) {
                    if (Window* c = FindWindowObject(child))
                        c->parent = Desktop().handle, Desktop().children.push_back(child);
                }
                ForgetWindow(*w);
            }
        }
    }
    for (HWND hwnd : gone)
        NotifyListeners(hwnd, WindowChange::Destroyed);
}

} // namespace vl::user

using namespace vl::user;

namespace {

// Asks the window for its client area, as DefWindowProc or the control computes it.
void RecalcClient(HWND hwnd)
{
    // The message must go out without the lock, so the rectangle is copied, the message sent, and
    // the window looked up again, as its procedure may have destroyed it.
    RECT rect;
    {
        Guard guard(Lock());
        Window* w = FindWindowObject(hwnd);
        if (!w)
            return;
        rect = w->rect;
    }
    RECT client = rect;
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    Guard guard(Lock());
    if (Window* w = FindWindowObject(hwnd)) {
        // The answer comes in the parent's coordinates; it is made relative to the window and
        // clamped into it. A window at {100, 100, 300, 250} that answers {104, 123, 296, 246} gets
        // the client area {4, 23, 196, 146}. Right and bottom are clamped from left and top
        // upwards, so the area cannot turn negative, and the inner std::max keeps std::clamp's
        // bounds in order.
        const LONG width = w->rect.right - w->rect.left;
        const LONG height = w->rect.bottom - w->rect.top;
        auto within = [](LONG value, LONG low, LONG high) { return std::clamp(value, low, std::max(low, high)); };
        const LONG left = within(client.left - rect.left, 0, width);
        const LONG top = within(client.top - rect.top, 0, height);
        w->client = {left, top, within(client.right - rect.left, left, width), within(client.bottom - rect.top, top, height)};
    }
}

// Where CW_USEDEFAULT puts overlapped windows: cascaded from the top-left corner.
POINT NextDefaultPosition()
{
    static int step = 0;  // guarded by Lock()
    // Eight steps of 26 pixels: 0, 26, 52 and so on to 182, then 0 again.
    const int offset = 26 * (step++ % 8);
    return {offset, offset};
}

// Returns a copy, so that callers can send messages with the lock released while the real list
// changes. Empty for a handle that is gone.
std::vector<HWND> ChildrenOf(HWND hwnd)
{
    Guard guard(Lock());
    Window* w = FindWindowObject(hwnd);
    return w ? w->children : std::vector<HWND>{};
}

// First pass of a teardown: WM_DESTROY reaches a parent before its children. The children are read
// after the parent's message, so any that its handler removed are not visited.
void DestroyTree(HWND hwnd)
{
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(hwnd))
        DestroyTree(child);
}

// Second pass, children before parents: a window gets WM_NCDESTROY, is reported to the listeners
// and only then loses its handle. CreateWindowExA also uses this pass alone when a window is
// refused early, so such a window gets no WM_DESTROY from it.
void FinishTree(HWND hwnd)
{
    for (HWND child : ChildrenOf(hwnd))
        FinishTree(child);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    NotifyListeners(hwnd, WindowChange::Destroyed);
    Guard guard(Lock());
    if (Window* w = FindWindowObject(hwnd))
        ForgetWindow(*w);
}

// Marks the subtree before any teardown message goes out, so that a handler calling DestroyWindow
// on one of these windows gets TRUE at once instead of starting a second teardown. Needs Lock()
// held.
void MarkDestroying(Window& w)
{
    w.destroying = true;
    for (HWND child : w.children) {
        if (Window* c = FindWindowObject(child))
            MarkDestroying(*c);
    }
}

// The root counts as part of its own subtree. Null is in no subtree, so an unset focus or capture
// gives false.
bool SubtreeHas(HWND root, HWND hwnd)
{
    return hwnd && (hwnd == root || IsDescendant(root, hwnd));
}

} // namespace

// Builds the window hidden and under the lock, then works by handle with the lock released: the
// CBT hook, WM_GETMINMAXINFO unless it is a child, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
// WM_MOVE and finally ShowWindow. The hook and the handlers can refuse the window or destroy it,
// so null may come back after messages have been sent.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    CurrentQueue();
    // A process's top-level windows are on the desktop from the first one on.
    if (!(style & WS_CHILD))
        desktop::Join();
    HWND hwnd;
    HWND owner = nullptr;
    {
        Guard guard(Lock());
        std::shared_ptr<WindowClass> cls = FindClass(className, instance);
        if (!cls) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        const bool child = (style & WS_CHILD) != 0;
        if (child && !parent) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        if (parent && !CheckWindow(parent))
            return nullptr;
        // Without WS_CHILD, `parent` names an owner, not a parent. The owner is the top-level
        // window above it, so passing a button makes the button's dialog the owner; the desktop
        // counts as no owner.
        if (!child && parent)
            owner = parent == Desktop().handle ? nullptr : TopLevelOf(parent);
        // WS_OVERLAPPED is zero, so this kind shows only by the absence of the other two bits.
        const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
        if (overlapped)
            style |= WS_CAPTION | WS_CLIPSIBLINGS;
        else if (!child)
            style |= WS_CLIPSIBLINGS;
        const SIZE screen = ScreenSize();
        // CW_USEDEFAULT in x makes y ignored too, and in width it makes height ignored. On a 1024
        // by 768 screen an overlapped window gets 768 by 576; other kinds get zeros.
        if (x == CW_USEDEFAULT) {
            const POINT p = overlapped ? NextDefaultPosition() : POINT{0, 0};
            x = p.x;
            y = p.y;
        }
        if (width == CW_USEDEFAULT) {
            width = overlapped ? screen.cx * 3 / 4 : 0;
            height = overlapped ? screen.cy * 3 / 4 : 0;
        }
        Window* made = NewWindow();
        if (!made)
            return nullptr;
        Window& w = *made;
        w.cls = cls;
        ++cls->windows;
        w.threadId = GetCurrentThreadId();
        // WS_VISIBLE is held back until the ShowWindow call at the end, so that showing is a real
        // change that paints, activates and notifies. The creation messages still see the bit in
        // cs.style.
        w.style = style & ~WS_VISIBLE;
        w.exStyle = exStyle;
        w.parent = child ? parent : Desktop().handle;
        w.owner = owner;
        w.rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
        w.normalRect = w.rect;
        // A first estimate from the styles; RecalcClient later replaces it with the answer to
        // WM_NCCALCSIZE.
        w.client = ClientFromStyle(w.style, exStyle, w.rect);
        // Copied, so a later change of the class's procedure reaches only windows made after it.
        w.proc = cls->proc;
        w.instance = instance;
        // For a child, the menu argument carries the control id.
        if (child)
            w.id = reinterpret_cast<LONG_PTR>(menu);
        else
            w.menu = menu;
        w.extra.assign(static_cast<size_t>(cls->wndExtra), 0);
        // A new child goes below its siblings, so creation order is z-order and tab order.
        LinkAt(w, child ? HWND_BOTTOM : HWND_TOP);
        hwnd = w.handle;
    }
    NotifyListeners(hwnd, WindowChange::Created);
    // CREATESTRUCTA takes height before width and y before x.
    CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    CBT_CREATEWNDA cbt{&cs, HWND_TOP};
    // A nonzero answer from a hook refuses the window.
    if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
        FinishTree(hwnd);
        return nullptr;
    }
    if (!(style & WS_CHILD)) {
        const SIZE screen = ScreenSize();
        MINMAXINFO info{{0, 0}, {screen.cx, screen.cy}, {0, 0}, {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)},
                        {screen.cx, screen.cy}};
        SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        FinishTree(hwnd);
        return nullptr;
    }
    // Done before WM_CREATE, so that a handler laying out its controls there reads the computed
    // client size.
    RecalcClient(hwnd);
    // By now the window may have children and resources of its own, so a refusal here gets the
    // full teardown, WM_DESTROY included.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    POINT origin;
    {
        Guard guard(Lock());
        origin = ClientOriginInParent(*FindWindowObject(hwnd));
    }
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    // Showing runs handlers as well, and one of them may have destroyed the window.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// The order matters: mark the subtree, destroy owned windows, hide, take away focus, capture and
// activation, then send WM_DESTROY down the tree and WM_NCDESTROY up it. Only the calling thread's
// own windows are accepted. What later steps need is copied out under the lock, since a Window*
// does not outlast it.
BOOL DestroyWindow(HWND hwnd)
{
    std::vector<HWND> owned;
    std::vector<HWND> ownedElsewhere;
    bool visible;
    HMENU menu;
    {
        Guard guard(Lock());
        Window* w = CheckOwnWindow(hwnd);
        if (!w)
            return FALSE;
        if (w->destroying)
            return TRUE;
        MarkDestroying(*w);
        for (HWND other : AllWindows()) {
            Window* o = FindWindowObject(other);
            if (o->owner == hwnd)
                (o->threadId == w->threadId ? owned : ownedElsewhere).push_back(other);
        }
        visible = (w->style & WS_VISIBLE) != 0;
        menu = w->style & WS_CHILD ? nullptr : w->menu;
    }
    // Owned windows go first; one of another thread goes on its own thread, never waited for.
    for (HWND o : owned)
        DestroyWindow(o);
    for (HWND o : ownedElsewhere)
        RunOnWindowThread(o, [o] { DestroyWindow(o); });
    // Hiding while the window still stands lets SetWindowPos invalidate what it covered in its
    // parent and report the change.
    if (visible)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    bool wasActive;
    {
        Queue& queue = CurrentQueue();
        Guard guard(Lock());
        // Focus on a descendant is dropped too, while activation is compared with this window
        // alone.
        if (SubtreeHas(hwnd, queue.focus))
            queue.focus = nullptr;
        wasActive = queue.active == hwnd;
    }
    if (SubtreeHas(hwnd, GetCapture()))
        ReleaseCapture();
    if (wasActive)
        ActivateOtherWindow(hwnd);
    DestroyTree(hwnd);
    FinishTree(hwnd);
    // A window's menu goes with it, unless SetMenu took it off first.
    if (menu)
        DestroyMenu(menu);
    return TRUE;
}

// Works in phases: checks the arguments and fills in `pos` under the lock, lets the window edit it
// in WM_WINDOWPOSCHANGING, and applies it under the lock. It then recomputes the client area,
// activates, sends WM_WINDOWPOSCHANGED and tells the listeners, all with the lock released.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return FALSE;
        if (w == &Desktop()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // HWND_TOP is null and so passes unchecked. Anything but the special values must be an
        // existing window, even when SWP_NOZORDER makes it irrelevant.
        if (insertAfter && insertAfter != HWND_BOTTOM && insertAfter != HWND_TOPMOST &&
            insertAfter != HWND_NOTOPMOST && !CheckWindow(insertAfter))
            return FALSE;
        // Arguments the flags declare unused are replaced by the current geometry, so that the
        // handler sees real numbers.
        if (flags & SWP_NOMOVE)
            pos.x = w->rect.left, pos.y = w->rect.top;
        if (flags & SWP_NOSIZE)
            pos.cx = w->rect.right - w->rect.left, pos.cy = w->rect.bottom - w->rect.top;
    }
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    bool moved, sized, shown, hidden, restacked;
    bool topLevel;
    {
        Guard guard(Lock());
        // The handler may have destroyed the window or edited `pos`, so the window is looked up
        // again and the change goes by pos.flags, not by the argument.
        Window* w = CheckWindow(hwnd);
        if (!w)
            return FALSE;
        const RECT old = w->rect;
        const RECT next{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
        // Asking for the position or size the window already has counts as no change.
        moved = !(pos.flags & SWP_NOMOVE) && (next.left != old.left || next.top != old.top);
        sized = !(pos.flags & SWP_NOSIZE) && (next.right - next.left != old.right - old.left ||
                                              next.bottom - next.top != old.bottom - old.top);
        // Moving keeps the old size, and sizing then works from the new corner. {10, 10, 110, 60}
        // placed at 30, 40 with size 200 by 100 first becomes {30, 40, 130, 90}, then {30, 40,
        // 230, 140}.
        if (moved)
            w->rect = {next.left, next.top, next.left + old.right - old.left, next.top + old.bottom - old.top};
        if (sized)
            w->rect.right = w->rect.left + (next.right - next.left), w->rect.bottom = w->rect.top + (next.bottom - next.top);
        const bool wasVisible = (w->style & WS_VISIBLE) != 0;
        shown = (pos.flags & SWP_SHOWWINDOW) && !wasVisible;
        hidden = (pos.flags & SWP_HIDEWINDOW) && wasVisible;
        if (shown)
            w->style |= WS_VISIBLE;
        if (hidden)
            w->style &= ~WS_VISIBLE;
        restacked = !(pos.flags & SWP_NOZORDER);
        if (restacked) {
            // The topmost bit must be settled before LinkAt, which keeps topmost windows above the
            // others.
            if (pos.hwndInsertAfter == HWND_TOPMOST)
                w->exStyle |= WS_EX_TOPMOST;
            else if (pos.hwndInsertAfter == HWND_NOTOPMOST)
                w->exStyle &= ~WS_EX_TOPMOST;
            LinkAt(*w, pos.hwndInsertAfter);
        }
        // WM_WINDOWPOSCHANGED thus carries what really changed, not what was asked for.
        if (!moved)
            pos.flags |= SWP_NOMOVE;
        if (!sized)
            pos.flags |= SWP_NOSIZE;
        // A child that moves is painted again where it lands in its top-level window's pixels.
        if (!(pos.flags & SWP_NOREDRAW) && (shown || sized || (moved && !IsTopLevel(*w)) || (pos.flags & SWP_FRAMECHANGED)))
            InvalidateWindowLocked(*w);
        // What the window uncovers in its parent needs paint there.
        Window* parent = FindWindowObject(w->parent);
        // `old` is already in the parent's client coordinates, so it is used as it stands. A
        // window that was not visible uncovers nothing.
        if (parent && parent != &Desktop() && (hidden || (wasVisible && (moved || sized)))) {
            InvalidateLocked(*parent, &old, true);
        }
        topLevel = IsTopLevel(*w);
    }
    // Comes before WM_WINDOWPOSCHANGED, so that its handler finds the new client area in place.
    if (sized || (flags & SWP_FRAMECHANGED))
        RecalcClient(hwnd);
    if (topLevel && !(flags & SWP_NOACTIVATE) && IsWindowVisible(hwnd) && (shown || restacked) &&
        GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        Activate(hwnd, WA_ACTIVE);
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (moved || sized)
        NotifyListeners(hwnd, WindowChange::Geometry);
    if (shown || hidden)
        NotifyListeners(hwnd, WindowChange::Visibility);
    if (restacked)
        NotifyListeners(hwnd, WindowChange::ZOrder);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out, so raising a visible top-level window of the calling thread also
// activates it.
BOOL BringWindowToTop(HWND hwnd)
{
    if (desktop::IsRemoteHandle(hwnd))
        return desktop::BringRemoteWindowToTop(hwnd);
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

enum class Shape { Normal, Minimized, Maximized };

// The result is in the parent's client coordinates, like Window::rect. A minimised window is
// parked far off-screen; a maximised one fills the parent, so a parent client area of {4, 23, 196,
// 146} gives {0, 0, 192, 123}. Call with Lock() held.
RECT RectFor(const Window& w, Shape shape)
{
    if (shape == Shape::Minimized)
        return {-32000, -32000, -32000 + GetSystemMetrics(SM_CXMIN), -32000 + GetSystemMetrics(SM_CYMIN)};
    if (shape == Shape::Maximized) {
        const Window* parent = FindWindowObject(w.parent);
        return {0, 0, parent->client.right - parent->client.left, parent->client.bottom - parent->client.top};
    }
    return w.normalRect;
}

// Changes between normal, minimised and maximised; false when it is that already.
bool Reshape(HWND hwnd, Shape shape, RECT* rect)
{
    Guard guard(Lock());
    Window* w = FindWindowObject(hwnd);
    const Shape now = (w->style & WS_MINIMIZE) ? Shape::Minimized : (w->style & WS_MAXIMIZE) ? Shape::Maximized : Shape::Normal;
    if (now == shape)
        return false;
    // Saved only on leaving the normal shape, so going from maximised to minimised does not
    // overwrite the restore rectangle with the maximised one.
    if (now == Shape::Normal)
        w->normalRect = w->rect;
    // Only the style bits change here; the caller makes the move through SetWindowPos with the
    // rectangle handed back.
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    w->style |= shape == Shape::Minimized ? WS_MINIMIZE : shape == Shape::Maximized ? WS_MAXIMIZE : 0;
    *rect = RectFor(*w, shape);
    return true;
}

} // namespace

// Boils the command down to three choices, namely which shape, whether to reshape at all and
// whether to activate, and leaves the rest to SetWindowPos. The result is whether the window was
// visible before, so showing a hidden window returns FALSE on success.
BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    if (desktop::IsRemoteHandle(hwnd))
        return desktop::ShowRemoteWindow(hwnd, cmdShow);
    bool wasVisible;
    bool topLevel;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w || w == &Desktop())
            return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = IsTopLevel(*w);
    }
    if (cmdShow == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The hiding above ran with SWP_NOACTIVATE, so activation is passed on here.
        Queue& queue = CurrentQueue();
        bool wasActive;
        {
            Guard guard(Lock());
            wasActive = queue.active == hwnd;
        }
        if (wasActive)
            ActivateOtherWindow(hwnd);
        return TRUE;
    }
    Shape shape = Shape::Normal;
    // A child is never activated by this function, whatever the command.
    bool activate = topLevel;
    bool reshape = false;
    switch (cmdShow) {
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        shape = Shape::Minimized, reshape = true, activate = false;
        break;
    case SW_SHOWMINIMIZED:
        shape = Shape::Minimized, reshape = true;
        break;
    case SW_SHOWMAXIMIZED:
        shape = Shape::Maximized, reshape = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        reshape = true;
        break;
    case SW_SHOWNOACTIVATE:
        reshape = true, activate = false;
        break;
    case SW_SHOWNA:
        activate = false;
        break;
    // Keeps the present shape: a minimised window shown this way stays minimised.
    case SW_SHOW:
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!wasVisible)
        SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
    RECT rect;
    // A window is raised only when it is also activated. SW_SHOWNA on a top-level window gives
    // SWP_SHOWWINDOW, SWP_NOACTIVATE and SWP_NOZORDER, and so does SW_SHOW on a child.
    UINT flags = SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE) | (topLevel && activate ? 0 : SWP_NOZORDER);
    if (reshape && Reshape(hwnd, shape, &rect)) {
        // The style bits have changed, so SWP_FRAMECHANGED has the client area recomputed even if
        // the size stays the same.
        SetWindowPos(hwnd, HWND_TOP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     flags | SWP_FRAMECHANGED);
    } else {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
    }
    // Minimising the active window gives activation to another.
    if (shape == Shape::Minimized && !activate && GetActiveWindow() == hwnd)
        ActivateOtherWindow(hwnd);
    return wasVisible;
}

// Returns whether the window was disabled before, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    bool wasDisabled;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        // Nothing to change: enabling an enabled window compares false with false and returns
        // FALSE without a message.
        if (wasDisabled == !enable)
            return wasDisabled;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    // A disabled window must not hold on to input: it is told to cancel its modes, then focus and
    // capture are taken from it and its descendants before WM_ENABLE reports the new state.
    if (!enable) {
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        bool hadFocus;
        {
            Guard guard(Lock());
            hadFocus = SubtreeHas(hwnd, CurrentQueue().focus);
        }
        if (hadFocus)
            SetFocus(nullptr);
        if (SubtreeHas(hwnd, GetCapture()))
            ReleaseCapture();
    }
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Null stands for the desktop, and the old parent's handle is returned. The window's rect keeps
// its numbers, which now count from the new parent's client area, and WS_CHILD stays as it was.
HWND SetParent(HWND child, HWND newParent)
{
    Guard guard(Lock());
    Window* w = CheckWindow(child);
    if (!w)
        return nullptr;
    Window* parent = newParent ? CheckWindow(newParent) : &Desktop();
    if (!parent)
        return nullptr;
    // A window placed under itself or its own descendant would form a loop, and a walk up the
    // parents would never end.
    if (w == &Desktop() || parent == w || IsDescendant(child, parent->handle)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND old = w->parent;
    // Unlinking comes before the parent changes, because the old parent's list must lose the
    // window; LinkAt then works on the new parent's.
    Unlink(*w);
    w->parent = parent->handle;
    LinkAt(*w, HWND_TOP);
    if (w->style & WS_VISIBLE)
        InvalidateLocked(*w, nullptr, true);
    return old;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    if (!placement) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    // Visibility is tested first, so a hidden maximised window reports SW_HIDE.
    placement->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                         : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                         : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                     : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // normalRect may be out of date while the window is normal, since Reshape refreshes it only on
    // leaving that shape; the live rect is used then.
    placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rect;
    return TRUE;
}

// Only length, rcNormalPosition and showCmd are read from the structure.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool normal;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return FALSE;
        w->normalRect = placement->rcNormalPosition;
        normal = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
    }
    // A normal window moves now, before ShowWindow, so that it appears in the right place. A
    // minimised or maximised one keeps the rectangle in normalRect until it is restored.
    if (normal) {
        const RECT& r = placement->rcNormalPosition;
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

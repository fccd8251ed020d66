// Questions about the window tree: relations, states, rectangles, searches.
#include "user/Window.h"
#include "user/desktop/RemoteWindow.h"

#include "kernel/AsciiCase.h"

#include <algorithm>

#include <unistd.h>

using namespace vl::user;

namespace {

// Runs `read` with the window lock held, so it must not send messages or call back into the
// program. A bad handle yields the result type's zero: FALSE, 0 or nullptr.
template <typename Read>
auto Query(HWND hwnd, Read read) -> decltype(read(std::declval<Window&>()))
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    return w ? read(*w) : decltype(read(*w)){};
}

// The same question of another process's window, answered from its record.
template <typename Read>
auto RemoteQuery(HWND hwnd, Read read) -> decltype(read(std::declval<desktop::WindowRecord&>()))
{
    std::optional<desktop::WindowRecord> record = desktop::RemoteRecord(hwnd);
    return record ? read(*record) : decltype(read(*record)){};
}

// FindWindowA's test: the class by name (case-insensitive) or by atom, the caption exactly
// but for case; either may be left out.
bool MatchesSearch(const std::string& cls, ATOM atom, const std::string& text, LPCSTR className, LPCSTR windowName)
{
    if (className) {
        // An atom in place of a name sits in the low 16 bits of the pointer, so it is compared as
        // a number and not read as a string.
        const bool byAtom = IS_INTRESOURCE(className);
        if (byAtom ? atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className))
                   : !vl::kernel::EqualsIgnoringAsciiCase(cls, className))
            return false;
    }
    return !windowName || vl::kernel::EqualsIgnoringAsciiCase(text, windowName);
}

// Snapshot, then call: the callback may change the tree.
BOOL Enumerate(const std::vector<HWND>& windows, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (HWND hwnd : windows) {
        // An earlier callback may have destroyed a window of the snapshot, so each is checked
        // again just before its turn.
        if (IsWindow(hwnd) && !proc(hwnd, lParam))
            break;
    }
    return TRUE;
}

// Lists each child ahead of its own children: for A holding A1, followed by B, the order is A, A1,
// B. Needs Lock() held, and relies on `children` naming live windows only.
void CollectDescendants(const Window& w, std::vector<HWND>* out)
{
    for (HWND child : w.children) {
        out->push_back(child);
        CollectDescendants(*FindWindowObject(child), out);
    }
}

} // namespace

HWND GetDesktopWindow()
{
    Guard guard(Lock());
    return Desktop().handle;
}

BOOL IsWindow(HWND hwnd)
{
    if (desktop::IsRemoteHandle(hwnd))
        return RemoteQuery(hwnd, [](desktop::WindowRecord&) -> BOOL { return TRUE; });
    Guard guard(Lock());
    return FindWindowObject(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd)
{
    return Query(hwnd, [](Window& w) -> HWND {
        // The child bit is asked first, so a style with both bits yields the parent. A window with
        // neither bit reports nullptr even when it has an owner.
        if (w.style & WS_CHILD)
            return w.parent;
        return (w.style & WS_POPUP) ? w.owner : nullptr;
    });
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    return Query(hwnd, [cmd](Window& w) -> HWND {
        if (cmd == GW_CHILD)
            return w.children.empty() ? nullptr : w.children.front();
        if (cmd == GW_OWNER)
            return w.owner;
        if (cmd == GW_ENABLEDPOPUP) {
            // The desktop's children run from the top of the z-order down, so the first owned,
            // visible and enabled one found is the topmost.
            for (HWND top : Desktop().children) {
                Window* t = FindWindowObject(top);
                if (t->owner == w.handle && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                    return top;
            }
            return nullptr;
        }
        // The remaining commands need a sibling list, and a window without a parent has none.
        Window* parent = FindWindowObject(w.parent);
        if (!parent)
            return nullptr;
        const std::vector<HWND>& siblings = parent->children;
        // With siblings A, B, C from the top down, GW_HWNDNEXT of B is C and GW_HWNDPREV is A;
        // past either end the answer is nullptr. The steps from `it` rely on the window being in
        // its parent's list.
        auto it = std::find(siblings.begin(), siblings.end(), w.handle);
        switch (cmd) {
        case GW_HWNDFIRST: return siblings.front();
        case GW_HWNDLAST: return siblings.back();
        case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
        default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
        }
    });
}

HWND GetTopWindow(HWND hwnd)
{
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Guard guard(Lock());
    // Climbs through the parents and ends at the first window without WS_CHILD, so ownership does
    // not count and a window is not its own child.
    for (Window* w = FindWindowObject(hwnd); w && (w->style & WS_CHILD); w = FindWindowObject(w->parent)) {
        if (w->parent == parent)
            return TRUE;
    }
    return FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    if (desktop::IsRemoteHandle(hwnd))
        return RemoteQuery(hwnd, [](desktop::WindowRecord& r) -> BOOL { return r.visible; });
    Guard guard(Lock());
    return IsShown(hwnd);
}

BOOL IsWindowEnabled(HWND hwnd)
{
    // Looks at the window's own bit alone; a disabled parent makes no difference.
    return Query(hwnd, [](Window& w) -> BOOL { return !(w.style & WS_DISABLED); });
}

BOOL IsIconic(HWND hwnd)
{
    if (desktop::IsRemoteHandle(hwnd))
        return RemoteQuery(hwnd, [](desktop::WindowRecord& r) -> BOOL { return r.iconic; });
    return Query(hwnd, [](Window& w) -> BOOL { return (w.style & WS_MINIMIZE) != 0; });
}

BOOL IsZoomed(HWND hwnd)
{
    return Query(hwnd, [](Window& w) -> BOOL { return (w.style & WS_MAXIMIZE) != 0; });
}

int GetDlgCtrlID(HWND hwnd)
{
    return Query(hwnd, [](Window& w) { return (w.style & WS_CHILD) ? static_cast<int>(w.id) : 0; });
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Query(hwnd, [rect](Window& w) -> BOOL {
        // The stored rectangle is relative to the parent's client area: with that area's origin at
        // (100, 80) on the screen, (10, 20, 60, 50) becomes (110, 100, 160, 130).
        const POINT origin = ClientOrigin(w.parent);
        *rect = w.rect;
        OffsetRect(rect, origin.x, origin.y);
        return TRUE;
    });
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The stored client area is relative to the window's corner, so (4, 24, 204, 174) is given out
    // as (0, 0, 200, 150).
    return Query(hwnd, [rect](Window& w) -> BOOL {
        *rect = {0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
        return TRUE;
    });
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    Guard guard(Lock());
    if ((from && !CheckWindow(from)) || (to && !CheckWindow(to)))
        return 0;
    const POINT a = ClientOrigin(from);
    const POINT b = ClientOrigin(to);
    // From a client origin of (100, 80) to one of (40, 30) the shift is (60, 50), so the point (5,
    // 5) becomes (65, 55). A null window stands for the screen.
    const LONG dx = a.x - b.x;
    const LONG dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // A shift of nothing also returns 0, so the last error is cleared to set it apart from a
    // failure. The result packs the low 16 bits of dx and of dy.
    SetLastError(ERROR_SUCCESS);
    return MAKELONG(dx, dy);
}

namespace {

BOOL MapPoint(HWND hwnd, LPPOINT point, bool toScreen)
{
    if (!point || !IsWindow(hwnd)) {
        SetLastError(point ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MapWindowPoints(toScreen ? hwnd : nullptr, toScreen ? nullptr : hwnd, point, 1);
    return TRUE;
}

} // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    return MapPoint(hwnd, point, true);
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    return MapPoint(hwnd, point, false);
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    {
        // The lock covers only the search of this process's windows and is released before the
        // other processes' are asked for. The topmost match wins, and hidden windows count too.
        Guard guard(Lock());
        for (HWND top : Desktop().children) {
            Window* w = FindWindowObject(top);
            if (MatchesSearch(w->cls->name, w->cls->atom, w->text, className, windowName))
                return top;
        }
    }
    // This process's windows first, then those of the others on the desktop.
    for (const desktop::WindowRecord& r : desktop::RemoteTopLevels()) {
        if (MatchesSearch(r.className, r.classAtom, r.caption, className, windowName))
            return desktop::HandleOf(r);
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> tops;
    {
        Guard guard(Lock());
        tops = Desktop().children;
    }
    for (const desktop::WindowRecord& r : desktop::RemoteTopLevels())
        tops.push_back(desktop::HandleOf(r));
    return Enumerate(tops, proc, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> tops;
    {
        Guard guard(Lock());
        // Looks only through this process's windows, so a thread of another process yields none.
        for (HWND top : Desktop().children) {
            if (FindWindowObject(top)->threadId == threadId)
                tops.push_back(top);
        }
    }
    return Enumerate(tops, proc, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> all;
    {
        Guard guard(Lock());
        // A null parent means the desktop, which gives this process's windows at all depths.
        Window* w = parent ? CheckWindow(parent) : &Desktop();
        if (!w)
            return FALSE;
        CollectDescendants(*w, &all);
    }
    return Enumerate(all, proc, lParam);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    // When the window is not found, the result is 0 and `*processId` keeps its old value.
    if (desktop::IsRemoteHandle(hwnd)) {
        return RemoteQuery(hwnd, [processId](desktop::WindowRecord& r) {
            if (processId)
                *processId = r.processId;
            return r.threadId;
        });
    }
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(::getpid());
    return w->threadId;
}

HWND GetLastActivePopup(HWND hwnd)
{
    return Query(hwnd, [](Window& w) -> HWND {
        // The remembered popup may since have been destroyed, hidden, disabled or given another
        // owner; the window then answers with itself.
        Window* popup = FindWindowObject(w.lastActivePopup);
        if (popup && popup->owner == w.handle && (popup->style & WS_VISIBLE) && !(popup->style & WS_DISABLED))
            return popup->handle;
        return w.handle;
    });
}

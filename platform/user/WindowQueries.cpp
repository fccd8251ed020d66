// Questions about the window tree: relations, states, rectangles, searches.
#include "user/Window.h"

#include "kernel/AsciiCase.h"

#include <algorithm>

#include <unistd.h>

using namespace vl::user;

namespace {

template <typename Read>
auto Query(HWND hwnd, Read read) -> decltype(read(std::declval<Window&>()))
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    return w ? read(*w) : decltype(read(*w)){};
}

// Snapshot, then call: the callback may change the tree.
BOOL Enumerate(const std::vector<HWND>& windows, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (HWND hwnd : windows) {
        if (IsWindow(hwnd) && !proc(hwnd, lParam))
            break;
    }
    return TRUE;
}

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
    Guard guard(Lock());
    return FindWindowObject(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd)
{
    return Query(hwnd, [](Window& w) -> HWND {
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
            for (HWND top : Desktop().children) {
                Window* t = FindWindowObject(top);
                if (t->owner == w.handle && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                    return top;
            }
            return nullptr;
        }
        Window* parent = FindWindowObject(w.parent);
        if (!parent)
            return nullptr;
        const std::vector<HWND>& siblings = parent->children;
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
    for (Window* w = FindWindowObject(hwnd); w && (w->style & WS_CHILD); w = FindWindowObject(w->parent)) {
        if (w->parent == parent)
            return TRUE;
    }
    return FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    Guard guard(Lock());
    return IsShown(hwnd);
}

BOOL IsWindowEnabled(HWND hwnd)
{
    return Query(hwnd, [](Window& w) -> BOOL { return !(w.style & WS_DISABLED); });
}

BOOL IsIconic(HWND hwnd)
{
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
    const LONG dx = a.x - b.x;
    const LONG dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(ERROR_SUCCESS);
    return MAKELONG(dx, dy);
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    if (!point || !IsWindow(hwnd)) {
        SetLastError(point ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MapWindowPoints(hwnd, nullptr, point, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!point || !IsWindow(hwnd)) {
        SetLastError(point ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MapWindowPoints(nullptr, hwnd, point, 1);
    return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    Guard guard(Lock());
    for (HWND top : Desktop().children) {
        Window* w = FindWindowObject(top);
        if (className) {
            const bool byAtom = IS_INTRESOURCE(className);
            if (byAtom ? w->cls->atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className))
                       : !vl::kernel::EqualsIgnoringAsciiCase(w->cls->name, className))
                continue;
        }
        if (windowName && !vl::kernel::EqualsIgnoringAsciiCase(w->text, windowName))
            continue;
        return top;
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
    return Enumerate(tops, proc, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> tops;
    {
        Guard guard(Lock());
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
        Window* w = parent ? CheckWindow(parent) : &Desktop();
        if (!w)
            return FALSE;
        CollectDescendants(*w, &all);
    }
    return Enumerate(all, proc, lParam);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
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
        Window* popup = FindWindowObject(w.lastActivePopup);
        if (popup && popup->owner == w.handle && (popup->style & WS_VISIBLE) && !(popup->style & WS_DISABLED))
            return popup->handle;
        return w.handle;
    });
}

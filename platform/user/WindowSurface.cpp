// Window surfaces, the visible part of each window, and the DCs that draw into them.
#include "user/WindowSurface.h"

#include "user/Window.h"

#include "gdi/DeviceContext.h"

#include <map>

namespace vl::user {

namespace {

// The DCs handed out over window surfaces and the window each was opened for.
// Guarded by Lock().
std::map<HDC, HWND>& OpenDCs()
{
    static auto* dcs = new std::map<HDC, HWND>;
    return *dcs;
}

// The window's top-left corner in screen coordinates.
POINT ScreenOrigin(const Window& w)
{
    const POINT parent = w.parent ? ClientOrigin(w.parent) : POINT{0, 0};
    return {parent.x + w.rect.left, parent.y + w.rect.top};
}

// Gives surface pixels: a 200 by 150 window at (30, 50) covers (30, 50, 230, 200), and a client
// area of (4, 24, 196, 146) within it covers (34, 74, 226, 196).
RECT AreaInSurface(const Window& w, bool clientOnly)
{
    const POINT origin = SurfaceOriginLocked(w, false);
    RECT area{origin.x, origin.y, origin.x + w.rect.right - w.rect.left, origin.y + w.rect.bottom - w.rect.top};
    if (clientOnly)
        area = {origin.x + w.client.left, origin.y + w.client.top, origin.x + w.client.right, origin.y + w.client.bottom};
    return area;
}

void SubtractWindow(gdi::Region& region, HWND hwnd)
{
    const Window* other = FindWindowObject(hwnd);
    if (other && (other->style & WS_VISIBLE))
        region.Subtract(AreaInSurface(*other, false));
}

// Takes away the siblings above `w` where it clips them.
void ClipSiblings(gdi::Region& region, const Window& w)
{
    const Window* parent = FindWindowObject(w.parent);
    // A top-level window has a surface of its own, so its siblings cannot cover its pixels there.
    if (!parent || !(w.style & WS_CLIPSIBLINGS) || IsTopLevel(w))
        return;
    for (HWND sibling : parent->children) {
        // Siblings run from the top down: for A, B, `w`, C only A and B lie above and are taken
        // away.
        if (sibling == w.handle)
            break;
        SubtractWindow(region, sibling);
    }
}

} // namespace

POINT SurfaceOriginLocked(const Window& w, bool clientOnly)
{
    const Window* top = FindWindowObject(TopLevelOf(w.handle));
    const POINT mine = ScreenOrigin(w);
    const POINT base = top ? ScreenOrigin(*top) : mine;
    // With the top-level window at (200, 100) on the screen and this one at (230, 150), the origin
    // is (30, 50).
    POINT origin{mine.x - base.x, mine.y - base.y};
    if (clientOnly)
        origin.x += w.client.left, origin.y += w.client.top;
    return origin;
}

gdi::Region VisibleRegionLocked(const Window& w, bool clientOnly)
{
    if (!IsShown(w.handle))
        return {};
    gdi::Region region(AreaInSurface(w, clientOnly));
    ClipSiblings(region, w);
    if (clientOnly && (w.style & WS_CLIPCHILDREN)) {
        for (HWND child : w.children)
            SubtractWindow(region, child);
    }
    // Climbs to the top-level window. Each ancestor's client area cuts the region, and what covers
    // an ancestor covers this window too, so siblings that clip the ancestor are taken away as
    // well.
    for (const Window* a = &w; !IsTopLevel(*a);) {
        a = FindWindowObject(a->parent);
        if (!a)
            return {};
        region.Intersect(AreaInSurface(*a, true));
        ClipSiblings(region, *a);
    }
    return region;
}

std::shared_ptr<gdi::Surface> TopLevelSurface(HWND hwnd)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w || w == &Desktop())
        return nullptr;
    Window* top = FindWindowObject(TopLevelOf(hwnd));
    const int width = top->rect.right - top->rect.left;
    const int height = top->rect.bottom - top->rect.top;
    // The slot holds an untyped pointer, so this cast relies on everything stored there through
    // SetWindowSurface being a gdi::Surface.
    auto surface = std::static_pointer_cast<gdi::Surface>(top->surface);
    if (!surface) {
        surface = std::make_shared<gdi::Surface>(width, height);
        top->surface = surface;
    } else if (surface->Width() != width || surface->Height() != height) {
        // Resized in place, so those holding the shared pointer keep the same surface.
        surface->Resize(width, height, GetSysColor(COLOR_BTNFACE));
    }
    return surface;
}

bool WindowInSurface(HWND hwnd, HWND* top, RECT* area)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w || w == &Desktop())
        return false;
    if (top)
        *top = TopLevelOf(hwnd);
    if (area)
        *area = AreaInSurface(*w, false);
    return true;
}

HDC OpenWindowDC(HWND hwnd, bool clientOnly, const gdi::Region* within)
{
    if (!hwnd) {
        // The screen's DC, for measuring: nothing it draws lands anywhere.
        HDC hdc = gdi::CreateDCForSurface(std::make_shared<gdi::Surface>(1, 1), POINT{0, 0}, gdi::Region());
        Guard guard(Lock());
        // Recorded under a null window, so CloseWindowDC accepts it with a null `hwnd`.
        OpenDCs()[hdc] = nullptr;
        return hdc;
    }
    std::shared_ptr<gdi::Surface> surface = TopLevelSurface(hwnd);
    if (!surface)
        return nullptr;
    Guard guard(Lock());
    // TopLevelSurface has given up its hold on the lock, so the window may be gone by now and is
    // looked up again.
    Window* w = CheckWindow(hwnd);
    if (!w)
        return nullptr;
    const POINT origin = SurfaceOriginLocked(*w, clientOnly);
    gdi::Region visible = VisibleRegionLocked(*w, clientOnly);
    if (within) {
        // `within` is moved into surface coordinates on a copy: (0, 0, 10, 10) at origin (30, 50)
        // becomes (30, 50, 40, 60).
        gdi::Region part = *within;
        part.Translate(origin.x, origin.y);
        visible.Intersect(part);
    }
    HDC hdc = gdi::CreateDCForSurface(surface, origin, visible);
    if (hdc)
        OpenDCs()[hdc] = hwnd;
    return hdc;
}

bool CloseWindowDC(HWND hwnd, HDC hdc)
{
    HWND top;
    {
        Guard guard(Lock());
        auto it = OpenDCs().find(hdc);
        if (it == OpenDCs().end() || it->second != hwnd)
            return false;
        // Forgotten before it is deleted, so a second close fails, and a new DC given the same
        // handle value cannot lose its entry here.
        OpenDCs().erase(it);
        // Stays null for the screen's DC and for a window destroyed while its DC was open, and
        // then no listener is told.
        top = hwnd && FindWindowObject(hwnd) ? TopLevelOf(hwnd) : nullptr;
    }
    DeleteDC(hdc);
    if (top)
        NotifyListeners(top, WindowChange::Damaged);
    return true;
}

} // namespace vl::user

using namespace vl::user;

HDC GetDC(HWND hwnd)
{
    return OpenWindowDC(hwnd, true, nullptr);
}

HDC GetWindowDC(HWND hwnd)
{
    return OpenWindowDC(hwnd, false, nullptr);
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    return CloseWindowDC(hwnd, hdc) ? 1 : 0;
}

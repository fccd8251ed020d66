// The pixels of windows. Each top-level window owns a surface the size of its window
// rectangle; its children paint into it at their offset. Presenters and snapshots read
// these surfaces; the window manager's painting code makes DCs over them.
#pragma once

#include "user/WindowSeams.h"

#include "gdi/Region.h"
#include "gdi/Surface.h"

#include <memory>

namespace vl::user {

// The surface of `hwnd`'s top-level window, made or resized to its window rectangle as
// needed (on the window's thread: painting there does not lock it); nullptr for a bad handle.
std::shared_ptr<gdi::Surface> TopLevelSurface(HWND hwnd);
// Where `hwnd`'s window rectangle lies in its top-level window's surface.
bool WindowInSurface(HWND hwnd, HWND* top, RECT* area);

// Inside the window manager, with Lock() held.
struct Window;
// How far a change of the update region goes down the tree: to no child, to the children
// of windows without WS_CLIPCHILDREN, or to every descendant.
enum class Reach { NoChildren, ByStyle, AllChildren };
// The client area in its own coordinates.
RECT ClientBounds(const Window& w);
void InvalidateRegionLocked(Window& w, const gdi::Region& part, bool erase, Reach reach);
// All of it, the frame too, for nullptr.
void ValidateRegionLocked(Window& w, const gdi::Region* part, Reach reach);
// The part of the window's client area (or whole window) that shows, in surface
// coordinates: inside every ancestor's client area, less the siblings above it when it
// has WS_CLIPSIBLINGS and its children when it has WS_CLIPCHILDREN. Empty when hidden.
gdi::Region VisibleRegionLocked(const Window& w, bool clientOnly);
// The surface pixel of the window's top-left corner (or its client area's).
POINT SurfaceOriginLocked(const Window& w, bool clientOnly);

// A DC over the window's visible client area (or whole window), further clipped to `within`
// (client coordinates) when given; nullptr for a bad handle. Call without Lock() held.
HDC OpenWindowDC(HWND hwnd, bool clientOnly, const gdi::Region* within);
// Deletes a DC OpenWindowDC made for `hwnd` and tells listeners of the damage; false when
// `hdc` is not such a DC.
bool CloseWindowDC(HWND hwnd, HDC hdc);

// Told when the pixels of a top-level window changed (a DC over it was released).
void NotifyListeners(HWND hwnd, WindowChange change);

// The default painting of DefWindowProc (NonClient.cpp).
LRESULT DefEraseBackground(HWND hwnd, HDC hdc);
void DrawFrame(HWND hwnd);
LRESULT DefControlColor(UINT message, HDC hdc);

} // namespace vl::user

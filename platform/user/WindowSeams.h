// What the layer's other areas (GDI, controls, dialogs, presenters, automation) need of the
// window manager beyond the Win32 surface.
#pragma once

#include "user/user.h"

#include <functional>
#include <memory>
#include <vector>

namespace vl::user {

// The screen: the size GDI reports for its display (1024x768), or VL_SCREEN=WxH.
SIZE ScreenSize();

// A slot per window for the surface GDI paints into; released with the window.
bool SetWindowSurface(HWND hwnd, std::shared_ptr<void> surface);
std::shared_ptr<void> GetWindowSurface(HWND hwnd);

// The update state BeginPaint takes: the invalid rectangle in client coordinates and
// whether the background must be erased first. The window is valid afterwards. False when
// nothing was invalid.
struct UpdateState {
    RECT rect;
    bool erase;
};
bool TakeUpdateState(HWND hwnd, UpdateState* state);

// Told, on the thread that made the change, when a window is created, destroyed, moved or
// sized, shown or hidden, restacked or retitled, and when its top-level window's pixels
// changed (Damaged). Presenters and GDI listen.
enum class WindowChange { Created, Destroyed, Geometry, Visibility, ZOrder, Text, Damaged };
using WindowListener = std::function<void(HWND, WindowChange)>;
int AddWindowListener(WindowListener listener);
void RemoveWindowListener(int id);

// The window tree from `root` (the desktop for every top-level window), depth first, each
// window before its children, siblings top of the z-order first, hidden ones included.
// `visit` returns false to stop.
void WalkWindows(HWND root, const std::function<bool(HWND, int depth)>& visit);

// Called once, on the first thread of the process that waits for messages (in GetMessage
// or WaitMessage, or after a PeekMessage that found nothing): the automation layer starts
// a script there, once the program has reached its message loop. A later hook replaces
// one that has not run yet.
using FirstIdleHook = void (*)();
void SetFirstIdleHook(FirstIdleHook hook);

} // namespace vl::user

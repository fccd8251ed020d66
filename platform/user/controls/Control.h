// What the standard controls share: their class, painting and colours.
#pragma once

#include "user/user.h"

#include "gdi/gdi.h"

#include <string>

namespace vl::user::controls {

// Registers a standard control's class, there for every module; `extraSlots` pointer-sized
// window slots hold its state.
bool RegisterControlClass(LPCSTR name, WNDPROC proc, int extraSlots);

// Paints through `paint` for WM_PRINTCLIENT (the DC in wParam); true when `message` was
// one of the paint messages.
bool HandlePaint(HWND hwnd, UINT message, WPARAM wParam, void (*paint)(HWND, HDC));

// Asks the parent for the control's colours with `ctlColor` (a WM_CTLCOLOR message); a
// parent that gives no brush gets the button face and the window text.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlColor);

// Draws the control's text with its font into `rect`; a disabled control's text is grey.
void DrawControlText(HWND control, HDC dc, RECT* rect, UINT format);

// DefWindowProc's answer to a message that changes what the control shows, which is then
// repainted.
LRESULT DefaultThenRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The text of a window.
std::string TextOf(HWND hwnd);

} // namespace vl::user::controls

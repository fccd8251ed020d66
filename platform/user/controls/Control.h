// What the static control and the button share: their class, painting and text.
#pragma once

#include <functional>

#include "user/controls/ControlKit.h"

#include <string>

namespace vl::user::controls {

// Registers a standard control's class, there for every module; `extraSlots` pointer-sized
// window slots hold its state.
bool RegisterControlClass(LPCSTR name, WNDPROC proc, int extraSlots);

// Paints through `paint` for WM_PAINT (between BeginPaint and EndPaint) and WM_PRINTCLIENT
// (the DC in wParam); true when `message` was one of them.
bool HandlePaint(HWND hwnd, UINT message, WPARAM wParam, const std::function<void(HWND, HDC)>& paint);

// Draws the control's text with its font into `rect`; a disabled control's text is grey.
void DrawControlText(HWND control, HDC dc, RECT* rect, UINT format);

// DefWindowProc's answer to a message that changes what the control shows, which is then
// repainted.
LRESULT DefaultThenRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The text of a window.
std::string TextOf(HWND hwnd);

} // namespace vl::user::controls

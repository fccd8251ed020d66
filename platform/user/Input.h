// The single entry point for input: the X11 presenter and the automation layer give mouse
// and key events here, and each becomes a message in the input queue of the thread that
// owns the target window, as real input would.
#pragma once

#include "user/user.h"

#include <vector>

namespace vl::user {

// `message` is WM_MOUSEMOVE or a button's WM_xBUTTONDOWN / WM_xBUTTONUP at a screen point.
// The target is the capture window, else the window under the point; a second press
// within the double-click time and distance on a CS_DBLCLKS window becomes WM_xBUTTONDBLCLK.
// False when no window takes the event.
bool InjectMouse(UINT message, POINT screen);
// A key going down or up, to the focus window of the foreground window's thread (or that
// window itself when nothing has the focus). Alt held, or F10, makes it a system key.
bool InjectKey(UINT virtualKey, bool down);
// A character that has no key (typed text outside the key map), as WM_CHAR to the same target.
bool InjectChar(char character);

// Whether every thread that owns a window is waiting for messages: blocked in GetMessage
// or WaitMessage, or just after a PeekMessage that found nothing. A thread that only sends
// or posts (a worker, the script thread) does not count.
bool AllUiThreadsIdle();
std::vector<DWORD> UiThreads();

} // namespace vl::user

namespace vl::user {

// The key and Shift state that type `character` on the layout the layer assumes (US);
// false for a character no key gives (send it with InjectChar).
bool KeyForChar(char character, UINT* virtualKey, bool* shift);

} // namespace vl::user

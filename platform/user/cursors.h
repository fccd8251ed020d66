// The mouse pointer's shape: the window manager's stock cursors, the thread's current cursor,
// and WM_SETCURSOR, which the window under the pointer gets as the mouse moves over it (before
// each mouse message it takes) so that it can choose the cursor.
#pragma once

#include "gdi/gdi.h"
#include "kernel/types.h"

#define ERROR_INVALID_CURSOR_HANDLE 1402L

#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)

// A stock cursor (instance NULL, one of the IDC_ ids); NULL with ERROR_RESOURCE_NAME_NOT_FOUND
// for anything else, as the layer keeps no cursor resources.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// The calling thread's cursor; SetCursor returns the one before (NULL: no cursor shows), or
// NULL with ERROR_INVALID_CURSOR_HANDLE for a handle that is no cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

#define LoadCursor LoadCursorA

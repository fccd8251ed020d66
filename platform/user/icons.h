// Icons by name: the system's standard icons (instance NULL) and a module's icons.
#pragma once

#include "gdi/gditypes.h"
#include "kernel/types.h"

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// A shared icon, never to be destroyed: with instance NULL one of the system's IDI_ icons,
// else the module's icon resource at SM_CXICON pixels. An unknown name gives NULL with
// ERROR_RESOURCE_NAME_NOT_FOUND.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
#define LoadIcon LoadIconA

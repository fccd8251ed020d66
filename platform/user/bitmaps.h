// Pictures held in a module's resources.
#pragma once

#include "gdi/gdi.h"
#include "kernel/types.h"

// The bitmap resource `name` of `module` (a name or MAKEINTRESOURCE id) as a new bitmap the
// caller deletes; NULL with the loader's error when there is none, ERROR_INVALID_DATA when
// the resource is no bitmap.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);

// Bitmaps by name from a module's resources.
#pragma once

#include "gdi/gditypes.h"
#include "kernel/types.h"

// A new bitmap the caller deletes (DeleteObject); NULL with ERROR_RESOURCE_NAME_NOT_FOUND
// when the module has no such bitmap, ERROR_INVALID_DATA when its data is damaged.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
#define LoadBitmap LoadBitmapA

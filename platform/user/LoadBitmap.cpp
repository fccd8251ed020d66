/*
 * Loads a module's bitmap resource and builds a bitmap from its bytes, giving null when a step
 * fails, with ERROR_INVALID_DATA when the bytes make no bitmap.
 */
#include "user/bitmaps.h"

#include "gdi/Dib.h"
#include "kernel/errors.h"
#include "kernel/modules.h"

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name)
{
    HRSRC resource = FindResourceA(module, name, RT_BITMAP);
    HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    const BYTE* bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
    if (!bytes)
        return nullptr;
    HBITMAP bitmap = vl::gdi::BitmapFromDib(bytes, SizeofResource(module, resource));
    if (!bitmap)
        SetLastError(ERROR_INVALID_DATA);
    return bitmap;
}

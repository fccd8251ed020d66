/*
 * Makes a bitmap from a module's RT_BITMAP resource: the resource's bytes and size go to
 * BitmapFromDib, and the last error tells a resource not found from one that does not decode.
 */
#include "user/bitmaps.h"

#include "gdi/Dib.h"
#include "kernel/errors.h"
#include "kernel/modules.h"

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    HRSRC resource = FindResourceA(instance, name, RT_BITMAP);
    HGLOBAL data = resource ? LoadResource(instance, resource) : nullptr;
    const BYTE* bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
    if (!bytes) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HBITMAP bitmap = vl::gdi::BitmapFromDib(bytes, SizeofResource(instance, resource));
    if (!bitmap)
        SetLastError(ERROR_INVALID_DATA);
    return bitmap;
}

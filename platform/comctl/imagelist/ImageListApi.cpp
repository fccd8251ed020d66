// The image list calls: check the handles, then work on the list.
#include "ImageList.h"

#include "gdi/DrawingObjects.h"
#include "gdi/GdiObject.h"
#include "gdi/Icon.h"

using vl::comctl::ImageList;
using vl::gdi::ObjectTable;
using vl::gdi::ObjectType;

namespace {

std::shared_ptr<vl::gdi::Surface> BitmapSurface(HBITMAP bitmap)
{
    // A null result covers a handle that does not resolve to a bitmap. Otherwise the shared
    // pointer keeps the surface alive while the caller reads it.
    auto object = ObjectTable::ResolveAs<vl::gdi::Bitmap>(bitmap, ObjectType::Bitmap);
    return object ? object->SurfacePtr() : nullptr;
}

} // namespace

// Of the flags only ILC_MASK has an effect, and the initial and grow counts are ignored, because
// the list starts empty and grows with each image.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return vl::comctl::InsertImageList(std::make_unique<ImageList>(cx, cy, (flags & ILC_MASK) != 0));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    return vl::comctl::DestroyImageList(list) ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    ImageList* target = vl::comctl::ResolveImageList(list);
    auto colour = BitmapSurface(image);
    if (!target || !colour)
        return -1;
    // A mask handle that does not resolve fails the call; treating it as no mask would add the
    // images fully opaque.
    auto maskSurface = mask ? BitmapSurface(mask) : nullptr;
    if (mask && !maskSurface)
        return -1;
    // A mask is white where the image is transparent; no mask means every pixel shows.
    return target->AddStrip(*colour, [&](int x, int y) {
        // The mask may be smaller than the image, so it is bounds-checked and pixels beyond it
        // stay opaque. The alpha byte is stripped because opaque black, 0xFF000000, would
        // otherwise count as white.
        return maskSurface && x < maskSurface->Width() && y < maskSurface->Height() &&
               (maskSurface->At(x, y) & 0xFFFFFFu) != 0;
    });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
    ImageList* target = vl::comctl::ResolveImageList(list);
    auto colour = BitmapSurface(image);
    if (!target || !colour)
        return -1;
    const vl::gdi::Pixel clear = vl::gdi::ToPixel(maskColor);
    // Setting the alpha byte makes pixels match on colour alone: 0x00FF00FF is compared as
    // 0xFFFF00FF. AddStrip asks only about pixels inside the image, and only when the list was
    // created with ILC_MASK.
    return target->AddStrip(*colour, [&](int x, int y) { return (colour->At(x, y) | 0xFF000000u) == clear; });
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    ImageList* target = vl::comctl::ResolveImageList(list);
    auto source = ObjectTable::ResolveAs<vl::gdi::Icon>(icon, ObjectType::Icon);
    if (!target || !source)
        return -1;
    return target->Replace(index, source->Image(), source->Mask(), source->HasAlpha());
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    const ImageList* source = vl::comctl::ResolveImageList(list);
    return source ? source->Draw(index, dc, x, y, style) : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    const ImageList* source = vl::comctl::ResolveImageList(list);
    // A bad handle also gives 0, as an empty list does; only the bad handle sets
    // ERROR_INVALID_HANDLE.
    return source ? source->Count() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    const ImageList* source = vl::comctl::ResolveImageList(list);
    if (!source || !cx || !cy) {
        // A bad handle has already set its own error in ResolveImageList, which this must not
        // overwrite.
        if (source)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *cx = source->Width();
    *cy = source->Height();
    return TRUE;
}

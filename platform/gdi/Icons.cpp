// Drawing and destroying icons.
#include "Icon.h"

#include "Canvas.h"

namespace vl::gdi {

// The table's reference keeps the icon alive until DestroyIcon; the surfaces stay shared with
// their other holders.
HICON InsertIcon(std::shared_ptr<Surface> image, std::shared_ptr<Surface> mask, bool hasAlpha)
{
    return static_cast<HICON>(ObjectTable::Insert(std::make_shared<Icon>(std::move(image), std::move(mask), hasAlpha)));
}

} // namespace vl::gdi

using namespace vl::gdi;

namespace {

// Blends a source with straight, not premultiplied, alpha and makes the result opaque. One channel
// at 200 with alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255 = 150.
Pixel Over(Pixel src, Pixel dst)
{
    const unsigned a = src >> 24;
    Pixel out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a)) / 255) << shift;
    }
    return out;
}

} // namespace

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return FALSE;
    auto ic = ObjectTable::ResolveAs<Icon>(icon, ObjectType::Icon);
    if (!ic)
        return FALSE;
    // DI_NORMAL is DI_MASK and DI_IMAGE together, so one of the two bits is enough to pass.
    if ((flags & DI_NORMAL) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Surface& image = ic->Image();
    const Surface& mask = ic->Mask();
    if (width <= 0)
        width = image.Width();
    if (height <= 0)
        height = image.Height();
    Canvas canvas(*dc);
    Surface& target = canvas.Target();
    const POINT o = canvas.ToSurface(x, y);
    canvas.ForEachPixel({o.x, o.y, o.x + width, o.y + height}, [&](int px, int py) {
        // Nearest-pixel scaling, measured from the icon's corner: a 32-wide image drawn 16 wide
        // takes column 5 * 32 / 16 = 10 at offset 5. The same indices read the mask, which is why
        // both must have one size.
        const int ix = (px - o.x) * image.Width() / width;
        const int iy = (py - o.y) * image.Height() / height;
        const Pixel img = image.At(ix, iy);
        Pixel d = target.At(px, py);
        if (ic->HasAlpha() && (flags & DI_NORMAL) == DI_NORMAL) {
            d = Over(img, d);
        } else {
            // White mask pixels keep the target and black ones clear it. The XOR has to follow, so
            // that the image colour lands on cleared pixels.
            if (flags & DI_MASK)
                d &= mask.At(ix, iy);
            if (flags & DI_IMAGE)
                d = (flags & DI_MASK) ? d ^ (img & 0xFFFFFF) : img;
        }
        target.Store(px, py, d);
    });
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL DestroyIcon(HICON icon)
{
    // Delete accepts handles of other types too, so this check keeps a pen or a DC from being
    // deleted here.
    if (!ObjectTable::ResolveAs<Icon>(icon, ObjectType::Icon))
        return FALSE;
    return ObjectTable::Delete(icon) ? TRUE : FALSE;
}

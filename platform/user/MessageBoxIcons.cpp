// The four message-box icons, drawn once at run time with the layer's own GDI.
#include "user/MessageBoxIcons.h"

#include "gdi/Icon.h"
#include "gdi/gdi.h"

#include <mutex>

namespace vl::user {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The icon's outline filled with `fill`: a warning triangle, or a disc for the others.
void Outline(HDC dc, UINT icon, int size, COLORREF fill, COLORREF edge)
{
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    if (icon == MB_ICONEXCLAMATION) {
        HPEN fillPen = CreatePen(PS_SOLID, 1, fill);
        SelectObject(dc, fillPen);
        for (int y = 2; y < size - 2; ++y) {
            const int half = (y - 2) * (size / 2 - 1) / (size - 4);
            MoveToEx(dc, size / 2 - half, y, nullptr);
            LineTo(dc, size / 2 + half + 1, y);
        }
        SelectObject(dc, pen);
        const POINT edges[] = {{size / 2, 1}, {1, size - 2}, {size - 2, size - 2}, {size / 2, 1}};
        Polyline(dc, edges, 4);
        SelectObject(dc, oldPen);
        DeleteObject(fillPen);
    } else {
        Ellipse(dc, 1, 1, size - 1, size - 1);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The sign inside the outline: a white cross, or a blue or black letter.
void Sign(HDC dc, UINT icon, int size)
{
    if (icon == MB_ICONHAND) {
        HPEN pen = CreatePen(PS_SOLID, size / 8, kWhite);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, size / 3, size / 3, nullptr);
        LineTo(dc, size - size / 3, size - size / 3);
        MoveToEx(dc, size - size / 3, size / 3, nullptr);
        LineTo(dc, size / 3, size - size / 3);
        SelectObject(dc, old);
        DeleteObject(pen);
        return;
    }
    const char* letter = icon == MB_ICONQUESTION ? "?" : icon == MB_ICONEXCLAMATION ? "!" : "i";
    HFONT font = CreateFontA(-(size * 3 / 4), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                             "Times New Roman");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, icon == MB_ICONEXCLAMATION ? kBlack : RGB(0, 0, 255));
    RECT r{0, icon == MB_ICONEXCLAMATION ? size / 8 : 0, size, size};
    DrawTextA(dc, letter, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

COLORREF FillOf(UINT icon)
{
    switch (icon) {
    case MB_ICONHAND: return RGB(255, 0, 0);
    case MB_ICONEXCLAMATION: return RGB(255, 255, 0);
    default: return kWhite;
    }
}

HICON PaintIcon(UINT icon)
{
    const int size = GetSystemMetrics(SM_CXICON);
    HBITMAP image = CreateBitmap(size, size, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // The mask is white where the screen shows through and black under the shape; the
    // image is black where the mask is white, so drawing leaves the background as it is.
    HGDIOBJ old = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, size, size, WHITENESS);
    Outline(dc, icon, size, kBlack, kBlack);
    SelectObject(dc, image);
    PatBlt(dc, 0, 0, size, size, BLACKNESS);
    Outline(dc, icon, size, FillOf(icon), kBlack);
    Sign(dc, icon, size);
    SelectObject(dc, old);
    DeleteDC(dc);

    using vl::gdi::Bitmap;
    using vl::gdi::ObjectTable;
    using vl::gdi::ObjectType;
    const auto imageBits = ObjectTable::ResolveAs<Bitmap>(image, ObjectType::Bitmap);
    const auto maskBits = ObjectTable::ResolveAs<Bitmap>(mask, ObjectType::Bitmap);
    HICON result = imageBits && maskBits ? vl::gdi::InsertIcon(imageBits->SurfacePtr(), maskBits->SurfacePtr(), false)
                                         : nullptr;
    DeleteObject(image);
    DeleteObject(mask);
    return result;
}

} // namespace

HICON MessageBoxIcon(UINT icon)
{
    // Made on first use and kept for the life of the process; call_once guards the making.
    static std::once_flag once;
    static HICON icons[4];
    std::call_once(once, [] {
        for (UINT i = 0; i < 4; ++i)
            icons[i] = PaintIcon(MB_ICONHAND * (i + 1));
    });
    const UINT index = icon / MB_ICONHAND;
    return index >= 1 && index <= 4 ? icons[index - 1] : nullptr;
}

} // namespace vl::user

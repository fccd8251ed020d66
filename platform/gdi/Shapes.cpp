// Rectangles and ellipses, filled with the brush and outlined with the pen, and the
// rectangle functions that take a brush of their own.
#include "Canvas.h"

#include <algorithm>
#include <array>

using namespace vl::gdi;

namespace {

// Lets callers give the two corners in any order.
RECT Normalized(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The frame of `r` as four disjoint bands, however thin `r` is.
std::array<RECT, 4> FrameBands(const RECT& r, int thickness = 1)
{
    // Each edge is held within the one before it, so thin rectangles give empty bands instead of
    // overlapping ones. For {0,0,5,1}, top is 1 and bottom is max(1, 0) = 1: the first band covers
    // everything and the other three are empty. Inverting callers depend on this, as a pixel met
    // twice would change back.
    const LONG top = std::min(r.bottom, r.top + thickness);
    const LONG bottom = std::max(top, r.bottom - thickness);
    const LONG left = std::min(r.right, r.left + thickness);
    const LONG right = std::max(left, r.right - thickness);
    return {RECT{r.left, r.top, r.right, top}, RECT{r.left, bottom, r.right, r.bottom},
            RECT{r.left, top, left, bottom}, RECT{right, top, r.right, bottom}};
}

// A brush handle, or a system colour index plus one as window classes give them.
std::shared_ptr<Brush> ResolveBrush(HBRUSH brush)
{
    const auto value = reinterpret_cast<uintptr_t>(brush);
    // Handle value 6 means index 5, COLOR_WINDOW. Real brush handles must lie above this small
    // range, or they would be taken for colours.
    if (value >= 1 && value <= COLOR_INFOBK + 1)
        brush = GetSysColorBrush(static_cast<int>(value - 1));
    return ObjectTable::ResolveAs<Brush>(brush, ObjectType::Brush);
}

// Resolves the DC and lends `draw` a canvas for the length of the call. The result tells whether
// the DC was valid, not whether any pixel changed.
template <typename F>
BOOL Paint(HDC hdc, F draw)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return FALSE;
    Canvas canvas(*dc);
    draw(canvas);
    return TRUE;
}

// Like Paint, but checks the rectangle first and hands `draw` its surface coordinates, so callers
// must not convert it again.
template <typename F>
BOOL PaintRect(HDC hdc, const RECT* rect, F draw)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Paint(hdc, [&](Canvas& canvas) { draw(canvas, canvas.ToSurface(*rect)); });
}

// Inside of an ellipse inscribed in `box`, sampled at pixel centres.
bool InEllipse(const RECT& box, double x, double y)
{
    // In a 4x4 box both half axes are 2. Pixel (0,0) gives -0.75 for nx and ny, a sum of 1.125,
    // and is outside; pixel (1,0) gives 0.0625 + 0.5625 = 0.625 and is inside. A box without width
    // or height contains nothing, which also avoids a division by zero.
    const double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
    if (a <= 0 || b <= 0)
        return false;
    const double nx = (x + 0.5 - (box.left + a)) / a, ny = (y + 0.5 - (box.top + b)) / b;
    return nx * nx + ny * ny <= 1.0;
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return Paint(hdc, [&](Canvas& canvas) {
        const DcState& s = canvas.State();
        const Pen& pen = *s.pen.As<Pen>();
        const RECT r = Normalized(left, top, right, bottom);
        if (pen.IsNull()) {
            // Without an outline the platform fills one pixel less to the right and bottom.
            canvas.FillBrush(canvas.ToSurface({r.left, r.top, r.right - 1, r.bottom - 1}), *s.brush.As<Brush>(), s.rop2);
            return;
        }
        const int w = pen.Width();
        // A wide pen straddles the edge: width 3 reaches 1 pixel outside, and so does width 4,
        // since 3 / 2 rounds down. PS_INSIDEFRAME keeps the whole outline within the rectangle.
        const int grow = pen.Style() == PS_INSIDEFRAME ? 0 : (w - 1) / 2;
        const RECT outer = canvas.ToSurface({r.left - grow, r.top - grow, r.right + grow, r.bottom + grow});
        // The fill leaves out the outline's pixels. With a rop2 that mixes in the old pixel,
        // painting them twice would give a different result.
        canvas.FillBrush({outer.left + w, outer.top + w, outer.right - w, outer.bottom - w}, *s.brush.As<Brush>(), s.rop2);
        if (w == 1) {
            // The right and bottom edges are exclusive, hence the - 1; the first corner is
            // repeated to close the outline. These points are logical, unlike the bands below,
            // which come from the converted `outer`.
            const POINT corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                                     {r.left, r.bottom - 1}, {r.left, r.top}};
            DrawPolyline(canvas, corners, 5);
            return;
        }
        for (const RECT& band : FrameBands(outer, w))
            canvas.FillSolid(band, ToPixel(pen.Log().lopnColor), s.rop2);
    });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return Paint(hdc, [&](Canvas& canvas) {
        const DcState& s = canvas.State();
        const Pen& pen = *s.pen.As<Pen>();
        const Brush& brush = *s.brush.As<Brush>();
        const RECT box = canvas.ToSurface(Normalized(left, top, right, bottom));
        const int w = pen.IsNull() ? 0 : pen.Width();
        // The outline is whatever lies inside `box` but outside this smaller ellipse. When the pen
        // is too wide for the box, `inner` has no size, InEllipse is false throughout and the
        // whole ellipse takes the pen colour. A null pen has w 0 and leaves everything to the
        // brush.
        const RECT inner{box.left + w, box.top + w, box.right - w, box.bottom - w};
        const Pixel penColor = ToPixel(pen.Log().lopnColor);
        const PaintColors colors = canvas.Colors();
        canvas.ForEachPixel(box, [&](int x, int y) {
            if (!InEllipse(box, x, y))
                return;
            if (w > 0 && !InEllipse(inner, x, y)) {
                canvas.Plot(x, y, penColor, s.rop2);
            } else {
                // The brush is looked up by device position, so a pattern does not shift with the
                // box. Where it gives no colour, the pixel stays as it was.
                const POINT d = canvas.ToDevice(x, y);
                if (auto c = brush.ColorAt(d.x, d.y, colors))
                    canvas.Plot(x, y, *c, s.rop2);
            }
        });
    });
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    auto b = ResolveBrush(brush);
    if (!b)
        return FALSE;
    // The DC's own rop2 is not used here; the brush replaces what was there.
    return PaintRect(hdc, rect, [&](Canvas& canvas, const RECT& r) { canvas.FillBrush(r, *b, R2_COPYPEN); });
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    auto b = ResolveBrush(brush);
    if (!b)
        return FALSE;
    // The frame is one pixel thick and lies inside the rectangle. It is painted with the brush;
    // the DC's pen plays no part.
    return PaintRect(hdc, rect, [&](Canvas& canvas, const RECT& r) {
        if (IsEmpty(r))
            return;
        for (const RECT& band : FrameBands(r))
            canvas.FillBrush(band, *b, R2_COPYPEN);
    });
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    // R2_NOT looks at the destination alone, so the colour 0 has no effect, and a second call
    // restores the pixels.
    return PaintRect(hdc, rect, [](Canvas& canvas, const RECT& r) { canvas.FillSolid(r, 0, R2_NOT); });
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    // Every other pixel of the frame, inverted: drawing it twice takes it away again.
    return PaintRect(hdc, rect, [](Canvas& canvas, const RECT& r) {
        if (IsEmpty(r))
            return;
        for (const RECT& band : FrameBands(r))
            canvas.ForEachPixel(band, [&](int x, int y) {
                const POINT d = canvas.ToDevice(x, y);
                // The parity comes from device coordinates, not from the rectangle's corner: (3,3)
                // sums to 6 and is inverted, (2,3) sums to 5 and is skipped. A repeat call with
                // the same rectangle thus meets the same pixels.
                if (((d.x + d.y) & 1) == 0)
                    canvas.Target().Store(x, y, ApplyRop2(R2_NOT, 0, canvas.Target().At(x, y)));
            });
    });
}

// Lines: the current position, LineTo and Polyline with the pen's style and width.
#include "Canvas.h"

#include <cstdlib>

using namespace vl::gdi;

namespace {

// On and off runs of the styled cosmetic pens, in pixels.
struct DashPattern {
    // Even entries are on and odd ones off. The count is even, so a pattern ends with a gap before
    // it repeats.
    int runs[6];
    int count;
};

// Styles without a pattern, PS_SOLID among them, give nullptr, which DrawLine takes as an unbroken
// line.
const DashPattern* PatternFor(int style)
{
    static const DashPattern kDash{{18, 6}, 2};
    static const DashPattern kDot{{3, 3}, 2};
    static const DashPattern kDashDot{{9, 6, 3, 6}, 4};
    static const DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style) {
    case PS_DASH: return &kDash;
    case PS_DOT: return &kDot;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
    }
}

// Wraps the step into one period, then walks the runs until it falls inside one. For PS_DASHDOT,
// step 40 wraps to 16; less 9 and 6 that leaves 1, inside the third run, so the pixel is on.
bool DashOn(const DashPattern& p, int step)
{
    int total = 0;
    for (int i = 0; i < p.count; ++i)
        total += p.runs[i];
    int at = step % total;
    for (int i = 0; i < p.count; ++i) {
        if (at < p.runs[i])
            return i % 2 == 0;
        at -= p.runs[i];
    }
    return true;
}

// From one logical point to another, the end point left out, as the platform draws.
void DrawLine(Canvas& canvas, POINT from, POINT to)
{
    const Pen& pen = *canvas.State().pen.As<Pen>();
    if (pen.IsNull())
        return;
    const int rop2 = canvas.State().rop2;
    const Pixel color = ToPixel(pen.Log().lopnColor);
    const Pixel gap = ToPixel(canvas.State().background);
    const bool opaqueGaps = canvas.State().bkMode == OPAQUE;
    const int width = pen.Width();
    // Only pens one pixel wide are dashed; wider ones draw unbroken whatever their style.
    const DashPattern* dashes = width == 1 ? PatternFor(pen.Style()) : nullptr;

    POINT p = canvas.ToSurface(from.x, from.y);
    const POINT end = canvas.ToSurface(to.x, to.y);
    // Bresenham's algorithm for all directions, with dy kept negative. From (0,0) to (4,2) it
    // visits (0,0), (1,1), (2,1) and (3,2), then stops at the end point without drawing it. Equal
    // end points draw nothing.
    const int dx = std::abs(end.x - p.x), sx = p.x < end.x ? 1 : -1;
    const int dy = -std::abs(end.y - p.y), sy = p.y < end.y ? 1 : -1;
    int err = dx + dy;
    for (int step = 0; p.x != end.x || p.y != end.y; ++step) {
        if (width > 1) {
            // A square of exactly width pixels a side, its right and bottom edges exclusive. Width
            // 3 covers p-1 to p+1; an even width has its extra pixel to the right and below, so 4
            // covers p-1 to p+2.
            const RECT square{p.x - (width - 1) / 2, p.y - (width - 1) / 2, p.x + width / 2 + 1, p.y + width / 2 + 1};
            canvas.FillSolid(square, color, rop2);
        } else if (!dashes || DashOn(*dashes, step)) {
            canvas.Plot(p.x, p.y, color, rop2);
        } else if (opaqueGaps) {
            // In OPAQUE mode the gaps take the background colour through the same raster
            // operation; otherwise they are left untouched.
            canvas.Plot(p.x, p.y, gap, rop2);
        }
        // Both tests must use the error from before this step, so it is doubled once; a diagonal
        // step passes both.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

} // namespace

namespace vl::gdi {

void DrawPolyline(Canvas& canvas, const POINT* points, int count)
{
    // Each segment's missing end point is drawn as the start of the next, so joints are plotted
    // once by thin pens and only the last point stays out. The dash pattern restarts at each
    // segment.
    for (int i = 1; i < count; ++i)
        DrawLine(canvas, points[i - 1], points[i]);
}

} // namespace vl::gdi

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return FALSE;
    // The old position has to be handed out before it is overwritten.
    if (previous)
        *previous = dc->State().position;
    dc->State().position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return FALSE;
    Canvas canvas(*dc);
    DrawLine(canvas, dc->State().position, {x, y});
    // The position moves even when a null pen drew nothing, so the next LineTo starts here.
    dc->State().position = {x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return FALSE;
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The current position is neither read nor changed, unlike in LineTo.
    Canvas canvas(*dc);
    DrawPolyline(canvas, points, count);
    return TRUE;
}

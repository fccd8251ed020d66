// Three-dimensional edges in the classic colours.
#include "Canvas.h"

using namespace vl::gdi;

namespace {

// ColorsOf sets both colours or neither, so DrawRing need only test the top-left one for an absent
// ring.
struct EdgeColors {
    int topLeft = -1;  // system colour indexes; -1 draws nothing
    int bottomRight = -1;
};

// The colours of one ring of an edge, by the ring's bits and the flags.
struct Ring {
    // `bits` covers the ring's raised and sunken flags and `raisedBit` is the raised one alone; a
    // ring with both flags set is drawn raised.
    UINT bits;
    UINT raisedBit;
    int raisedTopLeft, raisedSoftTopLeft, raisedBottomRight;
    int sunkenTopLeft, sunkenSoftTopLeft, sunkenBottomRight;
    int mono, flat;
};

constexpr Ring kOuter{BDR_OUTER, BDR_RAISEDOUTER,
                      COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW,
                      COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT,
                      COLOR_WINDOWFRAME, COLOR_BTNSHADOW};
// BF_SOFT swaps the top-left colours between the two rings, so the soft entries here mirror the
// normal ones of kOuter. Keep the tables in step.
constexpr Ring kInner{BDR_INNER, BDR_RAISEDINNER,
                      COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_BTNSHADOW,
                      COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_3DLIGHT,
                      COLOR_WINDOW, COLOR_BTNFACE};

EdgeColors ColorsOf(const Ring& ring, UINT edge, UINT flags)
{
    if (!(edge & ring.bits))
        return {};
    // Mono takes precedence over flat, and flat over soft; the first two use a single colour for
    // all the sides.
    if (flags & BF_MONO)
        return {ring.mono, ring.mono};
    if (flags & BF_FLAT)
        return {ring.flat, ring.flat};
    const bool soft = (flags & BF_SOFT) != 0;
    if (edge & ring.raisedBit)
        return {soft ? ring.raisedSoftTopLeft : ring.raisedTopLeft, ring.raisedBottomRight};
    return {soft ? ring.sunkenSoftTopLeft : ring.sunkenTopLeft, ring.sunkenBottomRight};
}

// One ring of the edge; the bottom-right colour owns the two corners it shares with
// the top-left one. `r` shrinks by the sides drawn.
void DrawRing(Canvas& canvas, RECT& r, EdgeColors colors, UINT flags)
{
    if (colors.topLeft < 0 || IsEmpty(r))
        return;
    const Pixel tl = ToPixel(GetSysColor(colors.topLeft));
    const Pixel br = ToPixel(GetSysColor(colors.bottomRight));
    // Taken before `r` shrinks, so the four sides lie on the ring's outer pixels. The bottom and
    // right must be filled last to win the shared corners.
    const RECT s = canvas.ToSurface(r);
    if (flags & BF_TOP)
        canvas.FillSolid({s.left, s.top, s.right, s.top + 1}, tl, R2_COPYPEN);
    if (flags & BF_LEFT)
        canvas.FillSolid({s.left, s.top, s.left + 1, s.bottom}, tl, R2_COPYPEN);
    if (flags & BF_BOTTOM)
        canvas.FillSolid({s.left, s.bottom - 1, s.right, s.bottom}, br, R2_COPYPEN);
    if (flags & BF_RIGHT)
        canvas.FillSolid({s.right - 1, s.top, s.right, s.bottom}, br, R2_COPYPEN);
    // Sides not asked for keep their place: with BF_BOTTOM alone, (0, 0, 10, 10) becomes (0, 0,
    // 10, 9).
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_BOTTOM) --r.bottom;
    if (flags & BF_RIGHT) --r.right;
}

} // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return FALSE;
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Canvas canvas(*dc);
    RECT inside = *rect;
    // The outer ring goes first because it shrinks `inside` to where the inner one belongs. If the
    // edge has no outer ring, the inner one takes the rectangle's own border.
    DrawRing(canvas, inside, ColorsOf(kOuter, edge, flags), flags);
    DrawRing(canvas, inside, ColorsOf(kInner, edge, flags), flags);
    if ((flags & BF_MIDDLE) && !IsEmpty(inside))
        canvas.FillSolid(canvas.ToSurface(inside), ToPixel(GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE)),
                         R2_COPYPEN);
    // The caller's rectangle changes only on request, to what is left inside the rings; two full
    // rings take 2 pixels off each side.
    if (flags & BF_ADJUST)
        *rect = inside;
    return TRUE;
}

// Three-dimensional edges in the classic colours.
#include "Canvas.h"

using namespace vl::gdi;

namespace {

struct EdgeColors {
    int topLeft = -1;  // system colour indexes; -1 draws nothing
    int bottomRight = -1;
};

EdgeColors OuterColors(UINT edge, UINT flags)
{
    if (!(edge & BDR_OUTER))
        return {};
    if (flags & BF_MONO)
        return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT)
        return {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    const bool soft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDOUTER)
        return {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

EdgeColors InnerColors(UINT edge, UINT flags)
{
    if (!(edge & BDR_INNER))
        return {};
    if (flags & BF_MONO)
        return {COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT)
        return {COLOR_BTNFACE, COLOR_BTNFACE};
    const bool soft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDINNER)
        return {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// One ring of the edge; the bottom-right colour owns the two corners it shares with
// the top-left one. `r` shrinks by the sides drawn.
void DrawRing(Canvas& canvas, RECT& r, EdgeColors colors, UINT flags)
{
    if (colors.topLeft < 0 || IsEmpty(r))
        return;
    const Pixel tl = ToPixel(GetSysColor(colors.topLeft));
    const Pixel br = ToPixel(GetSysColor(colors.bottomRight));
    const RECT s = canvas.ToSurface(r);
    if (flags & BF_TOP)
        canvas.FillSolid({s.left, s.top, s.right, s.top + 1}, tl, R2_COPYPEN);
    if (flags & BF_LEFT)
        canvas.FillSolid({s.left, s.top, s.left + 1, s.bottom}, tl, R2_COPYPEN);
    if (flags & BF_BOTTOM)
        canvas.FillSolid({s.left, s.bottom - 1, s.right, s.bottom}, br, R2_COPYPEN);
    if (flags & BF_RIGHT)
        canvas.FillSolid({s.right - 1, s.top, s.right, s.bottom}, br, R2_COPYPEN);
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
    DrawRing(canvas, inside, OuterColors(edge, flags), flags);
    DrawRing(canvas, inside, InnerColors(edge, flags), flags);
    if ((flags & BF_MIDDLE) && !IsEmpty(inside))
        canvas.FillSolid(canvas.ToSurface(inside), ToPixel(GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE)),
                         R2_COPYPEN);
    if (flags & BF_ADJUST)
        *rect = inside;
    return TRUE;
}

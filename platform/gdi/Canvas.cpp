/*
 * Combines colours by raster operation and writes them to a DC's surface within its clipping. A
 * canvas takes the surface, the clip region and the logical offset once, when it is built, so it
 * suits a single drawing call and misses later changes to them; text and background colours are
 * read when asked for. Its painting methods expect surface coordinates. Single pixels are tested
 * against the clip one by one, while fills walk the clip's rectangles.
 */
#include "Canvas.h"

namespace vl::gdi {

// Each bit of the table switches on one combination of pen and destination bits. R2_COPYPEN is 13,
// so t = 12 = 8 + 4, and (p & d) | (p & ~d) is just p. `rop2` must lie in 1..16. The top byte of
// the result is set to 0xFF.
Pixel ApplyRop2(int rop2, Pixel pen, Pixel dst)
{
    // R2 codes are one more than the truth table over (pen, destination).
    const unsigned t = static_cast<unsigned>(rop2 - 1);
    const Pixel p = pen & 0xFFFFFF;
    const Pixel d = dst & 0xFFFFFF;
    Pixel r = 0;
    if (t & 8) r |= p & d;
    if (t & 4) r |= p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 1) r |= ~p & ~d;
    return (r & 0xFFFFFF) | 0xFF000000u;
}

// Bit i of the table stands for one combination of inputs: 4 for pattern, 2 for source, 1 for
// destination. Table 0xCC has bits 2, 3, 6 and 7, which together cover each case where the source
// bit is set, so the result is the source.
Pixel ApplyRop3(BYTE table, Pixel pattern, Pixel source, Pixel dst)
{
    Pixel r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(table & (1 << i)))
            continue;
        const Pixel p = (i & 4) ? pattern : ~pattern;
        const Pixel s = (i & 2) ? source : ~source;
        const Pixel d = (i & 1) ? dst : ~dst;
        r |= p & s & d;
    }
    return (r & 0xFFFFFF) | 0xFF000000u;
}

Canvas::Canvas(DeviceContext& dc)
    : m_dc(dc), m_surface(dc.SurfacePtr()), m_clip(dc.DrawableRegion()),
      m_offset{dc.Origin().x + dc.State().viewportOrg.x, dc.Origin().y + dc.State().viewportOrg.y}
{
}

PaintColors Canvas::Colors() const
{
    const DcState& s = m_dc.State();
    return {s.text, s.background, s.bkMode == OPAQUE};
}

void Canvas::Plot(int sx, int sy, Pixel color, int rop2)
{
    if (!Visible(sx, sy))
        return;
    const Pixel out = rop2 == R2_COPYPEN ? color : ApplyRop2(rop2, color, m_surface->At(sx, sy));
    m_surface->Store(sx, sy, out);
}

// Mixes each colour byte by coverage / 255, so 255 gives `color` itself. From 100 towards 200 at
// coverage 128 the step is 100 * 128 / 255 = 50, giving 150. Coverage above 255 would overshoot a
// byte and spill into its neighbour.
void Canvas::Blend(int sx, int sy, Pixel color, int coverage)
{
    if (coverage <= 0 || !Visible(sx, sy))
        return;
    const Pixel d = m_surface->At(sx, sy);
    Pixel out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int dc = static_cast<int>((d >> shift) & 0xFF);
        const int cc = static_cast<int>((color >> shift) & 0xFF);
        out |= static_cast<Pixel>(dc + (cc - dc) * coverage / 255) << shift;
    }
    m_surface->Store(sx, sy, out);
}

void Canvas::FillSolid(const RECT& surfaceRect, Pixel color, int rop2)
{
    ForEachPixel(surfaceRect, [&](int x, int y) {
        const Pixel out = rop2 == R2_COPYPEN ? color : ApplyRop2(rop2, color, m_surface->At(x, y));
        m_surface->Store(x, y, out);
    });
}

void Canvas::FillBrush(const RECT& surfaceRect, const Brush& brush, int rop2)
{
    if (brush.IsNull())
        return;
    const PaintColors colors = Colors();
    ForEachPixel(surfaceRect, [&](int x, int y) {
        // Patterns are aligned to the DC's origin, not the surface's, so the brush is asked with
        // device coordinates.
        const POINT d = ToDevice(x, y);
        if (auto c = brush.ColorAt(d.x, d.y, colors))
            m_surface->Store(x, y, rop2 == R2_COPYPEN ? *c : ApplyRop2(rop2, *c, m_surface->At(x, y)));
    });
}

} // namespace vl::gdi

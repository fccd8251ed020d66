// The pixels one drawing call may touch: a DC's surface seen through its clipping, with
// logical coordinates turned into surface ones. Every drawing function paints through it.
#pragma once

#include "DeviceContext.h"

#include <memory>

namespace vl::gdi {

// A binary raster operation (R2_*) on two colours.
Pixel ApplyRop2(int rop2, Pixel pen, Pixel dst);
// A ternary raster operation's truth table (the high byte of its code) on pattern,
// source and destination colours.
Pixel ApplyRop3(BYTE table, Pixel pattern, Pixel source, Pixel dst);

class Canvas {
public:
    explicit Canvas(DeviceContext& dc);

    DeviceContext& DC() { return m_dc; }
    const DcState& State() const { return m_dc.State(); }
    Surface& Target() { return *m_surface; }
    const Region& Clip() const { return m_clip; }
    PaintColors Colors() const;

    // Logical to surface coordinates.
    POINT ToSurface(int x, int y) const { return {x + m_offset.x, y + m_offset.y}; }
    RECT ToSurface(const RECT& r) const { return Offset(r, m_offset.x, m_offset.y); }
    // Surface to device coordinates, where brush patterns are aligned.
    POINT ToDevice(int sx, int sy) const { return {sx - m_dc.Origin().x, sy - m_dc.Origin().y}; }

    // Narrows this call's clipping to `surfaceRect`.
    void RestrictTo(const RECT& surfaceRect) { m_clip.Intersect(surfaceRect); }
    bool Visible(int sx, int sy) const { return m_clip.Contains(sx, sy); }
    void Plot(int sx, int sy, Pixel color, int rop2);
    void Blend(int sx, int sy, Pixel color, int coverage);
    void FillSolid(const RECT& surfaceRect, Pixel color, int rop2);
    void FillBrush(const RECT& surfaceRect, const Brush& brush, int rop2);

    // Calls f(x, y) for each visible pixel of `surfaceRect`.
    template <typename F>
    void ForEachPixel(const RECT& surfaceRect, F f)
    {
        for (const RECT& c : m_clip.Rects()) {
            const RECT r = Intersection(c, surfaceRect);
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x)
                    f(x, y);
        }
    }

private:
    DeviceContext& m_dc;
    std::shared_ptr<Surface> m_surface;
    Region m_clip;
    POINT m_offset;
};

// Lines between successive logical points with the DC's pen, each end point left out.
void DrawPolyline(Canvas& canvas, const POINT* points, int count);

} // namespace vl::gdi

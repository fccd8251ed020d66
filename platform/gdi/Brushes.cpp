// Pens, brushes and their creation functions.
#include "DrawingObjects.h"

#include <memory>

namespace vl::gdi {

namespace {

// Rows of the 8x8 hatch patterns, most significant bit leftmost.
constexpr BYTE kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// C++ gives `%` the sign of its left operand, so a negative coordinate needs lifting back into
// range: Wrap(-3, 8) starts from -3 and returns 5. The pattern thus repeats without a break across
// zero. `n` must be positive.
int Wrap(int v, int n)
{
    const int m = v % n;
    return m < 0 ? m + n : m;
}

HBRUSH InsertBrush(const LOGBRUSH& log, std::shared_ptr<const Surface> pattern = nullptr)
{
    return static_cast<HBRUSH>(ObjectTable::Insert(std::make_shared<Brush>(log, std::move(pattern))));
}

} // namespace

// An empty result means the pixel stays as it is. The tile is anchored at (0, 0) of the
// coordinates passed in, so separate fills given the same coordinate system join up without a
// seam.
std::optional<Pixel> Brush::ColorAt(int x, int y, const PaintColors& dc) const
{
    switch (m_log.lbStyle) {
    case BS_SOLID:
        return ToPixel(m_log.lbColor);
    case BS_HATCHED: {
        // The remainder keeps the index inside the six rows of the table whatever lbHatch holds.
        const BYTE row = kHatches[m_log.lbHatch % 6][Wrap(y, 8)];
        // The leftmost pixel is the top bit, so x = 3 tests 0x80 >> 3 = 0x10.
        if (row & (0x80 >> Wrap(x, 8)))
            return ToPixel(m_log.lbColor);
        // Gaps between the hatch lines are painted only in opaque mode; otherwise what lies
        // beneath shows through.
        if (dc.opaque)
            return ToPixel(dc.background);
        return std::nullopt;
    }
    case BS_PATTERN: {
        const Surface& p = *m_pattern;
        const Pixel px = p.At(Wrap(x, p.Width()), Wrap(y, p.Height()));
        if (!p.IsMonochrome())
            return px;
        // The colours come from the DC at painting time, so one monochrome brush looks different
        // in DCs with other text and background colours. The mask leaves the top byte out of the
        // test for black.
        return ToPixel((px & 0xFFFFFF) ? dc.background : dc.text);
    }
    default:
        return std::nullopt;
    }
}

} // namespace vl::gdi

using namespace vl::gdi;

HPEN CreatePen(int style, int width, COLORREF color)
{
    // A LOGPEN keeps its width in the x of a POINT; y is unused and set to 0. The style is checked
    // in CreatePenIndirect.
    const LOGPEN log{static_cast<UINT>(style), {width, 0}, color};
    return CreatePenIndirect(&log);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    // Only the style bits are compared, so flags outside PS_STYLE_MASK don't cause a refusal.
    if (!pen || (pen->lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HPEN>(ObjectTable::Insert(std::make_shared<Pen>(*pen)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return InsertBrush({BS_SOLID, color, 0});
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return InsertBrush({BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)});
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto b = ObjectTable::ResolveAs<Bitmap>(bitmap, ObjectType::Bitmap);
    if (!b)
        return nullptr;
    // ColorAt wraps coordinates by the pattern's width and height, and a size of zero would make
    // it divide by zero.
    if (b->SurfacePtr()->Width() == 0 || b->SurfacePtr()->Height() == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The brush keeps a copy, so the bitmap may be deleted or drawn on afterwards.
    return InsertBrush({BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)},
                       std::make_shared<const Surface>(*b->SurfacePtr()));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        // Colour and hatch are dropped, since ColorAt gives no colour for this style and
        // Canvas::FillBrush returns early on a null brush.
        return InsertBrush({BS_NULL, 0, 0});
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // For this style lbHatch carries the bitmap's handle instead of a hatch number.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

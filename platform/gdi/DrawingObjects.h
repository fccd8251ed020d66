// The plain drawing objects: pens, brushes, bitmaps and regions.
#pragma once

#include "GdiObject.h"
#include "Region.h"
#include "Surface.h"

#include <memory>
#include <optional>

namespace vl::gdi {

class Pen : public GdiObject {
public:
    explicit Pen(const LOGPEN& log) : GdiObject(ObjectType::Pen), m_log(log) {}
    const LOGPEN& Log() const { return m_log; }
    int Style() const { return static_cast<int>(m_log.lopnStyle & PS_STYLE_MASK); }
    int Width() const { return m_log.lopnWidth.x < 1 ? 1 : m_log.lopnWidth.x; }
    bool IsNull() const { return Style() == PS_NULL; }

private:
    LOGPEN m_log;
};

// What a brush needs of the DC it paints through.
struct PaintColors {
    COLORREF text;
    COLORREF background;
    bool opaque;
};

class Brush : public GdiObject {
public:
    explicit Brush(const LOGBRUSH& log, std::shared_ptr<const Surface> pattern = nullptr)
        : GdiObject(ObjectType::Brush), m_log(log), m_pattern(std::move(pattern)) {}
    const LOGBRUSH& Log() const { return m_log; }
    bool IsNull() const { return m_log.lbStyle == BS_NULL; }
    // The brush's colour at device point (x, y); none where it leaves the pixel alone.
    std::optional<Pixel> ColorAt(int x, int y, const PaintColors& dc) const;

private:
    LOGBRUSH m_log;
    std::shared_ptr<const Surface> m_pattern;
};

class Bitmap : public GdiObject {
public:
    explicit Bitmap(std::shared_ptr<Surface> surface)
        : GdiObject(ObjectType::Bitmap), m_surface(std::move(surface)) {}
    const std::shared_ptr<Surface>& SurfacePtr() const { return m_surface; }
    int BitsPixel() const { return m_surface->IsMonochrome() ? 1 : 32; }

private:
    std::shared_ptr<Surface> m_surface;
};

class RegionObject : public GdiObject {
public:
    explicit RegionObject(const Region& region) : GdiObject(ObjectType::Region), m_region(region) {}
    const Region& Get() const { return m_region; }
    void Set(const Region& region) { m_region = region; }

private:
    Region m_region;
};

// The region behind an HRGN, for the window manager's update regions; false with
// ERROR_INVALID_HANDLE when `h` is not a region.
bool ReadRegion(HRGN h, Region* out);
bool WriteRegion(HRGN h, const Region& region);

// A bitmap's own handle for `surface`, which it shares.
HBITMAP InsertBitmap(std::shared_ptr<Surface> surface);

} // namespace vl::gdi

// Device contexts: a drawing state over a surface. A memory DC draws into the bitmap
// selected into it. A window DC draws into a surface it does not own (the top-level
// window's), at an origin and inside a visible region the window manager gives it.
//
// The window manager's seam: GetDC, GetWindowDC and BeginPaint call CreateDCForSurface
// with the top-level window's surface, the surface pixel where the window's (client)
// area starts, and the part of the surface the window may paint (its visible area,
// intersected with the update region for BeginPaint). ReleaseDC and EndPaint call
// DeleteDC. Invalidation stays with the window manager: it keeps update regions as
// vl::gdi::Region values and turns them into the visible region of a paint DC.
#pragma once

#include "DrawingObjects.h"

#include <memory>
#include <optional>
#include <vector>

namespace vl::gdi {

class PrinterDevice;

struct DcState {
    Selection pen;
    Selection brush;
    Selection font;
    Selection bitmap;  // memory DCs only
    COLORREF text = RGB(0, 0, 0);
    COLORREF background = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    POINT viewportOrg{0, 0};
    POINT position{0, 0};
    std::optional<Region> clip;  // device coordinates; none means no clipping of its own
};

class DeviceContext : public GdiObject {
public:
    // A memory DC with the stock 1x1 monochrome bitmap.
    DeviceContext();
    // A DC over `surface`: device (0, 0) is surface pixel `origin`; `visible` is in
    // surface coordinates.
    DeviceContext(std::shared_ptr<Surface> surface, POINT origin, const Region& visible);
    // A printer DC: it draws on the printer's page.
    explicit DeviceContext(std::shared_ptr<PrinterDevice> printer);

    bool IsMemory() const { return Type() == ObjectType::MemDC; }
    PrinterDevice* Printer() const { return m_printer.get(); }
    DcState& State() { return m_state; }
    const DcState& State() const { return m_state; }

    std::shared_ptr<Surface> SurfacePtr() const;
    POINT Origin() const { return m_origin; }
    // Where drawing may land, in surface coordinates.
    Region DrawableRegion() const;
    // The clipping region in device coordinates, as GetClipBox and the clip functions see it.
    Region EffectiveClip() const;

    int Save();
    bool Restore(int level);

private:
    std::shared_ptr<Surface> m_surface;  // window DCs only
    POINT m_origin{0, 0};
    Region m_visible;  // window DCs only
    std::shared_ptr<PrinterDevice> m_printer;  // printer DCs only
    DcState m_state;
    std::vector<DcState> m_saved;
};

// The DC behind `hdc` of either kind, or nullptr with ERROR_INVALID_HANDLE.
std::shared_ptr<DeviceContext> ResolveDC(HDC hdc);

HDC CreateDCForSurface(std::shared_ptr<Surface> surface, POINT origin, const Region& visible);
HDC CreateDCForSurface(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip);

} // namespace vl::gdi

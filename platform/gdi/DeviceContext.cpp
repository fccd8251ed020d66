// Device contexts, their state and the state functions of the API.
#include "DeviceContext.h"

#include "PrinterDevice.h"
#include "Screen.h"
#include "StockObjects.h"

namespace vl::gdi {

namespace {

// A selection pairs the handle with the resolved object, so drawing code can reach the object
// without another table lookup.
Selection SelectStock(int index)
{
    HGDIOBJ h = GetStockObject(index);
    return Selection(h, ObjectTable::Resolve(h));
}

// The bitmap is left unset, because only a memory DC draws through one; its constructor adds it.
DcState InitialState()
{
    DcState s;
    s.pen = SelectStock(BLACK_PEN);
    s.brush = SelectStock(WHITE_BRUSH);
    s.font = SelectStock(SYSTEM_FONT);
    return s;
}

} // namespace

// A memory DC has no surface of its own and draws on the selected bitmap. One has to be selected
// from the start, as SurfacePtr uses it without a check.
DeviceContext::DeviceContext() : GdiObject(ObjectType::MemDC), m_state(InitialState())
{
    m_state.bitmap = Selection(StockBitmap(), ObjectTable::Resolve(StockBitmap()));
}

// `origin` is the surface position of device (0, 0), and `visible` is in surface coordinates.
DeviceContext::DeviceContext(std::shared_ptr<Surface> surface, POINT origin, const Region& visible)
    : GdiObject(ObjectType::DC), m_surface(std::move(surface)), m_origin(origin), m_visible(visible),
      m_state(InitialState())
{
}

// Members are initialised in the order the class declares them, not the order listed here.
// m_surface has to come before m_visible, which reads it, and before m_printer, whose initialiser
// empties `printer`.
DeviceContext::DeviceContext(std::shared_ptr<PrinterDevice> printer)
    : GdiObject(ObjectType::DC), m_surface(printer->Page()), m_visible(m_surface->Bounds()),
      m_printer(std::move(printer)), m_state(InitialState())
{
}

// For a memory DC the surface is looked up on each call, so it follows whichever bitmap is
// selected at that moment.
std::shared_ptr<Surface> DeviceContext::SurfacePtr() const
{
    if (IsMemory())
        return m_state.bitmap.As<Bitmap>()->SurfacePtr();
    return m_surface;
}

// The result is in surface coordinates: the visible area, cut to the surface so that drawing stays
// inside the pixels, then cut by the clip.
Region DeviceContext::DrawableRegion() const
{
    const std::shared_ptr<Surface> surface = SurfacePtr();
    Region r = IsMemory() ? Region(surface->Bounds()) : m_visible;
    r.Intersect(surface->Bounds());
    if (m_state.clip) {
        // The stored clip is in device units and must stay so, hence the copy. With an origin of
        // (100, 50), a clip of 0..20 in x covers 100..120 on the surface.
        Region clip = *m_state.clip;
        clip.Translate(m_origin.x, m_origin.y);
        r.Intersect(clip);
    }
    return r;
}

// The same area in device coordinates, the units in which the clip is stored.
Region DeviceContext::EffectiveClip() const
{
    Region r = DrawableRegion();
    r.Translate(-m_origin.x, -m_origin.y);
    return r;
}

// The level returned is the depth of the stack after the push, so the first save gives 1 and 0 is
// free to mean failure in SaveDC.
int DeviceContext::Save()
{
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

// A positive level names a save directly; a negative one counts back from the latest. With three
// saves, -1 gives 3 and -3 gives 1, while 0 and -4 are refused. Restoring level 2 reads m_saved[1]
// and drops levels 2 and 3, so a level can be restored only once.
bool DeviceContext::Restore(int level)
{
    const int count = static_cast<int>(m_saved.size());
    const int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count)
        return false;
    m_state = m_saved[target - 1];
    m_saved.resize(target - 1);
    return true;
}

// Window, printer and memory DCs are all accepted; handles of other object types give null.
std::shared_ptr<DeviceContext> ResolveDC(HDC hdc)
{
    return ObjectTable::ResolveAs<DeviceContext>(hdc, ObjectType::DC, ObjectType::MemDC);
}

HDC CreateDCForSurface(std::shared_ptr<Surface> surface, POINT origin, const Region& visible)
{
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HDC>(ObjectTable::Insert(std::make_shared<DeviceContext>(std::move(surface), origin, visible)));
}

HDC CreateDCForSurface(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip)
{
    return CreateDCForSurface(std::move(surface), origin, Region(clip));
}

} // namespace vl::gdi

using namespace vl::gdi;

namespace {

// Runs `change` on the DC's state and returns its result, or `failure` for a bad handle.
template <typename R, typename F>
R WithState(HDC hdc, R failure, F change)
{
    // The local pointer keeps the DC alive while `change` works on its state.
    auto dc = ResolveDC(hdc);
    return dc ? change(dc->State()) : failure;
}

template <typename T>
T Exchange(T& field, T value)
{
    T old = field;
    field = value;
    return old;
}

BOOL SetViewport(HDC hdc, int x, int y, bool relative, LPPOINT previous)
{
    return WithState(hdc, FALSE, [&](DcState& s) {
        // The old origin has to be copied out before the next statement overwrites it.
        if (previous)
            *previous = s.viewportOrg;
        s.viewportOrg = relative ? POINT{s.viewportOrg.x + x, s.viewportOrg.y + y} : POINT{x, y};
        return TRUE;
    });
}

} // namespace

HDC CreateCompatibleDC(HDC hdc)
{
    // A null handle is allowed. A given one is only checked: the new DC takes nothing from it and
    // starts from the default state.
    if (hdc && !ResolveDC(hdc))
        return nullptr;
    return static_cast<HDC>(ObjectTable::Insert(std::make_shared<DeviceContext>()));
}

BOOL DeleteDC(HDC hdc)
{
    // The type check comes first so that the handle of a pen or bitmap isn't deleted through this
    // function.
    if (!ResolveDC(hdc))
        return FALSE;
    return ObjectTable::Delete(hdc) ? TRUE : FALSE;
}

int SaveDC(HDC hdc)
{
    auto dc = ResolveDC(hdc);
    return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC hdc, int savedDC)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return FALSE;
    if (!dc->Restore(savedDC)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

// A DC without a printer, memory DCs included, reports the screen's figures. Unknown indexes and
// bad handles both give 0.
int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return 0;
    const PrinterDevice* printer = dc->Printer();
    const int width = printer ? printer->Width() : kScreenWidth;
    const int height = printer ? printer->Height() : kScreenHeight;
    const int dpi = printer ? PrinterDevice::kDotsPerInch : kDotsPerInch;
    switch (index) {
    case HORZRES: return width;
    case VERTRES: return height;
    // Millimetres in whole numbers: 25.4 per inch becomes 254 over ten times the resolution. 960
    // pixels at 96 dpi give 960 * 254 / 960 = 254 mm; fractions are cut off.
    case HORZSIZE: return width * 254 / (dpi * 10);
    case VERTSIZE: return height * 254 / (dpi * 10);
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // The platform's answer for devices with more than 8 bits per pixel.
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    default: return 0;
    }
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetViewport(hdc, x, y, false, previous);
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous)
{
    return SetViewport(hdc, dx, dy, true, previous);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin)
{
    if (!origin) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithState(hdc, FALSE, [&](DcState& s) { *origin = s.viewportOrg; return TRUE; });
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    // The setters hand back the previous value, so a caller can put it back afterwards. The colour
    // itself isn't checked.
    return WithState(hdc, CLR_INVALID, [&](DcState& s) { return Exchange(s.text, color); });
}

COLORREF GetTextColor(HDC hdc)
{
    return WithState(hdc, CLR_INVALID, [](DcState& s) { return s.text; });
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return WithState(hdc, CLR_INVALID, [&](DcState& s) { return Exchange(s.background, color); });
}

COLORREF GetBkColor(HDC hdc)
{
    return WithState(hdc, CLR_INVALID, [](DcState& s) { return s.background; });
}

int SetBkMode(HDC hdc, int mode)
{
    // Neither mode is 0, so 0 can report failure. A bad mode is refused before the handle is
    // looked at.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithState(hdc, 0, [&](DcState& s) { return Exchange(s.bkMode, mode); });
}

int GetBkMode(HDC hdc)
{
    return WithState(hdc, 0, [](DcState& s) { return s.bkMode; });
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    // 0 is a valid alignment (left and top), so failure needs GDI_ERROR instead.
    return WithState(hdc, GDI_ERROR, [&](DcState& s) { return Exchange(s.textAlign, align); });
}

UINT GetTextAlign(HDC hdc)
{
    return WithState(hdc, GDI_ERROR, [](DcState& s) { return s.textAlign; });
}

int SetROP2(HDC hdc, int mode)
{
    // ApplyRop2 uses the mode less one as a four-bit truth table, and this check keeps that within
    // 0..15.
    if (mode < R2_BLACK || mode > R2_WHITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithState(hdc, 0, [&](DcState& s) { return Exchange(s.rop2, mode); });
}

int GetROP2(HDC hdc)
{
    return WithState(hdc, 0, [](DcState& s) { return s.rop2; });
}

// Region objects and the DC's clipping region.
#include "DeviceContext.h"

#include <algorithm>
#include <memory>

using namespace vl::gdi;

namespace {

// Stands for "everything" where a DC has no clipping region of its own yet.
constexpr RECT kEverything{-(1 << 26), -(1 << 26), 1 << 26, 1 << 26};

// Corners may come in any order: (10, 10, 0, 0) becomes {0, 0, 10, 10}.
RECT Normalized(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// `change` gets the DC's own clip region to edit in place and the viewport origin to turn logical
// coordinates into device ones.
template <typename F>
int ChangeClip(HDC hdc, F change)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return ERROR;
    DcState& s = dc->State();
    // No clip means no restriction, but intersecting or subtracting needs a region to start from.
    // An empty one would leave nothing to draw on.
    if (!s.clip)
        s.clip = Region(kEverything);
    change(*s.clip, s.viewportOrg);
    // The answer describes the area that can be drawn on after the change, so it also reflects the
    // DC's visible region and the surface's bounds.
    return dc->EffectiveClip().Kind();
}

} // namespace

namespace vl::gdi {

// `out` may be null when the caller only wants to know whether the handle is a region.
bool ReadRegion(HRGN h, Region* out)
{
    auto r = ObjectTable::ResolveAs<RegionObject>(h, ObjectType::Region);
    if (r && out)
        *out = r->Get();
    return r != nullptr;
}

// The contents are replaced inside the existing object, so the handle stays valid. A DC that
// selected this region earlier keeps its own copy and doesn't follow the change.
bool WriteRegion(HRGN h, const Region& region)
{
    auto r = ObjectTable::ResolveAs<RegionObject>(h, ObjectType::Region);
    if (r)
        r->Set(region);
    return r != nullptr;
}

} // namespace vl::gdi

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return static_cast<HRGN>(ObjectTable::Insert(std::make_shared<RegionObject>(Region(Normalized(left, top, right, bottom)))));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return ERROR;
    // A null region removes the clip altogether, which differs from selecting an empty region:
    // that one blocks all drawing.
    if (!region) {
        dc->State().clip.reset();
    } else {
        auto r = ObjectTable::ResolveAs<RegionObject>(region, ObjectType::Region);
        if (!r)
            return ERROR;
        // The region is in device units, as the platform has it.
        dc->State().clip = r->Get();
    }
    return dc->EffectiveClip().Kind();
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    // The rectangle is logical and the clip is in device units. With a viewport origin of (10, 0),
    // a span of 0..50 in x cuts the clip to 10..60.
    return ChangeClip(hdc, [&](Region& clip, POINT vp) {
        clip.Intersect(Offset(Normalized(left, top, right, bottom), vp.x, vp.y));
    });
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ChangeClip(hdc, [&](Region& clip, POINT vp) {
        clip.Subtract(Offset(Normalized(left, top, right, bottom), vp.x, vp.y));
    });
}

// The box is handed back in logical coordinates, so the viewport origin is subtracted here where
// the clip functions add it. An empty clip gives an all-zero rectangle.
int GetClipBox(HDC hdc, LPRECT rect)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return ERROR;
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    const Region clip = dc->EffectiveClip();
    const POINT vp = dc->State().viewportOrg;
    *rect = clip.Empty() ? RECT{0, 0, 0, 0} : Offset(clip.Bounds(), -vp.x, -vp.y);
    return clip.Kind();
}

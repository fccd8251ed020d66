// A region: a set of pixels kept as disjoint rectangles. Clipping, the visible part of
// a window and an update region are all regions.
#pragma once

#include "gditypes.h"

#include <vector>

namespace vl::gdi {

bool IsEmpty(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b);
RECT Offset(RECT r, int dx, int dy);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);

    bool Empty() const { return m_rects.empty(); }
    const std::vector<RECT>& Rects() const { return m_rects; }
    // The bounding box; all zero when empty.
    RECT Bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;
    bool Contains(int x, int y) const;

    void Add(const RECT& r);
    void Subtract(const RECT& r);
    void Intersect(const RECT& r);
    void Intersect(const Region& other);
    void Translate(int dx, int dy);

private:
    std::vector<RECT> m_rects;
};

} // namespace vl::gdi

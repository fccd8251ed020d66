/*
 * Keeps a set of pixels as a list of rectangles that do not overlap, with the right and bottom
 * edges outside. Adding and subtracting both cut rectangles into bands around an overlap, while
 * intersecting clips them one against another. Each operation drops empty pieces, so an empty list
 * is the one form of an empty region. Neighbouring pieces are not merged, so the same area can be
 * held as different lists depending on how it was built.
 */
#include "Region.h"

#include "gdi.h"

#include <algorithm>

namespace vl::gdi {

bool IsEmpty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that lie apart would give inverted edges here; they become all zero instead.
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT Offset(RECT r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

namespace {

// The parts of `r` outside `cut`: up to four bands.
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out)
{
    const RECT overlap = Intersection(r, cut);
    // `r` must not be empty itself, since it is passed on whole when nothing overlaps.
    if (IsEmpty(overlap)) {
        out.push_back(r);
        return;
    }
    // The top and bottom bands take the full width and the side bands just the height of the
    // overlap, so no pixel falls in two. Cutting {3,3,6,6} from {0,0,10,10} gives {0,0,10,3},
    // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
    const RECT pieces[] = {
        {r.left, r.top, r.right, overlap.top},
        {r.left, overlap.bottom, r.right, r.bottom},
        {r.left, overlap.top, overlap.left, overlap.bottom},
        {overlap.right, overlap.top, r.right, overlap.bottom},
    };
    for (const RECT& p : pieces)
        if (!IsEmpty(p))
            out.push_back(p);
}

} // namespace

Region::Region(const RECT& r)
{
    Add(r);
}

RECT Region::Bounds() const
{
    if (m_rects.empty())
        return {0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

int Region::Kind() const
{
    // This counts pieces, not shape: a plain rectangle held as two halves is a COMPLEXREGION.
    return m_rects.empty() ? NULLREGION : m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::Contains(int x, int y) const
{
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

void Region::Add(const RECT& r)
{
    if (IsEmpty(r))
        return;
    // Only the parts not covered yet join, so the rectangles stay disjoint.
    std::vector<RECT> fresh{r};
    for (const RECT& existing : m_rects) {
        std::vector<RECT> next;
        for (const RECT& f : fresh)
            AppendDifference(f, existing, next);
        fresh = std::move(next);
    }
    m_rects.insert(m_rects.end(), fresh.begin(), fresh.end());
}

void Region::Subtract(const RECT& r)
{
    std::vector<RECT> next;
    for (const RECT& existing : m_rects)
        AppendDifference(existing, r, next);
    m_rects = std::move(next);
}

void Region::Intersect(const RECT& r)
{
    std::vector<RECT> next;
    for (const RECT& existing : m_rects) {
        const RECT i = Intersection(existing, r);
        if (!IsEmpty(i))
            next.push_back(i);
    }
    m_rects = std::move(next);
}

void Region::Intersect(const Region& other)
{
    // Both lists are disjoint, so the pairwise overlaps are too and can be stored without going
    // through Add.
    std::vector<RECT> next;
    for (const RECT& a : m_rects)
        for (const RECT& b : other.m_rects) {
            const RECT i = Intersection(a, b);
            if (!IsEmpty(i))
                next.push_back(i);
        }
    m_rects = std::move(next);
}

void Region::Translate(int dx, int dy)
{
    for (RECT& r : m_rects)
        r = Offset(r, dx, dy);
}

} // namespace vl::gdi

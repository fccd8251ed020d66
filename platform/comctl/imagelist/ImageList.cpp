#include "ImageList.h"

#include "gdi/Icon.h"

#include <algorithm>

namespace vl::comctl {

namespace {

constexpr gdi::Pixel kBlack = 0xFF000000u;
constexpr gdi::Pixel kWhite = 0xFFFFFFFFu;

// Nearest-pixel scaling of `from` to cx by cy. Colour pixels are copied as they are, so an
// icon's alpha survives (a store would make every pixel opaque).
std::shared_ptr<gdi::Surface> Scaled(const gdi::Surface& from, int cx, int cy, bool monochrome)
{
    auto to = std::make_shared<gdi::Surface>(cx, cy, monochrome);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const gdi::Pixel p = from.At(x * from.Width() / cx, y * from.Height() / cy);
            if (monochrome)
                to->Store(x, y, p);
            else
                to->Row(y)[x] = p;
        }
    }
    return to;
}

} // namespace

ImageList::~ImageList()
{
    for (HICON icon : m_icons)
        DestroyIcon(icon);
}

int ImageList::AddStrip(const gdi::Surface& image, const std::function<bool(int, int)>& transparent)
{
    const int count = image.Width() / m_cx;
    if (count <= 0)
        return -1;
    const int first = Count();
    for (int n = 0; n < count; ++n) {
        auto colour = std::make_shared<gdi::Surface>(m_cx, m_cy);
        auto mask = std::make_shared<gdi::Surface>(m_cx, m_cy, true);
        for (int y = 0; y < m_cy; ++y) {
            for (int x = 0; x < m_cx; ++x) {
                const int sx = n * m_cx + x;
                const bool inside = y < image.Height();
                const bool clear = m_masked && (!inside || transparent(sx, y));
                // A transparent pixel is black in the image, so the mask alone decides it.
                colour->Store(x, y, clear || !inside ? kBlack : image.At(sx, y));
                mask->Store(x, y, clear ? kWhite : kBlack);
            }
        }
        Store(-1, std::move(colour), std::move(mask), false);
    }
    return first;
}

int ImageList::Replace(int index, const gdi::Surface& image, const gdi::Surface& mask, bool hasAlpha)
{
    if (index < -1 || index >= Count()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return Store(index, Scaled(image, m_cx, m_cy, false), Scaled(mask, m_cx, m_cy, true), hasAlpha);
}

int ImageList::Store(int index, std::shared_ptr<gdi::Surface> image, std::shared_ptr<gdi::Surface> mask, bool hasAlpha)
{
    const HICON icon = gdi::InsertIcon(std::move(image), std::move(mask), hasAlpha);
    if (!icon)
        return -1;
    if (index == -1) {
        m_icons.push_back(icon);
        return Count() - 1;
    }
    DestroyIcon(m_icons[static_cast<size_t>(index)]);
    m_icons[static_cast<size_t>(index)] = icon;
    return index;
}

// A selected or focused image is drawn as it is: the label's highlight shows the state.
BOOL ImageList::Draw(int index, HDC dc, int x, int y, UINT style) const
{
    if (index < 0 || index >= Count()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const UINT parts = (style & ILD_MASK) ? DI_MASK : (m_masked ? DI_NORMAL : DI_IMAGE);
    return DrawIconEx(dc, x, y, m_icons[static_cast<size_t>(index)], m_cx, m_cy, 0, nullptr, parts);
}

} // namespace vl::comctl

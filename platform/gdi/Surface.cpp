/*
 * Creates and resizes the pixel store and brings pixels into the form the surface allows. Negative
 * sizes become 0, and a new surface starts black if monochrome, white otherwise.
 */
#include "Surface.h"

#include <algorithm>

namespace vl::gdi {

Surface::Surface(int width, int height, bool monochrome)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_monochrome(monochrome),
      m_pixels(static_cast<size_t>(m_width) * m_height, monochrome ? ToPixel(RGB(0, 0, 0)) : ToPixel(RGB(255, 255, 255)))
{
}

void Surface::Resize(int width, int height, COLORREF fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height, Normalize(ToPixel(fill)));
    const int keepW = std::min(width, m_width);
    const int keepH = std::min(height, m_height);
    // Rows must be copied one by one, since a new width moves the start of every row after the
    // first.
    for (int y = 0; y < keepH; ++y)
        std::copy_n(Row(y), keepW, pixels.data() + static_cast<size_t>(y) * width);
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
}

Pixel Surface::Normalize(Pixel p) const
{
    if (!m_monochrome)
        return p | 0xFF000000u;
    // The threshold is an average of 128: grey 128 sums to 384 and turns white, grey 127 sums to
    // 381 and turns black, as does pure red with 255.
    const unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum >= 3 * 128 ? 0xFFFFFFFFu : 0xFF000000u;
}

} // namespace vl::gdi

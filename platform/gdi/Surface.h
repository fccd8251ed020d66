// A surface: the pixels a device context draws into. A window's surface belongs to the
// window manager; a bitmap's to its bitmap object. Pixels are 32-bit, blue first in
// memory (0xAARRGGBB as a word), rows top-down without padding.
#pragma once

#include "gditypes.h"

#include <cstdint>
#include <vector>

namespace vl::gdi {

using Pixel = uint32_t;

constexpr Pixel ToPixel(COLORREF c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ToColorRef(Pixel p)
{
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

class Surface {
public:
    // A monochrome surface holds only black and white pixels: whatever is stored in it
    // becomes the nearer of the two.
    Surface(int width, int height, bool monochrome = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsMonochrome() const { return m_monochrome; }
    RECT Bounds() const { return {0, 0, m_width, m_height}; }

    // Keeps the pixels that stay inside; new ones are `fill`.
    void Resize(int width, int height, COLORREF fill = RGB(255, 255, 255));

    Pixel At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    void Store(int x, int y, Pixel p) { m_pixels[static_cast<size_t>(y) * m_width + x] = Normalize(p); }
    Pixel Normalize(Pixel p) const;

    const Pixel* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    Pixel* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }

private:
    int m_width;
    int m_height;
    bool m_monochrome;
    std::vector<Pixel> m_pixels;
};

} // namespace vl::gdi

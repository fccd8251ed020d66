// Bitmaps, blits with raster operations, and single pixels.
#include "Canvas.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace vl::gdi {

HBITMAP InsertBitmap(std::shared_ptr<Surface> surface)
{
    return static_cast<HBITMAP>(ObjectTable::Insert(std::make_shared<Bitmap>(std::move(surface))));
}

} // namespace vl::gdi

using namespace vl::gdi;

namespace {

bool UsesSource(BYTE table)
{
    return ((table >> 2) & 0x33) != (table & 0x33);
}

bool UsesPattern(BYTE table)
{
    return ((table >> 4) & 0x0F) != (table & 0x0F);
}

// The source pixels of a blit, taken before the destination changes (the two may be
// the same surface), in the destination's colours: a monochrome source paints black in
// the destination's text colour and white in its background colour; a colour source
// becomes white in a monochrome destination where it matches its own background colour.
struct SourceImage {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Pixel>> pixels;
};

SourceImage TakeSource(DeviceContext& src, int x, int y, int w, int h, const DeviceContext& dst, bool dstMono)
{
    SourceImage img{w, h, std::vector<std::optional<Pixel>>(static_cast<size_t>(w) * h)};
    Canvas canvas(src);
    const Surface& s = canvas.Target();
    const POINT o = canvas.ToSurface(x, y);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int sx = o.x + i, sy = o.y + j;
            if (sx < 0 || sy < 0 || sx >= s.Width() || sy >= s.Height())
                continue;
            Pixel p = s.At(sx, sy);
            if (s.IsMonochrome() && !dstMono)
                p = ToPixel((p & 0xFFFFFF) ? dst.State().background : dst.State().text);
            else if (!s.IsMonochrome() && dstMono)
                p = ((p & 0xFFFFFF) == (ToPixel(src.State().background) & 0xFFFFFF)) ? 0xFFFFFFFFu : 0xFF000000u;
            img.pixels[static_cast<size_t>(j) * w + i] = p;
        }
    return img;
}

// Source index for destination index i of n, over a source of m, mirrored when the
// two run in opposite directions.
int SourceIndex(int i, int n, int m, bool mirrored)
{
    const int k = static_cast<int>((static_cast<long long>(i) * 2 + 1) * m / (2LL * n));
    return mirrored ? m - 1 - k : k;
}

BOOL Blit(HDC hdcDst, int x, int y, int w, int h, HDC hdcSrc, int sx, int sy, int sw, int sh, DWORD rop)
{
    auto dst = ResolveDC(hdcDst);
    if (!dst)
        return FALSE;
    const BYTE table = static_cast<BYTE>(rop >> 16);
    Canvas canvas(*dst);
    const bool dstMono = canvas.Target().IsMonochrome();

    // A negative extent runs from the far edge; opposite directions mirror the image.
    bool mirrorX = false, mirrorY = false;
    auto normalise = [](int& pos, int& extent, bool& mirror) {
        if (extent < 0) {
            pos += extent;
            extent = -extent;
            mirror = !mirror;
        }
    };
    normalise(x, w, mirrorX);
    normalise(y, h, mirrorY);
    std::shared_ptr<DeviceContext> src;
    SourceImage image;
    if (UsesSource(table)) {
        src = ResolveDC(hdcSrc);
        if (!src)
            return FALSE;
        normalise(sx, sw, mirrorX);
        normalise(sy, sh, mirrorY);
        if (sw == 0 || sh == 0)
            return TRUE;
        image = TakeSource(*src, sx, sy, sw, sh, *dst, dstMono);
    }
    if (w == 0 || h == 0)
        return TRUE;

    const Brush& brush = *dst->State().brush.As<Brush>();
    const PaintColors colors = canvas.Colors();
    const POINT o = canvas.ToSurface(x, y);
    Surface& target = canvas.Target();
    canvas.ForEachPixel({o.x, o.y, o.x + w, o.y + h}, [&](int px, int py) {
        Pixel s = 0;
        if (src) {
            const int i = SourceIndex(px - o.x, w, image.width, mirrorX);
            const int j = SourceIndex(py - o.y, h, image.height, mirrorY);
            const auto& taken = image.pixels[static_cast<size_t>(j) * image.width + i];
            if (!taken)
                return;
            s = *taken;
        }
        Pixel p = 0;
        if (UsesPattern(table)) {
            const POINT d = canvas.ToDevice(px, py);
            const auto c = brush.ColorAt(d.x, d.y, colors);
            p = c ? *c : 0;
        }
        target.Store(px, py, ApplyRop3(table, p, s, target.At(px, py)));
    });
    return TRUE;
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto surface = std::make_shared<Surface>(width, height, bitsPerPixel == 1);
    if (bits) {
        // Rows of the platform's bitmap bits: word-aligned for 1 bit, blue first for 32.
        const BYTE* b = static_cast<const BYTE*>(bits);
        const int stride = bitsPerPixel == 1 ? (width + 15) / 16 * 2 : width * 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BYTE* row = b + static_cast<size_t>(y) * stride;
                if (bitsPerPixel == 1)
                    surface->Store(x, y, (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u);
                else
                    surface->Store(x, y, row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16));
            }
    }
    return InsertBitmap(std::move(surface));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return nullptr;
    if (width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Compatible with a memory DC means with the bitmap selected into it.
    const bool mono = dc->IsMemory() && dc->SurfacePtr()->IsMonochrome();
    auto surface = std::make_shared<Surface>(width, height, mono);
    if (!mono)
        surface->Resize(width, height, RGB(0, 0, 0));
    return InsertBitmap(std::move(surface));
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    return Blit(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    return Blit(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    if (UsesSource(static_cast<BYTE>(rop >> 16))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Blit(hdc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

namespace {

// Runs `f` on the surface pixel of logical (x, y) when the DC may touch it.
template <typename F>
COLORREF AtPixel(HDC hdc, int x, int y, F f)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return CLR_INVALID;
    Canvas canvas(*dc);
    const POINT p = canvas.ToSurface(x, y);
    if (!canvas.Visible(p.x, p.y))
        return CLR_INVALID;
    f(canvas.Target(), p);
    return ToColorRef(canvas.Target().At(p.x, p.y));
}

} // namespace

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    return AtPixel(hdc, x, y, [&](Surface& s, POINT p) { s.Store(p.x, p.y, ToPixel(color)); });
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    return AtPixel(hdc, x, y, [](Surface&, POINT) {});
}

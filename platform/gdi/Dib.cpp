/*
 * Decodes uncompressed bitmap bytes into surfaces and puts them behind GDI handles. BitmapFromDib
 * passes on its whole input, while IconFromIco first picks one directory entry and passes on just
 * that entry's bytes. DecodeDib settles the layout and the total size from the header before it
 * allocates or reads rows, then fills the colour surface and, for an icon, the mask. The handle
 * functions share those surfaces with the objects they insert.
 */
#include "Dib.h"

#include "DrawingObjects.h"
#include "Icon.h"

#include "kernel/LittleEndian.h"

#include <vector>

namespace vl::gdi {

namespace {

constexpr LONG kMaxDimension = 16384;
constexpr size_t kHeaderSize = 40;
constexpr size_t kIconDirSize = 6;
constexpr size_t kIconEntrySize = 16;

size_t Stride(LONG width, int bpp)
{
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 dwords, so
    // 16 bytes.
    return (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
}

bool Fail()
{
    SetLastError(ERROR_INVALID_DATA);
    return false;
}

} // namespace

// `out` is first written once the colour rows are decoded, so a refused image leaves the caller's
// value alone.
bool DecodeDib(const BYTE* dib, size_t size, bool iconImage, DibImage& out)
{
    if (!dib || size < kHeaderSize)
        return Fail();
    const DWORD headerSize = GetDword(dib, 0);
    const LONG width = static_cast<LONG>(GetDword(dib, 4));
    LONG height = static_cast<LONG>(GetDword(dib, 8));
    const WORD planes = GetWord(dib, 12);
    const WORD bpp = GetWord(dib, 14);
    const DWORD compression = GetDword(dib, 16);
    const DWORD colorsUsed = GetDword(dib, 32);
    if (headerSize < kHeaderSize || headerSize > size || planes != 1 || compression != BI_RGB)
        return Fail();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Fail();
    const bool topDown = height < 0;
    // This value has no positive counterpart in a LONG, so it must go before the negation below.
    if (height == static_cast<LONG>(0x80000000u))
        return Fail();
    if (topDown)
        height = -height;
    if (iconImage)
        height /= 2;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return Fail();

    // A count of 0 means a full table up to 8 bits, 16 entries at 4 bits for instance. Deeper
    // images may carry a table too; it has to be counted because the pixel rows start after it.
    const size_t paletteCount = bpp <= 8 ? (colorsUsed ? colorsUsed : (1u << bpp)) : colorsUsed;
    if (paletteCount > 256 && bpp <= 8)
        return Fail();
    const size_t paletteOffset = headerSize;
    const size_t bitsOffset = paletteOffset + paletteCount * 4;
    const size_t stride = Stride(width, bpp);
    const size_t maskStride = Stride(width, 1);
    const size_t needed = bitsOffset + stride * height + (iconImage ? maskStride * height : 0);
    // The entry count is also compared by itself, since its product with 4 can wrap where size_t
    // has 32 bits.
    if (paletteCount > size || bitsOffset > size || needed > size)
        return Fail();

    std::vector<Pixel> palette(paletteCount);
    for (size_t i = 0; i < paletteCount; ++i)
        palette[i] = 0xFF000000u | (GetDword(dib, paletteOffset + i * 4) & 0xFFFFFF);

    auto color = std::make_shared<Surface>(width, height);
    bool anyAlpha = false;
    for (LONG row = 0; row < height; ++row) {
        const BYTE* src = dib + bitsOffset + stride * row;
        Pixel* dst = color->Row(topDown ? row : height - 1 - row);
        for (LONG x = 0; x < width; ++x) {
            Pixel p = 0;
            if (bpp <= 8) {
                const int perByte = 8 / bpp;
                const BYTE b = src[x / perByte];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 10 reads byte 1 shifted by 5.
                const int shift = (perByte - 1 - x % perByte) * bpp;
                const size_t index = (b >> shift) & ((1u << bpp) - 1);
                // A colour table may be shorter than the depth allows; indexes beyond it turn
                // opaque black.
                p = index < palette.size() ? palette[index] : 0xFF000000u;
            } else if (bpp == 24) {
                p = 0xFF000000u | src[x * 3] | (src[x * 3 + 1] << 8) | (src[x * 3 + 2] << 16);
            } else {
                p = GetDword(src, static_cast<size_t>(x) * 4);
                anyAlpha = anyAlpha || (p >> 24) != 0;
                if (!iconImage)
                    p |= 0xFF000000u;
            }
            dst[x] = p;
        }
    }
    out = DibImage{color, nullptr, false};
    if (!iconImage)
        return true;

    // 32-bit icon images carry their transparency in the alpha; if every alpha is zero
    // the mask is all there is.
    out.hasAlpha = bpp == 32 && anyAlpha;
    if (bpp == 32 && !anyAlpha)
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x)
                color->Row(y)[x] |= 0xFF000000u;
    out.mask = std::make_shared<Surface>(width, height, true);
    // The mask rows follow the colour rows directly and have their own padding, at 1 bit per
    // pixel.
    const size_t maskOffset = bitsOffset + stride * height;
    for (LONG row = 0; row < height; ++row) {
        const BYTE* src = dib + maskOffset + maskStride * row;
        const LONG y = topDown ? row : height - 1 - row;
        for (LONG x = 0; x < width; ++x)
            out.mask->Store(x, y, (src[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u);
    }
    return true;
}

HBITMAP BitmapFromDib(const BYTE* dib, size_t size)
{
    DibImage image;
    if (!DecodeDib(dib, size, false, image))
        return nullptr;
    return InsertBitmap(image.color);
}

HICON IconFromIco(const BYTE* ico, size_t size, int preferredSize)
{
    if (!ico || size < kIconDirSize || GetWord(ico, 0) != 0 || GetWord(ico, 2) != 1) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    const size_t count = GetWord(ico, 4);
    if (count == 0 || kIconDirSize + count * kIconEntrySize > size) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // Best entry: the preferred size first, then the most colours, then the largest.
    long bestScore = -1;
    size_t best = 0;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* e = ico + kIconDirSize + i * kIconEntrySize;
        const int w = e[0] ? e[0] : 256;
        const int bits = GetWord(e, 6);
        // The terms are spaced so that one outweighs the next at usual depths. With 32 preferred,
        // a 32-pixel entry at 8 bits scores 1048576 + 8192 + 32, and a 48-pixel one at 32 bits
        // only 32768 + 48. Equal scores keep the earlier entry.
        const long score = (w == preferredSize ? 1L << 20 : 0) + (static_cast<long>(bits) << 10) + w;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    const BYTE* e = ico + kIconDirSize + best * kIconEntrySize;
    const size_t length = GetDword(e, 8);
    const size_t offset = GetDword(e, 12);
    // Subtracting after the offset test avoids the wrap that offset + length could have.
    if (offset > size || length > size - offset) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    DibImage image;
    if (!DecodeDib(ico + offset, length, true, image))
        return nullptr;
    return InsertIcon(image.color, image.mask, image.hasAlpha);
}

} // namespace vl::gdi

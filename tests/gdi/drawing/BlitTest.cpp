/*
 * Exercises pixel transfers between DCs and reads the results back with GetPixel. Solid colours go
 * through the raster operations first, then come pattern-only painting, stretching with mirroring,
 * conversion to and from one bit per pixel, and a copy whose source and destination overlap. The
 * canvases are local to their test or loop pass, so no pixels carry over.
 */
#include "gdi/GdiTestSupport.h"

using vl::test::MemoryCanvas;

namespace {

// The red bytes 0xF0, 0xCC and 0x5A hold all eight combinations of a source, destination and
// pattern bit, so a wrong raster operation shows up there.
constexpr COLORREF kS = RGB(0xF0, 0x0F, 0x55);
constexpr COLORREF kD = RGB(0xCC, 0x33, 0xAA);
constexpr COLORREF kP = RGB(0x5A, 0xA5, 0x0F);

TEST(Blits, RasterOperationsCombinePatternSourceAndDestination)
{
    struct Case { const char* name; DWORD rop; COLORREF expected; };
    // `m` clears the top byte that ~ sets, since a COLORREF keeps it zero: ~s is 0xFFAAF00F and
    // becomes 0x00AAF00F.
    const DWORD s = kS, d = kD, p = kP, m = 0xFFFFFF;
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, s},
        {"SRCPAINT", SRCPAINT, s | d},
        {"SRCAND", SRCAND, s & d},
        {"SRCINVERT", SRCINVERT, s ^ d},
        {"SRCERASE", SRCERASE, s & (~d & m)},
        {"NOTSRCCOPY", NOTSRCCOPY, ~s & m},
        {"MERGECOPY", MERGECOPY, s & p},
        {"PATCOPY", PATCOPY, p},
        {"PATINVERT", PATINVERT, p ^ d},
        {"DSTINVERT", DSTINVERT, ~d & m},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, m},
    };
    MemoryCanvas source(4, 4, kS);
    for (const Case& c : cases) {
        MemoryCanvas dest(4, 4, kD);
        HBRUSH brush = CreateSolidBrush(kP);
        HGDIOBJ old = SelectObject(dest.DC(), brush);
        ASSERT_TRUE(BitBlt(dest.DC(), 1, 1, 2, 2, source.DC(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dest.At(1, 1), c.expected) << c.name;
        EXPECT_EQ(dest.At(2, 2), c.expected) << c.name;
        // The 2x2 block at (1, 1) ends at (2, 2), so this pixel must keep the old colour.
        EXPECT_EQ(dest.At(3, 3), kD) << c.name;
        SelectObject(dest.DC(), old);
        DeleteObject(brush);
    }
}

TEST(Blits, PatBltRefusesSourceOperationsAndPaintsPatternOnes)
{
    MemoryCanvas dest(4, 4, kD);
    // PatBlt has no source DC, so an operation that needs one must fail.
    EXPECT_FALSE(PatBlt(dest.DC(), 0, 0, 4, 4, SRCCOPY));
    SelectObject(dest.DC(), GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(PatBlt(dest.DC(), 0, 0, 2, 4, PATCOPY));
    EXPECT_EQ(dest.At(1, 3), RGB(0, 0, 0));
    EXPECT_EQ(dest.At(2, 3), kD);
}

TEST(Blits, StretchBltScalesByNearestPixelAndMirrorsNegativeWidths)
{
    MemoryCanvas source(2, 1);
    SetPixel(source.DC(), 0, 0, RGB(255, 0, 0));
    SetPixel(source.DC(), 1, 0, RGB(0, 0, 255));
    MemoryCanvas dest(4, 2);
    ASSERT_TRUE(StretchBlt(dest.DC(), 0, 0, 4, 2, source.DC(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(3, 1), RGB(0, 0, 255));
    // A start of 2 with width -2 reads the source from right to left, so blue lands on the left.
    ASSERT_TRUE(StretchBlt(dest.DC(), 0, 0, 4, 2, source.DC(), 2, 0, -2, 1, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(3, 0), RGB(255, 0, 0));
}

TEST(Blits, MonochromeBitmapsTakeTheColoursOfTheOtherDC)
{
    const BYTE bits[2] = {0x80, 0};  // first pixel white, second black
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
    HDC monoDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDC, mono);
    MemoryCanvas dest(2, 1);
    SetTextColor(dest.DC(), RGB(255, 0, 0));
    SetBkColor(dest.DC(), RGB(0, 255, 0));
    // A set bit takes the destination's background colour and a clear bit its text colour.
    BitBlt(dest.DC(), 0, 0, 2, 1, monoDC, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(dest.At(1, 0), RGB(255, 0, 0));

    // Into monochrome: the source's background colour becomes white, the rest black.
    SetPixel(dest.DC(), 0, 0, RGB(10, 20, 30));
    SetBkColor(dest.DC(), RGB(10, 20, 30));
    BitBlt(monoDC, 0, 0, 2, 1, dest.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDC, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDC, 1, 0), RGB(0, 0, 0));
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Two pixels need one byte, but rows are padded to 16 bits.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    SelectObject(monoDC, old);
    DeleteDC(monoDC);
    DeleteObject(mono);
}

TEST(Blits, OverlappingCopyWithinOneBitmapReadsTheOldPixels)
{
    MemoryCanvas c(4, 1);
    for (int x = 0; x < 4; ++x)
        SetPixel(c.DC(), x, 0, RGB(x, 0, 0));
    // Copying left to right in place would smear pixel 0 across the row and leave red at 0
    // everywhere.
    BitBlt(c.DC(), 1, 0, 3, 1, c.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(2, 0), RGB(1, 0, 0));
    EXPECT_EQ(c.At(3, 0), RGB(2, 0, 0));
}

} // namespace

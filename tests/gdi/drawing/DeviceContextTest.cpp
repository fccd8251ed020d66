/*
 * Checks the state a DC carries, namely clip region, viewport origin and saved states, by painting
 * far beyond the canvas and counting what was inked. The same approach is then applied to a DC
 * made directly over a surface, where the pixels are read from the surface itself. The remaining
 * tests query device capabilities, created objects, stock objects and system colours. Reading
 * through a DC obeys its clip and origin too, so the tests reset both before they inspect a whole
 * canvas.
 */
#include "gdi/GdiTestSupport.h"

#include "gdi/DeviceContext.h"

using vl::test::MemoryCanvas;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// The rectangle reaches 1000 units either way in logical coordinates, so it covers these small
// canvases even with a shifted origin. Only the clip and the bitmap's edge decide what gets
// painted.
void FillAll(HDC dc)
{
    const RECT big{-1000, -1000, 1000, 1000};
    FillRect(dc, &big, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(Clipping, IntersectAndExcludeNarrowWhatIsPainted)
{
    MemoryCanvas c(10, 10);
    EXPECT_EQ(IntersectClipRect(c.DC(), 2, 2, 8, 8), SIMPLEREGION);
    // The hole leaves a shape that is no longer one rectangle, hence COMPLEXREGION. The clip box
    // is still the outer 2 to 8 square.
    EXPECT_EQ(ExcludeClipRect(c.DC(), 4, 4, 6, 6), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(c.DC(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 8);
    FillAll(c.DC());
    EXPECT_EQ(GetPixel(c.DC(), 4, 4), CLR_INVALID);  // reading is clipped too
    // The clip must come off before counting: GetPixel returns CLR_INVALID outside it, which
    // CountNot would take for ink. Saving first lets the test bring the clip back later.
    SaveDC(c.DC());
    SelectClipRgn(c.DC(), nullptr);
    // The clip is 6x6 pixels less the 2x2 hole, so 32 are painted.
    EXPECT_EQ(c.CountNot({0, 0, 10, 10}, kWhite), 36 - 4);
    EXPECT_EQ(c.At(4, 4), kWhite);
    EXPECT_EQ(c.At(1, 1), kWhite);

    // -1 names the most recently saved state. Removing the restored clip then gives the full
    // bitmap again, and the next fill reaches all 100 pixels.
    RestoreDC(c.DC(), -1);
    EXPECT_EQ(SelectClipRgn(c.DC(), nullptr), SIMPLEREGION);
    FillAll(c.DC());
    EXPECT_EQ(c.CountNot({0, 0, 10, 10}, kWhite), 100);
}

TEST(Clipping, SelectedRegionIsCopiedAndSaveRestoreBringsBackClipAndOrigin)
{
    MemoryCanvas c(10, 10);
    HRGN rgn = CreateRectRgn(0, 0, 3, 3);
    const int saved = SaveDC(c.DC());
    ASSERT_EQ(SelectClipRgn(c.DC(), rgn), SIMPLEREGION);
    // Deleting the region before drawing shows that the DC clips with its own copy.
    DeleteObject(rgn);
    SetViewportOrgEx(c.DC(), 5, 5, nullptr);
    POINT origin;
    GetViewportOrgEx(c.DC(), &origin);
    EXPECT_EQ(origin.x, 5);
    SetPixel(c.DC(), -4, -4, kBlack);  // device (1, 1): inside the region
    SetPixel(c.DC(), 0, 0, kBlack);    // device (5, 5): outside
    ASSERT_TRUE(RestoreDC(c.DC(), saved));
    // Restoring a state also removes it from the stack, so the same number cannot be used twice.
    EXPECT_FALSE(RestoreDC(c.DC(), saved));
    GetViewportOrgEx(c.DC(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(c.At(1, 1), kBlack);
    EXPECT_EQ(c.At(5, 5), kWhite);
    RECT box;
    EXPECT_EQ(GetClipBox(c.DC(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10);
}

TEST(ViewportOrigin, OffsetsDrawingAndClipRectangles)
{
    MemoryCanvas c(10, 10);
    POINT previous;
    OffsetViewportOrgEx(c.DC(), 3, 2, nullptr);
    // Offsets add up: (3, 2) plus (1, 1) gives (4, 3), while `previous` receives the origin from
    // before this call.
    OffsetViewportOrgEx(c.DC(), 1, 1, &previous);
    EXPECT_EQ(previous.x, 3);
    IntersectClipRect(c.DC(), 0, 0, 2, 2);  // logical, so device (4,3)-(6,5)
    FillAll(c.DC());
    RECT box;
    GetClipBox(c.DC(), &box);
    // The clip box comes back in logical coordinates: device 4 to 6 less the origin 4 is 0 to 2.
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 2);
    SelectClipRgn(c.DC(), nullptr);
    // CountNot and At pass their coordinates through the DC, so the origin must be zero again for
    // them to mean bitmap positions.
    SetViewportOrgEx(c.DC(), 0, 0, nullptr);
    EXPECT_EQ(c.CountNot({0, 0, 10, 10}, kWhite), 4);
    EXPECT_EQ(c.At(4, 3), kBlack);
}

TEST(SurfaceDC, DrawsAtItsOriginClippedToItsVisibleRegion)
{
    auto surface = std::make_shared<vl::gdi::Surface>(30, 30);
    // The visible rectangle is given in surface coordinates, while drawing through the DC starts
    // at (10, 5). The clip box therefore reads 0 to 10 across and 0 to 7 down.
    HDC dc = vl::gdi::CreateDCForSurface(surface, POINT{10, 5}, RECT{10, 5, 20, 12});
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
    FillAll(dc);
    int inked = 0;
    // Reading the surface directly avoids the DC's clip, so ink outside the visible rectangle
    // would be counted as well. The count relies on a new surface starting out white.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            inked += surface->At(x, y) != vl::gdi::ToPixel(kWhite);
    EXPECT_EQ(inked, 10 * 7);
    EXPECT_EQ(surface->At(10, 5), vl::gdi::ToPixel(kBlack));
    EXPECT_EQ(surface->At(9, 5), vl::gdi::ToPixel(kWhite));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 7);
    // A window DC takes no bitmap.
    HBITMAP bmp = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(dc, bmp), nullptr);
    DeleteObject(bmp);
    // A surface that shrinks under a DC only limits where it draws.
    surface->Resize(12, 12);
    // At 12x12 the surface holds only columns 10 and 11 of the visible rectangle. No pixel is
    // checked; the fill just has to cope with a clip wider than its target.
    FillAll(dc);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(DeviceCaps, ReportTheClassicDisplay)
{
    MemoryCanvas c(1, 1);
    EXPECT_EQ(GetDeviceCaps(c.DC(), LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(c.DC(), LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(c.DC(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(c.DC(), PLANES), 1);
    // NUMCOLORS is -1 for displays deeper than 8 bits per pixel, as there is no colour table to
    // count.
    EXPECT_EQ(GetDeviceCaps(c.DC(), NUMCOLORS), -1);
    EXPECT_GT(GetDeviceCaps(c.DC(), HORZRES), 0);
    EXPECT_GT(GetDeviceCaps(c.DC(), HORZSIZE), 0);
    EXPECT_TRUE(GetDeviceCaps(c.DC(), RASTERCAPS) & RC_STRETCHBLT);
}

TEST(Objects, GetObjectDescribesWhatWasCreated)
{
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    // With no buffer, GetObjectA returns the size a caller has to provide.
    EXPECT_EQ(GetObjectA(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
    ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));

    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    LOGBRUSH lb{};
    GetObjectA(brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));

    HFONT font = CreateFontA(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    LOGFONTA lf{};
    GetObjectA(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Arial");

    HBITMAP bmp = CreateBitmap(5, 3, 1, 32, nullptr);
    BITMAP bm{};
    GetObjectA(bmp, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Five pixels of four bytes each make 20, with no padding needed.
    EXPECT_EQ(bm.bmWidthBytes, 20);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(bmp)})
        EXPECT_TRUE(DeleteObject(o));
}

TEST(Objects, StockObjectsAndSystemColourBrushesHaveTheClassicValues)
{
    struct Case { int index; COLORREF color; };
    const Case brushes[] = {{WHITE_BRUSH, RGB(255, 255, 255)}, {LTGRAY_BRUSH, RGB(192, 192, 192)},
                            {GRAY_BRUSH, RGB(128, 128, 128)}, {DKGRAY_BRUSH, RGB(64, 64, 64)},
                            {BLACK_BRUSH, RGB(0, 0, 0)}};
    for (const Case& c : brushes) {
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectA(GetStockObject(c.index), sizeof lb, &lb), static_cast<int>(sizeof lb)) << c.index;
        EXPECT_EQ(lb.lbColor, c.color) << c.index;
    }
    for (int font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT})
        EXPECT_EQ(GetObjectType(GetStockObject(font)), static_cast<DWORD>(OBJ_FONT)) << font;
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), static_cast<DWORD>(OBJ_PEN));
    // The stock indices skip 9, between NULL_PEN and OEM_FIXED_FONT.
    EXPECT_EQ(GetStockObject(9), nullptr);

    const Case colours[] = {{COLOR_BTNFACE, RGB(192, 192, 192)}, {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                            {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
                            {COLOR_WINDOW, RGB(255, 255, 255)}, {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
                            {COLOR_HIGHLIGHT, RGB(0, 0, 128)}, {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
                            {COLOR_GRAYTEXT, RGB(128, 128, 128)}, {COLOR_INFOBK, RGB(255, 255, 225)}};
    for (const Case& c : colours) {
        EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
        HBRUSH b = GetSysColorBrush(c.index);
        EXPECT_TRUE(DeleteObject(b));  // ignored: it stays usable
        LOGBRUSH lb{};
        // Describing the brush after the delete call proves that the object still exists.
        ASSERT_EQ(GetObjectA(b, sizeof lb, &lb), static_cast<int>(sizeof lb)) << c.index;
        EXPECT_EQ(lb.lbColor, c.color) << c.index;
    }
    EXPECT_EQ(GetSysColorBrush(COLOR_INFOBK + 1), nullptr);
}

} // namespace

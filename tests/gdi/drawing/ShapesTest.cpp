/*
 * Draws lines, rectangles, edges and ellipses on small canvases and checks which pixels change and
 * in what colour. Most of the expectations are about boundaries: lines leave out their last point,
 * and rectangles leave out their right and bottom coordinates. Line tests compare the full set of
 * inked pixels, while the others sample key positions and often count the total, so stray ink is
 * noticed too. A new canvas is white and its DC starts with a black one-pixel pen, on which many
 * checks depend.
 */
#include "gdi/GdiTestSupport.h"

#include <set>
#include <utility>

using vl::test::MemoryCanvas;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// Collects the positions that are not white, so the canvas must start out white. Comparing whole
// sets catches extra pixels as well as lacking ones.
std::set<std::pair<int, int>> Inked(const MemoryCanvas& c, int w, int h)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.At(x, y) != kWhite)
                out.insert({x, y});
    return out;
}

TEST(Lines, LineToLeavesOutTheEndPointInEveryDirection)
{
    // The cases run right, left, down and diagonally. The last one has equal ends and draws
    // nothing, as its only point is the end point.
    struct Case { POINT from, to; std::set<std::pair<int, int>> pixels; };
    const Case cases[] = {
        {{1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {{3, 0}, {3, 3}, {{3, 0}, {3, 1}, {3, 2}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases) {
        MemoryCanvas canvas(8, 8);
        MoveToEx(canvas.DC(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.DC(), c.to.x, c.to.y));
        EXPECT_EQ(Inked(canvas, 8, 8), c.pixels) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        POINT at;
        // MoveToEx hands back the position it replaces. LineTo must have moved it to the end
        // point, although that pixel was not drawn.
        MoveToEx(canvas.DC(), 0, 0, &at);
        EXPECT_EQ(at.x, c.to.x);
        EXPECT_EQ(at.y, c.to.y);
    }
}

TEST(Lines, PolylineJoinsWithoutGapsAndDashedPenLeavesGaps)
{
    MemoryCanvas canvas(40, 8);
    const POINT points[] = {{0, 0}, {4, 0}, {4, 4}};
    ASSERT_TRUE(Polyline(canvas.DC(), points, 3));
    // The first segment leaves out (4, 0), but the second starts there and fills it in. Only the
    // final point (4, 4) stays blank.
    EXPECT_EQ(Inked(canvas, 40, 8), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}));

    HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ old = SelectObject(canvas.DC(), dot);
    // In opaque mode the gaps would be painted in the background colour; transparent mode leaves
    // the canvas showing through.
    SetBkMode(canvas.DC(), TRANSPARENT);
    MoveToEx(canvas.DC(), 0, 6, nullptr);
    LineTo(canvas.DC(), 12, 6);
    EXPECT_EQ(canvas.At(0, 6), kBlack);
    EXPECT_EQ(canvas.At(3, 6), kWhite);
    EXPECT_EQ(canvas.At(6, 6), kBlack);
    SelectObject(canvas.DC(), old);
    DeleteObject(dot);
}

TEST(Rectangles, PenOutlinesBrushFillsRightAndBottomExclusive)
{
    MemoryCanvas canvas(12, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(canvas.DC(), red);
    ASSERT_TRUE(Rectangle(canvas.DC(), 2, 2, 8, 6));
    EXPECT_EQ(canvas.At(2, 2), kBlack);
    EXPECT_EQ(canvas.At(7, 5), kBlack);
    EXPECT_EQ(canvas.At(7, 3), kBlack);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(6, 4), kRed);
    EXPECT_EQ(canvas.At(8, 3), kWhite);
    EXPECT_EQ(canvas.At(3, 6), kWhite);
    // The shape covers x 2 to 7 and y 2 to 5, which is 24 pixels: 16 of black outline around 8 of
    // red.
    EXPECT_EQ(canvas.CountNot({0, 0, 12, 10}, kWhite), 6 * 4);

    // Without a pen, the fill stops one pixel short on the right and bottom.
    SelectObject(canvas.DC(), GetStockObject(NULL_PEN));
    // Wipes the first rectangle so that the next count sees only the second.
    const RECT all{0, 0, 12, 10};
    FillRect(canvas.DC(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Rectangle(canvas.DC(), 2, 2, 8, 6);
    // Columns 2 to 6 and rows 2 to 4 remain, which is 15 pixels.
    EXPECT_EQ(canvas.CountNot(all, kWhite), 5 * 3);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(7, 5), kWhite);
    SelectObject(canvas.DC(), old);
    DeleteObject(red);
}

TEST(Rectangles, InsideFramePenStaysInsideTheRectangle)
{
    MemoryCanvas canvas(12, 12);
    HPEN wide = CreatePen(PS_INSIDEFRAME, 3, kRed);
    HGDIOBJ old = SelectObject(canvas.DC(), wide);
    SelectObject(canvas.DC(), GetStockObject(NULL_BRUSH));
    // The box spans pixels 1 to 10. The three-pixel border takes 1 to 3 on the near sides and 8 to
    // 10 on the far ones, so (4, 4) is the first untouched pixel. A plain wide pen would be
    // centred on the edge and spill outside.
    Rectangle(canvas.DC(), 1, 1, 11, 11);
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(4, 4), kWhite);
    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(11, 11), kWhite);
    SelectObject(canvas.DC(), old);
    DeleteObject(wide);
}

TEST(Rectangles, FillFrameAndInvertCoverExactlyTheRectangle)
{
    MemoryCanvas canvas(10, 10);
    const RECT r{2, 3, 7, 8};
    HBRUSH red = CreateSolidBrush(kRed);
    ASSERT_TRUE(FillRect(canvas.DC(), &r, red));
    EXPECT_EQ(canvas.CountNot({0, 0, 10, 10}, kWhite), 25);
    EXPECT_EQ(canvas.At(6, 7), kRed);
    EXPECT_EQ(canvas.At(7, 7), kWhite);

    ASSERT_TRUE(InvertRect(canvas.DC(), &r));
    EXPECT_EQ(canvas.At(2, 3), RGB(0, 255, 255));
    // Inverting flips every colour bit, so a second call restores red.
    InvertRect(canvas.DC(), &r);
    EXPECT_EQ(canvas.At(2, 3), kRed);

    // A system colour index plus one stands for that colour's brush.
    FillRect(canvas.DC(), &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
    ASSERT_TRUE(FrameRect(canvas.DC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // The top and bottom rows have 5 pixels each and the two sides add 3 each between them, 16 in
    // all. The white fill before it removed the red.
    EXPECT_EQ(canvas.CountNot({0, 0, 10, 10}, kWhite), 5 * 2 + 3 * 2);
    EXPECT_EQ(canvas.At(6, 7), kBlack);
    EXPECT_EQ(canvas.At(4, 5), kWhite);
    DeleteObject(red);
}

TEST(Rectangles, FocusRectIsDottedAndGoesAwayWhenDrawnTwice)
{
    MemoryCanvas canvas(10, 10);
    const RECT r{1, 1, 9, 9};
    ASSERT_TRUE(DrawFocusRect(canvas.DC(), &r));
    EXPECT_EQ(canvas.At(1, 1), kBlack);
    EXPECT_EQ(canvas.At(2, 1), kWhite);
    EXPECT_EQ(canvas.At(3, 1), kBlack);
    EXPECT_EQ(canvas.At(4, 4), kWhite);
    // The dots are drawn by inverting pixels, so the same call with the same rectangle erases
    // them. Callers need no copy of what lay underneath.
    DrawFocusRect(canvas.DC(), &r);
    EXPECT_EQ(canvas.CountNot({0, 0, 10, 10}, kWhite), 0);
}

TEST(Rectangles, PatternBrushPaintsZeroBitsInTextColourAndOnesInBackground)
{
    // Monochrome rows are word-aligned, leftmost pixel in the high bit.
    const BYTE checker[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps its own copy
    ASSERT_NE(brush, nullptr);
    MemoryCanvas canvas(8, 2);
    SetTextColor(canvas.DC(), kRed);
    SetBkColor(canvas.DC(), kBlack);
    const RECT r{0, 0, 8, 2};
    FillRect(canvas.DC(), &r, brush);
    // The first row is 0xAA, or 10101010: pixel 0 is a one and takes the background black, pixel 1
    // is a zero and takes the text red. The second row, 0x55, swaps them.
    EXPECT_EQ(canvas.At(0, 0), kBlack);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(0, 1), kRed);
    EXPECT_EQ(canvas.At(1, 1), kBlack);
    DeleteObject(brush);
}

TEST(Edges, EachBorderUsesItsClassicColours)
{
    const COLORREF white = kWhite, light = GetSysColor(COLOR_3DLIGHT), shadow = RGB(128, 128, 128), dark = kBlack;
    // An edge is two nested one-pixel rings, and each ring has one colour for its top and left
    // sides and another for bottom and right.
    struct Case { UINT edge, flags; COLORREF outerTL, outerBR, innerTL, innerBR; };
    const Case cases[] = {
        {EDGE_RAISED, BF_RECT, light, dark, white, shadow},
        {EDGE_RAISED, BF_RECT | BF_SOFT, white, dark, light, shadow},
        {EDGE_SUNKEN, BF_RECT, shadow, white, dark, light},
        {EDGE_ETCHED, BF_RECT, shadow, white, white, shadow},
        {EDGE_BUMP, BF_RECT, light, dark, dark, light},
    };
    for (const Case& c : cases) {
        // The odd fill colour differs from white, shadow and black, so a side left undrawn cannot
        // pass for one of them.
        MemoryCanvas canvas(10, 10, RGB(1, 2, 3));
        RECT r{0, 0, 10, 10};
        // BF_MIDDLE fills the interior with the button face. BF_ADJUST shrinks `r` past both
        // rings, moving left from 0 to 2 and bottom from 10 to 8.
        ASSERT_TRUE(DrawEdge(canvas.DC(), &r, c.edge, c.flags | BF_MIDDLE | BF_ADJUST));
        EXPECT_EQ(canvas.At(3, 0), c.outerTL) << c.edge << "/" << c.flags;
        EXPECT_EQ(canvas.At(0, 3), c.outerTL) << c.edge;
        EXPECT_EQ(canvas.At(3, 9), c.outerBR) << c.edge;
        EXPECT_EQ(canvas.At(9, 3), c.outerBR) << c.edge;
        EXPECT_EQ(canvas.At(9, 0), c.outerBR) << c.edge;  // the corners it shares go to bottom-right
        EXPECT_EQ(canvas.At(3, 1), c.innerTL) << c.edge;
        EXPECT_EQ(canvas.At(3, 8), c.innerBR) << c.edge;
        EXPECT_EQ(canvas.At(5, 5), GetSysColor(COLOR_BTNFACE)) << c.edge;
        EXPECT_EQ(r.left, 2);
        EXPECT_EQ(r.bottom, 8);
    }
}

TEST(Edges, OnlyTheRequestedSidesAreDrawn)
{
    const COLORREF grey = RGB(7, 7, 7);
    MemoryCanvas canvas(10, 10, grey);
    RECT r{0, 0, 10, 10};
    DrawEdge(canvas.DC(), &r, EDGE_SUNKEN, BF_BOTTOM);
    EXPECT_EQ(canvas.At(5, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(5, 8), GetSysColor(COLOR_3DLIGHT));
    // The outer line is in row 9 and the inner one in row 8, so rows 0 to 7 must keep the grey.
    EXPECT_EQ(canvas.CountNot({0, 0, 10, 8}, grey), 0);
}

TEST(Ellipses, FillInsideTheBoxOnly)
{
    MemoryCanvas canvas(12, 12);
    SelectObject(canvas.DC(), GetStockObject(BLACK_BRUSH));
    // The box covers pixels 1 to 10. Its corner (1, 1) lies outside the curve, while (6, 1)
    // touches the top.
    ASSERT_TRUE(Ellipse(canvas.DC(), 1, 1, 11, 11));
    EXPECT_EQ(canvas.At(6, 6), kBlack);
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(6, 1), kBlack);
    EXPECT_EQ(canvas.CountNot({0, 0, 12, 1}, kWhite) + canvas.CountNot({0, 11, 12, 12}, kWhite), 0);
}

} // namespace

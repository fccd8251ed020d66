/*
 * Measures and draws text on memory canvases and compares what the measuring calls report with the
 * pixels that change. Ink is found by counting pixels that are not white, which relies on a new
 * canvas being white. Expected positions are mostly derived from the extent and metrics of the
 * same DC instead of fixed numbers, so they hold for whatever font is selected. The shared fixture
 * selects the default GUI font first; tests that need another font or a fresh area select one or
 * make their own canvas.
 */
#include "gdi/GdiTestSupport.h"

#include <string>

using vl::test::MemoryCanvas;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The test framework builds a new fixture for each test, so fonts, colours and modes set on the DC
// last until the end of one test and do not reach the next.
class Text : public ::testing::Test {
protected:
    Text() : canvas(200, 120) { SelectObject(canvas.DC(), GetStockObject(DEFAULT_GUI_FONT)); }
    SIZE Extent(const char* s)
    {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(canvas.DC(), s, lstrlen(s), &size));
        return size;
    }
    // Hides the Windows function of the same name inside the fixture. It counts up to the
    // terminating zero, so the text must not be null.
    static int lstrlen(const char* s) { return static_cast<int>(std::char_traits<char>::length(s)); }
    MemoryCanvas canvas;
};

TEST_F(Text, TextOutInksOnlyInsideItsExtent)
{
    const SIZE size = Extent("Hello");
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(canvas.DC(), &tm));
    EXPECT_EQ(size.cy, tm.tmHeight);
    // In opaque mode the filled background would count as ink too; transparent mode leaves only
    // the glyphs.
    SetBkMode(canvas.DC(), TRANSPARENT);
    ASSERT_TRUE(TextOutA(canvas.DC(), 10, 20, "Hello", 5));
    EXPECT_GT(canvas.CountNot({10, 20, 10 + size.cx, 20 + size.cy}, kWhite), 20);
    // Equal counts for the whole canvas and for the text cell prove that nothing was drawn outside
    // the cell.
    EXPECT_EQ(canvas.CountNot({0, 0, 200, 120}, kWhite), canvas.CountNot({10, 20, 10 + size.cx, 20 + size.cy}, kWhite));

    // Right and baseline alignment put the same ink to the left of and above the point.
    SetTextAlign(canvas.DC(), TA_RIGHT | TA_BASELINE);
    TextOutA(canvas.DC(), 150, 100, "Hello", 5);
    // The point is now the right end of the baseline, so the box reaches one text width to the
    // left and one ascent up. Descenders would fall below it.
    EXPECT_GT(canvas.CountNot({150 - size.cx, 100 - tm.tmAscent, 150, 100}, kWhite), 20);
    EXPECT_EQ(canvas.CountNot({150, 0, 200, 120}, kWhite), 0);
}

TEST_F(Text, OpaqueModeFillsTheCellAndExtTextOutClips)
{
    SetBkColor(canvas.DC(), RGB(0, 0, 128));
    const SIZE size = Extent("Wide text");
    TextOutA(canvas.DC(), 0, 0, "Wide text", 9);
    EXPECT_EQ(canvas.At(0, size.cy - 1), RGB(0, 0, 128));
    EXPECT_EQ(canvas.At(size.cx - 1, 0), RGB(0, 0, 128));
    // The cell excludes its right edge: column size.cx - 1 is filled and column size.cx is still
    // white.
    EXPECT_EQ(canvas.At(size.cx, 0), kWhite);

    const RECT clip{0, 50, 10, 70};
    // ETO_OPAQUE fills the rectangle, not the text cell, and ETO_CLIPPED cuts the glyphs at it.
    // Right and bottom are exclusive, so (9, 69) is the last pixel filled.
    ExtTextOutA(canvas.DC(), 0, 50, ETO_CLIPPED | ETO_OPAQUE, &clip, "Wide text", 9, nullptr);
    EXPECT_EQ(canvas.CountNot({10, 50, 200, 70}, kWhite), 0);
    EXPECT_EQ(canvas.At(9, 69), RGB(0, 0, 128));
}

TEST_F(Text, ExtentGrowsWithTheStringAndFixedFacesHaveEqualAdvances)
{
    EXPECT_EQ(Extent("").cx, 0);
    EXPECT_LT(Extent("i").cx, Extent("W").cx);
    EXPECT_LT(Extent("Hello").cx, Extent("Hello, world").cx);
    SelectObject(canvas.DC(), GetStockObject(ANSI_FIXED_FONT));
    // In a proportional font the two strings would differ, as "i" and "W" do above.
    EXPECT_EQ(Extent("iiii").cx, Extent("WWWW").cx);
}

TEST_F(Text, MetricsFollowTheFaceMapping)
{
    struct Case { int height; int weight; const char* face; bool fixed; };
    const Case cases[] = {
        {-11, FW_NORMAL, "MS Sans Serif", false}, {-11, FW_NORMAL, "Courier New", true},
        {-13, FW_BOLD, "Arial", false},            {16, FW_NORMAL, "Terminal", true},
        {0, FW_NORMAL, "", false},                 {20, FW_NORMAL, "Helv", false},
    };
    for (const Case& c : cases) {
        HFONT font = CreateFontA(c.height, 0, 0, 0, c.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, c.face);
        HGDIOBJ old = SelectObject(canvas.DC(), font);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(canvas.DC(), &tm)) << c.face;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << c.face;
        // A negative height asks for the character height without internal leading, so -11 must
        // give exactly 11. A positive one asks for the whole cell, where rounding may cost a
        // pixel. Zero leaves the height to the font mapper, so there is nothing to compare.
        if (c.height < 0) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << c.face;
        } else if (c.height > 0) {
            EXPECT_NEAR(tm.tmHeight, c.height, 1) << c.face;
        }
        EXPECT_GT(tm.tmAveCharWidth, 2) << c.face;
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << c.face;
        // The flag means the opposite of its name: TMPF_FIXED_PITCH is set for variable pitch
        // fonts and clear for fixed ones.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed) << c.face;
        EXPECT_EQ(tm.tmWeight, c.weight) << c.face;
        char face[LF_FACESIZE];
        EXPECT_GT(GetTextFaceA(canvas.DC(), sizeof face, face), 0);
        // The DC reports the face that was asked for, also for an old name such as "Helv". Without
        // a requested name there is no particular one to expect.
        if (*c.face) {
            EXPECT_STREQ(face, c.face);
        }
        // A font must not be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(canvas.DC(), old);
        DeleteObject(font);
    }
}

TEST_F(Text, DrawTextCalcRectBreaksWordsAndReturnsTheHeight)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.DC(), &tm);
    const char* text = "The quick brown fox jumps over the lazy dog";
    RECT one{0, 0, 1000, 0};
    // DT_CALCRECT returns the height and sets the right edge to the width of the text, here far
    // less than the 1000 given.
    EXPECT_EQ(DrawTextA(canvas.DC(), text, -1, &one, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    EXPECT_EQ(one.right, Extent(text).cx);

    RECT narrow{0, 0, 80, 0};
    const int height = DrawTextA(canvas.DC(), text, -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(height, 2 * tm.tmHeight);
    // The wrapped text is a whole number of lines, without extra space between or after them.
    EXPECT_EQ(height % tm.tmHeight, 0);
    EXPECT_EQ(narrow.bottom, height);
    EXPECT_LE(narrow.right, 80);
    EXPECT_EQ(canvas.CountNot({0, 0, 200, 120}, kWhite), 0);  // measuring draws nothing

    RECT lines{0, 0, 1000, 0};
    // "\r\n" counts as a single break, which makes three lines, not four.
    EXPECT_EQ(DrawTextA(canvas.DC(), "a\nb\r\nc", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);
}

TEST_F(Text, EllipsesShortenTextToTheRectangle)
{
    const char* path = "C:\\Program Files\\Velmora\\Items\\Remote office.vli";
    for (UINT flag : {DT_END_ELLIPSIS, DT_WORD_ELLIPSIS, DT_PATH_ELLIPSIS}) {
        // A fresh canvas for each flag, so ink left by one cannot satisfy or spoil the checks for
        // the next.
        MemoryCanvas c(200, 30);
        SelectObject(c.DC(), GetStockObject(DEFAULT_GUI_FONT));
        RECT r{0, 0, 120, 20};
        // DT_NOCLIP matters here: with clipping, the area right of 120 would stay white even if
        // the text had not been shortened.
        DrawTextA(c.DC(), path, -1, &r, DT_SINGLELINE | DT_NOCLIP | flag);
        EXPECT_GT(c.CountNot({0, 0, 120, 20}, kWhite), 20) << flag;
        EXPECT_EQ(c.CountNot({120, 0, 200, 30}, kWhite), 0) << flag;
    }
    // Without an ellipsis flag the same text runs on past the rectangle.
    RECT r{0, 0, 120, 20};
    DrawTextA(canvas.DC(), path, -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(canvas.CountNot({120, 0, 200, 20}, kWhite), 0);
}

TEST_F(Text, PrefixUnderlinesTheMnemonicUnlessNoPrefix)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.DC(), &tm);
    // Three bands 40 pixels apart hold the same word with a prefix, without one, and with the
    // prefix switched off, so each can be checked by itself.
    RECT a{0, 0, 100, 30}, b{0, 40, 100, 70}, c{0, 80, 100, 110};
    SetBkMode(canvas.DC(), TRANSPARENT);
    DrawTextA(canvas.DC(), "&File", -1, &a, DT_SINGLELINE);
    DrawTextA(canvas.DC(), "File", -1, &b, DT_SINGLELINE);
    DrawTextA(canvas.DC(), "&File", -1, &c, DT_SINGLELINE | DT_NOPREFIX);
    RECT calc{0, 0, 100, 0};
    DrawTextA(canvas.DC(), "&File", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    // The prefix character takes no width of its own.
    EXPECT_EQ(calc.right, Extent("File").cx);
    // The underline sits below the baseline, where "File" has no ink of its own.
    const int below = tm.tmAscent + 1;
    EXPECT_GT(canvas.CountNot({0, below, 10, tm.tmHeight}, kWhite), 0);
    EXPECT_EQ(canvas.CountNot({0, 40 + below, 10, 40 + tm.tmHeight}, kWhite), 0);
    // With DT_NOPREFIX the text is wider than "File" by the ampersand, so some ink falls beyond
    // the width of "File".
    EXPECT_GT(canvas.CountNot({Extent("File").cx, 80, 100, 110}, kWhite), 0);  // the '&' is drawn
}

TEST_F(Text, TabsExpandToStops)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.DC(), &tm);
    const INT stops[] = {50, 120};
    const DWORD extent = GetTabbedTextExtentA(canvas.DC(), "a\tb\tc", 5, 2, stops);
    // "a" ends before 50, so "b" starts there; the next tab moves on to 120, where "c" starts. The
    // extent is 120 plus the width of "c".
    EXPECT_EQ(LOWORD(extent), 120 + Extent("c").cx);
    EXPECT_EQ(HIWORD(extent), tm.tmHeight);
    const LONG drawn = TabbedTextOutA(canvas.DC(), 0, 0, "a\tb", 3, 0, nullptr, 0);
    // Without stops the tabs fall every eight average character widths, and DT_EXPANDTABS below
    // uses the same distance.
    EXPECT_EQ(LOWORD(drawn), 8 * tm.tmAveCharWidth + Extent("b").cx);

    RECT r{0, 0, 1000, 0};
    DrawTextA(canvas.DC(), "a\tb", -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + Extent("b").cx);
}

TEST_F(Text, BadArgumentsFail)
{
    SIZE size;
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.DC(), nullptr, 3, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.DC(), "abc", 3, nullptr));
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
    EXPECT_EQ(DrawTextA(canvas.DC(), "a", 1, nullptr, 0), 0);
}

} // namespace

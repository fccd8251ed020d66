// The status bar: parts and their texts, the simple mode of menu prompts, and its place
// along the bottom of its parent.
#include "BarsTest.h"

#include "user/controls/Control.h"

#include <cstring>

namespace {

// Puts a four-part status bar on the 400 by 300 form before each test and checks it through its
// messages, its window text and the dump of the window target. Parts 0 to 3 therefore exist at the
// start and 4 is the first one out of range. Text reads one part and Place gives the bar's
// rectangle in the form's coordinates.
constexpr int kStatusId = 59393;

class StatusBar : public test::BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        m_bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "Ready", m_form, kStatusId);
        ASSERT_TRUE(m_bar);
        // These are right edges, so the parts begin at 0, 200, 260 and 320; -1 stretches the last
        // to the end of the bar.
        const int edges[] = {200, 260, 320, -1};
        ASSERT_TRUE(SendMessageA(m_bar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges)));
    }

    // The optional result keeps the raw answer, which packs the text length in the low word and
    // the drawing type in the high word.
    std::string Text(WPARAM part, LRESULT* result = nullptr)
    {
        char buffer[256] = {};
        const LRESULT r = SendMessageA(m_bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buffer));
        if (result)
            *result = r;
        return buffer;
    }

    RECT Place()
    {
        RECT r{};
        GetWindowRect(m_bar, &r);
        // A RECT is passed as its two corner points, turned from screen into form coordinates.
        MapWindowPoints(nullptr, m_form, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    HWND m_bar = nullptr;
};

TEST_F(StatusBar, EachPartKeepsItsTextAndDrawingType)
{
    EXPECT_EQ(Text(0), "Ready");
    ASSERT_TRUE(SendMessageA(m_bar, SB_SETTEXTA, 1 | SBT_NOBORDERS, reinterpret_cast<LPARAM>("CAP")));
    ASSERT_TRUE(SendMessageA(m_bar, SB_SETTEXTA, 3 | SBT_POPOUT, reinterpret_cast<LPARAM>("SCRL")));
    struct Case { WPARAM part; const char* text; UINT type; };
    const Case cases[] = {{0, "Ready", 0}, {1, "CAP", SBT_NOBORDERS}, {2, "", 0}, {3, "SCRL", SBT_POPOUT}};
    for (const Case& c : cases) {
        LRESULT result = 0;
        EXPECT_EQ(Text(c.part, &result), c.text) << c.part;
        // For CAP without borders this is length 3 in the low word and SBT_NOBORDERS in the high
        // word.
        EXPECT_EQ(result, MAKELONG(std::strlen(c.text), c.type)) << c.part;
        EXPECT_EQ(SendMessageA(m_bar, SB_GETTEXTLENGTHA, c.part, 0), result) << c.part;
    }
    // Part 0 is the window's text both ways.
    SetWindowTextA(m_bar, "Opening");
    EXPECT_EQ(Text(0), "Opening");
    SendMessageA(m_bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("Done"));
    EXPECT_EQ(vl::user::controls::TextOf(m_bar), "Done");

    EXPECT_FALSE(SendMessageA(m_bar, SB_SETTEXTA, 4, reinterpret_cast<LPARAM>("none")));
    EXPECT_EQ(SendMessageA(m_bar, SB_GETTEXTLENGTHA, 4, 0), 0);
}

TEST_F(StatusBar, NewPartsKeepTheTextsOfThoseThatStayAndBadCountsChangeNothing)
{
    SendMessageA(m_bar, SB_SETTEXTA, 3, reinterpret_cast<LPARAM>("SCRL"));
    const int two[] = {100, -1};
    ASSERT_TRUE(SendMessageA(m_bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(two)));
    // The array has more than 257 elements, so the refused count would not read past its end; 257
    // is one above the 256 parts a bar can have.
    const int big[300] = {};
    EXPECT_FALSE(SendMessageA(m_bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(two)));
    EXPECT_FALSE(SendMessageA(m_bar, SB_SETPARTS, 257, reinterpret_cast<LPARAM>(big)));
    EXPECT_FALSE(SendMessageA(m_bar, SB_SETPARTS, 2, 0));

    int edges[4] = {};
    // Four edges are asked for but two exist: the count comes back as 2 and the rest of the array
    // stays zero.
    EXPECT_EQ(SendMessageA(m_bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], 100);
    EXPECT_EQ(edges[1], -1);
    EXPECT_EQ(edges[2], 0) << "written past the parts";
    EXPECT_EQ(Text(0), "Ready");
    const int four[] = {50, 60, 70, -1};
    // Part 3 held SCRL before the cut to two parts; growing again has to create it empty.
    SendMessageA(m_bar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(four));
    EXPECT_EQ(Text(3), "") << "a dropped part's text came back";
}

// Menu prompts: the bar shows one text across while the panes keep theirs.
TEST_F(StatusBar, SimpleModeShowsItsOwnTextAndKeepsThePanes)
{
    SendMessageA(m_bar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("CAP"));
    SendMessageA(m_bar, SB_SIMPLE, TRUE, 0);
    // SB_SIMPLEID addresses the text of the simple mode, so no part's text is replaced.
    ASSERT_TRUE(SendMessageA(m_bar, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>("Opens the selected item")));
    EXPECT_TRUE(SendMessageA(m_bar, SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(Dump(m_bar), (std::vector<std::string>{
                               "msctls_statusbar32 #59393 \"Ready\"", "  pane 0 \"Ready\"", "  pane 1 \"CAP\"",
                               "  pane 2 \"\"", "  pane 3 \"\"", "  simple \"Opens the selected item\""}));
    SendMessageA(m_bar, SB_SIMPLE, FALSE, 0);
    EXPECT_FALSE(SendMessageA(m_bar, SB_ISSIMPLE, 0, 0));
    // One line for the window and four for the parts; the simple text is no longer listed.
    EXPECT_EQ(Dump(m_bar).size(), 5u);
    EXPECT_EQ(Text(1), "CAP");
}

TEST_F(StatusBar, LiesAlongTheBottomOfItsParentAndFollowsItsSize)
{
    const RECT placed = Place();
    const int height = placed.bottom - placed.top;
    EXPECT_GT(height, 10);
    EXPECT_EQ(placed.bottom, 300);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.right, 400);

    RECT part{};
    ASSERT_TRUE(SendMessageA(m_bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part)));
    // The part before ends at 200, and a gap of 2 pixels separates the two.
    EXPECT_EQ(part.left, 202);
    EXPECT_EQ(part.right, 260);
    ASSERT_TRUE(SendMessageA(m_bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&part)));
    EXPECT_EQ(part.right, 400) << "the last part reaches the end";
    EXPECT_FALSE(SendMessageA(m_bar, SB_GETRECT, 4, reinterpret_cast<LPARAM>(&part)));

    MoveWindow(m_form, 10, 20, 500, 200, TRUE);
    SendMessageA(m_bar, SB_SETMINHEIGHT, 40, 0);
    // Sizing the form does not by itself tell the bar. This message makes it take its place again,
    // with the width read from the parent and not from the zero size passed here.
    SendMessageA(m_bar, WM_SIZE, 0, 0);
    const RECT moved = Place();
    EXPECT_EQ(moved.right, 500);
    EXPECT_EQ(moved.bottom, 200);
    // The bar adds 4 pixels to the minimum height of 40.
    EXPECT_EQ(moved.bottom - moved.top, 44);
}

} // namespace

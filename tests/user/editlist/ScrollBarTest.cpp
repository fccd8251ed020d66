// Scroll bars: range, page and position rules, bad arguments, clicks on a control and on a
// window's own bar.
#include "user/editlist/ControlTest.h"

using test::Recorder;

namespace {

// Covers both kinds of bar: a control of its own, addressed with SB_CTL, and the bar in a window's
// frame, addressed with SB_VERT. The first tests go through the scroll functions, the later ones
// through clicks.
class ScrollBar : public test::ControlTest {};

TEST_F(ScrollBar, ThePositionStaysInsideTheRangeLessThePage)
{
    struct Case {
        int min, max;
        UINT page;
        int pos;
        int kept;
        UINT pageKept;
    };
    // With a page the highest position is max - page + 1, so 95 in 0 to 100 with page 10 becomes
    // 100 - 10 + 1 = 91. A page of 20 is cut to the 10 units of 0 to 9, which leaves 0 as the only
    // position. A maximum below the minimum shrinks the range to the minimum, so 3 becomes 5.
    const Case kCases[] = {
        {0, 100, 0, 50, 50, 0},  {0, 100, 10, 95, 91, 10}, {0, 100, 10, -5, 0, 10},
        {10, 20, 0, 30, 20, 0},  {0, 9, 20, 5, 0, 10},     {5, 1, 0, 3, 5, 0},
    };
    HWND bar = Make("ScrollBar", SBS_VERT, "", 50, {10, 10, 26, 200});
    HWND list = Make("ListBox", WS_VSCROLL, "", 51, {200, 10, 300, 100});
    for (HWND hwnd : {bar, list}) {
        const int which = hwnd == bar ? SB_CTL : SB_VERT;
        for (const Case& c : kCases) {
            // SIF_ALL replaces range, page and position together, so no case depends on the one
            // before.
            const SCROLLINFO set{sizeof set, SIF_ALL, c.min, c.max, c.page, c.pos, 0};
            EXPECT_EQ(SetScrollInfo(hwnd, which, &set, FALSE), c.kept) << c.min << " " << c.max << " " << c.pos;
            SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
            ASSERT_TRUE(GetScrollInfo(hwnd, which, &got));
            EXPECT_EQ(got.nPos, c.kept);
            EXPECT_EQ(got.nPage, c.pageKept);
        }
    }
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    // SetScrollPos answers with the previous position. That is the 5 left by the last case, which
    // the new range 0 to 10 still admits.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 7, FALSE), 5);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 7);
    int low = -1, high = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 10);
}

TEST_F(ScrollBar, BadArgumentsFailWithTheirErrors)
{
    HWND bar = Make("ScrollBar", SBS_VERT);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 10, 0, 0, 0};
    SetLastError(0);
    DestroyWindow(bar);
    // Zero is also a valid position, so only the error code shows that the call on the destroyed
    // window failed.
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, FALSE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &info));
    // Matches no size a SCROLLINFO may have. The window is alive here, so the error can only come
    // from the arguments.
    info.cbSize = 3;
    EXPECT_FALSE(GetScrollInfo(m_parent, SB_VERT, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    info.cbSize = sizeof info;
    EXPECT_EQ(SetScrollInfo(m_parent, 7, &info, FALSE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ScrollBar, AClickOnAnArrowOrTheTrackTellsTheParent)
{
    HWND bar = Make("ScrollBar", SBS_VERT, "", 50, {10, 10, 26, 210});
    const SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, FALSE);
    Recorder::Get().Clear();
    // The bar is 16 by 200 pixels. The three points hit the top arrow, the bottom arrow and the
    // track below the thumb, which sits at the top because the position is 0. Each press sends its
    // own code, and each release adds SB_ENDSCROLL.
    Click(bar, {8, 2});
    Click(bar, {8, 197});
    Click(bar, {8, 150});
    std::vector<WORD> codes;
    for (const test::Logged& l : Recorder::Get().Of("parent", WM_VSCROLL)) {
        EXPECT_EQ(reinterpret_cast<HWND>(l.lParam), bar);
        codes.push_back(LOWORD(l.wParam));
    }
    EXPECT_EQ(codes, (std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBar, AClickOnAListsOwnBarScrollsIt)
{
    HWND list = Make("ListBox", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, "", 51, {200, 10, 300, 100});
    for (int i = 0; i < 30; ++i)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    RECT client;
    GetClientRect(list, &client);
    // The bar lies outside the client area, so client.right + 3 reaches it in client coordinates.
    // Near the bottom is the down arrow, worth one row; 30 pixels higher is the track, which moves
    // by a page.
    Click(list, {client.right + 3, client.bottom - 3});
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
    Click(list, {client.right + 3, client.bottom - 30});
    EXPECT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 2);
}

} // namespace

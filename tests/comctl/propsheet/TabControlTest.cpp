// The tab control: its items, selection by click and by arrow keys with the parent's
// say, its display area, and what the automation layer reads and picks of it.
#include "user/support/WindowTest.h"

#include "automation/WindowDump.h"
#include "automation/WindowTarget.h"
#include "comctl/comctl.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parent's notifications in order, and its answer to TCN_SELCHANGING.
std::vector<UINT> g_codes;
// Non-zero makes the parent refuse a change of tab. SetUp puts it back to 0, since it outlives the
// single test.
LRESULT g_refuse = 0;

// Records each notification and answers the one that asks for leave. The others get 0, so a
// refusal can't leak into their results.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        g_codes.push_back(header->code);
        return header->code == TCN_SELCHANGING ? g_refuse : 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::string ItemText(HWND tab, int index)
{
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    return SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ? text : "<none>";
}

class TabControlTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "TabParent";
        RegisterClassA(&wc);
        m_parent = CreateWindowExA(0, "TabParent", "Tabs", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
        m_tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 300, 200, m_parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabId)), nullptr, nullptr);
        ASSERT_NE(m_tab, nullptr);
        // Inserting at the current count appends, so the tabs end up as 0 "General", 1 "Security"
        // and 2 "Devices".
        for (const char* label : {"General", "Security", "Devices"})
            Insert(TabCtrl_GetItemCount(m_tab), label, 0);
        TabCtrl_SetCurSel(m_tab, 0);
        // Forgets what setting up may have sent, so a test's list starts with its own actions.
        g_codes.clear();
        g_refuse = 0;
    }

    int Insert(int at, const char* label, LPARAM param)
    {
        TCITEMA item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(label);
        item.lParam = param;
        return TabCtrl_InsertItem(m_tab, at, &item);
    }

    // Clicks the middle of a tab through injected input, so the control goes through its own mouse
    // handling and the parent is asked as it is for a user.
    void ClickTab(int index)
    {
        RECT r{};
        ASSERT_TRUE(TabCtrl_GetItemRect(m_tab, index, &r));
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The item's rectangle is relative to the tab control, while injected mouse input takes
        // screen positions.
        ClientToScreen(m_tab, &at);
        // Moves the clock past the double-click time, so two clicks in a row on the same spot stay
        // two single ones.
        vl::user::AdvanceVirtualClock(GetDoubleClickTime() + 1);
        vl::user::InjectMouse(WM_LBUTTONDOWN, at);
        vl::user::InjectMouse(WM_LBUTTONUP, at);
        // The input is queued; nothing has reached the control until the messages are pumped.
        test::Pump();
    }

    static constexpr int kTabId = 77;
    HWND m_parent = nullptr;
    HWND m_tab = nullptr;
};

TEST_F(TabControlTest, ItemsKeepTheirTextsAndParamsAndTheSelectionFollowsInsertsAndDeletes)
{
    EXPECT_EQ(Insert(99, "Last", 7), 3);  // past the end appends
    EXPECT_EQ(Insert(0, "First", 5), 0);
    EXPECT_EQ(TabCtrl_GetItemCount(m_tab), 5);
    EXPECT_EQ(TabCtrl_GetCurSel(m_tab), 1);  // "General" moved along

    TCITEMA item{};
    item.mask = TCIF_PARAM;
    // The tabs are now First, General, Security, Devices, Last, so index 4 is the appended one
    // with its param 7, and the rename below hits "Security" at 2.
    ASSERT_TRUE(SendMessageA(m_tab, TCM_GETITEMA, 4, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 7);
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>("Renamed");
    ASSERT_TRUE(SendMessageA(m_tab, TCM_SETITEMA, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(ItemText(m_tab, 2), "Renamed");

    // A short buffer gets as much as fits with its terminator.
    char small[4] = {};
    item.pszText = small;
    // Four bytes hold three characters and the terminator, so "Renamed" comes back as "Ren".
    item.cchTextMax = sizeof small;
    SendMessageA(m_tab, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(small, "Ren");

    // Removes "First", which lies before the selected tab, so the selection moves from 1 to 0 and
    // still means "General".
    EXPECT_TRUE(TabCtrl_DeleteItem(m_tab, 0));
    EXPECT_EQ(TabCtrl_GetCurSel(m_tab), 0);
    EXPECT_TRUE(TabCtrl_DeleteItem(m_tab, 0));  // the selected one: none is selected
    EXPECT_EQ(TabCtrl_GetCurSel(m_tab), -1);
    EXPECT_FALSE(TabCtrl_DeleteItem(m_tab, 9));
    EXPECT_EQ(ItemText(m_tab, 9), "<none>");
    // The call returns the previous selection, or -1 on failure. This -1 is for the bad index; the
    // next one means that nothing was selected before, and the third call shows that tab 1 was
    // really taken.
    EXPECT_EQ(TabCtrl_SetCurSel(m_tab, 9), -1);
    EXPECT_EQ(TabCtrl_SetCurSel(m_tab, 1), -1);  // the previous selection
    EXPECT_EQ(TabCtrl_SetCurSel(m_tab, 0), 1);
    EXPECT_TRUE(g_codes.empty());  // set by the program: nobody is asked
}

TEST_F(TabControlTest, UserSelectionAsksTheParentFirstAndANonZeroAnswerKeepsTheTab)
{
    struct Case {
        LRESULT refuse;
        int selectedAfter;
        std::vector<UINT> codes;
    };
    const Case kCases[] = {
        {0, 2, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {1, 0, {TCN_SELCHANGING}},
    };
    for (const Case& c : kCases) {
        // Each case starts from tab 0, and the list is cleared after that. A refused click on tab
        // 2 must leave 0 selected and send no TCN_SELCHANGE.
        TabCtrl_SetCurSel(m_tab, 0);
        g_codes.clear();
        g_refuse = c.refuse;
        ClickTab(2);
        EXPECT_EQ(TabCtrl_GetCurSel(m_tab), c.selectedAfter) << c.refuse;
        EXPECT_EQ(g_codes, c.codes) << c.refuse;
        // The click gives the control the focus even when the parent refuses the change. The key
        // input further down relies on that focus.
        EXPECT_EQ(GetFocus(), m_tab);
    }

    // Arrow keys take the same path, after telling the parent of the key; a click on the
    // current tab or an arrow past the end changes nothing.
    g_refuse = 0;
    TabCtrl_SetCurSel(m_tab, 1);
    g_codes.clear();
    vl::user::InjectKey(VK_RIGHT, true);
    vl::user::InjectKey(VK_RIGHT, false);
    test::Pump();
    EXPECT_EQ(TabCtrl_GetCurSel(m_tab), 2);
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));
    g_codes.clear();
    // Tab 2 is the last one, so this key is reported but asks for no change. The click that
    // follows is on the current tab and adds nothing, so one entry covers both.
    vl::user::InjectKey(VK_RIGHT, true);
    test::Pump();
    ClickTab(2);
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_KEYDOWN}));
    // Asks for the arrow keys, which a dialog would otherwise use to move between its controls.
    EXPECT_EQ(SendMessageA(m_tab, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(TabControlTest, TheDisplayAreaLiesBelowTheTabsAndAdjustingBackGivesTheWindowRect)
{
    RECT window{10, 10, 310, 210};
    RECT display = window;
    // FALSE turns a window rectangle into the display area inside it, and TRUE goes the other way.
    // Undoing the first with the second must give exactly the same four numbers.
    TabCtrl_AdjustRect(m_tab, FALSE, &display);
    RECT tabItem{};
    TabCtrl_GetItemRect(m_tab, 0, &tabItem);
    // The tab's bottom counts from the control's top edge and the display area is in the parent's
    // coordinates, so the window's top of 10 is added before comparing.
    EXPECT_GT(display.top, window.top + tabItem.bottom);
    EXPECT_GT(display.left, window.left);
    EXPECT_LT(display.right, window.right);
    TabCtrl_AdjustRect(m_tab, TRUE, &display);
    EXPECT_TRUE(EqualRect(&display, &window));

    // Tabs run left to right without overlapping, each wide enough for its label.
    RECT second{};
    TabCtrl_GetItemRect(m_tab, 1, &second);
    EXPECT_EQ(second.left, tabItem.right);
    EXPECT_EQ(second.top, tabItem.top);
    // There are three tabs, so index 3 is the first that doesn't exist and must fail.
    EXPECT_FALSE(TabCtrl_GetItemRect(m_tab, 3, &second));
}

TEST_F(TabControlTest, AutomationReadsTheTabsAsRowsAndPicksOneAsAUserWould)
{
    vl::automation::WindowTarget target;
    const std::vector<std::string> expected = {
        "TabParent #0 \"Tabs\" focused",
        "  SysTabControl32 #77 \"\"",
        "    row 0 \"General\" selected",
        "    row 1 \"Security\"",
        "    row 2 \"Devices\"",
    };
    EXPECT_EQ(vl::automation::DumpWindowTree(target, m_parent, false), expected);

    // A row can be named by its text, with no index, or by its index with the text left empty, as
    // the click below does.
    ASSERT_TRUE(target.Select(m_tab, vl::automation::RowRef{std::nullopt, "Devices"}).Ok());
    EXPECT_EQ(TabCtrl_GetCurSel(m_tab), 2);
    vl::automation::ClickArgs click;
    click.row = vl::automation::RowRef{1, {}};
    ASSERT_TRUE(target.Click(m_tab, click).Ok());
    EXPECT_EQ(TabCtrl_GetCurSel(m_tab), 1);
    // Both ways ask the parent and then tell it, two codes each. A selection set by
    // TabCtrl_SetCurSel would have left this list empty.
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, TCN_SELCHANGING, TCN_SELCHANGE}));
    // Row 7 doesn't exist, so the call must report failure instead of picking another tab.
    EXPECT_FALSE(target.Select(m_tab, vl::automation::RowRef{7, {}}).Ok());
}

} // namespace

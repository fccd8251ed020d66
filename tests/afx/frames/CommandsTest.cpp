// What a frame shows of its commands: idle updates of buttons, panes and menu items, prompts
// from menus and the toolbar, tooltips, help, and the end of the main window.
#include "FrameFixture.h"

#include "user/Clock.h"
#include "user/Input.h"

namespace {

using test::FrameTest;

// A button's state bits, or -1 when there is no such button.
int ButtonState(const CToolBar& bar, UINT nID)
{
    return static_cast<int>(::SendMessageA(bar.m_hWnd, TB_GETSTATE, nID, 0));
}

TEST_F(FrameTest, IdleTimeUpdatesButtonsAndIndicatorsThroughTheHandlers)
{
    CTestFrame* pFrame = MakeFrame();
    pFrame->m_nView = ID_SHOW_SMALL;
    pFrame->m_bLocked = TRUE;
    pFrame->m_wndPane.m_bOpened = TRUE;
    m_app.OnIdle(0);
    const CToolBar& bar = pFrame->m_wndToolBar;
    struct Case { UINT nID; int nState; };
    const Case cases[] = {
        {ID_ITEM_OPEN, TBSTATE_ENABLED | TBSTATE_CHECKED},  // checked by the pane
        {ID_ITEM_DELETE, 0},                                // disabled while locked
        {ID_SHOW_LARGE, TBSTATE_ENABLED},
        {ID_SHOW_SMALL, TBSTATE_ENABLED | TBSTATE_CHECKED},  // the radio choice
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonState(bar, c.nID), c.nState) << c.nID;

    // An indicator shows its text while its key is toggled on.
    const CStatusBar& status = pFrame->m_wndStatusBar;
    const int nCaps = status.CommandToIndex(ID_INDICATOR_CAPS);
    EXPECT_EQ(status.GetPaneText(nCaps), "CAP");
    const bool bCapsOn = ::GetKeyState(VK_CAPITAL) & 1;
    EXPECT_EQ(::SendMessageA(status.m_hWnd, SB_GETTEXTLENGTH, nCaps, 0) & 0xFFFF, bCapsOn ? 3 : 0);
    vl::user::InjectKey(VK_CAPITAL, true);
    vl::user::InjectKey(VK_CAPITAL, false);
    test::Pump();
    m_app.OnIdle(0);
    EXPECT_EQ(::SendMessageA(status.m_hWnd, SB_GETTEXTLENGTH, nCaps, 0) & 0xFFFF, bCapsOn ? 0 : 3);
}

TEST_F(FrameTest, MenuItemsAreUpdatedBeforeThePopupShows)
{
    CTestFrame* pFrame = MakeFrame();
    pFrame->m_bLocked = TRUE;
    HMENU hItem = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), 0);
    HMENU hView = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), 1);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hItem), 0);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), 1);
    struct Case { HMENU hMenu; UINT nID; bool bGrayed; bool bChecked; UINT fType; };
    const Case cases[] = {
        {hItem, ID_ITEM_OPEN, false, false, 0},
        {hItem, ID_ITEM_DELETE, true, false, 0},
        {hItem, ID_ITEM_NOBODY, true, false, 0},  // no handler anywhere on the route
        {hItem, ID_ITEM_LOCK, false, true, 0},
        {hView, ID_SHOW_LARGE, false, true, MFT_RADIOCHECK},
        {hView, ID_SHOW_SMALL, false, false, MFT_RADIOCHECK},
    };
    for (const Case& c : cases) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_FTYPE;
        ASSERT_TRUE(::GetMenuItemInfoA(c.hMenu, c.nID, FALSE, &info)) << c.nID;
        EXPECT_EQ((info.fState & MFS_GRAYED) != 0, c.bGrayed) << c.nID;
        EXPECT_EQ((info.fState & MFS_CHECKED) != 0, c.bChecked) << c.nID;
        EXPECT_EQ(info.fType & MFT_RADIOCHECK, c.fType) << c.nID;
    }
}

TEST_F(FrameTest, ADisabledCommandDoesNotRunFromItsAccelerator)
{
    CTestFrame* pFrame = MakeFrame();
    pFrame->m_wndPane.SetFocus();
    MSG msg{pFrame->m_wndPane.m_hWnd, WM_KEYDOWN, 'D', 0, 0, {}};
    vl::user::InjectKey(VK_CONTROL, true);
    test::Pump();
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(pFrame->m_hWnd, &msg));
    EXPECT_EQ(pFrame->m_nDeleted, 1);
    pFrame->m_bLocked = TRUE;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(pFrame->m_hWnd, &msg));
    vl::user::InjectKey(VK_CONTROL, false);
    test::Pump();
    EXPECT_EQ(pFrame->m_nDeleted, 1);
}

TEST_F(FrameTest, ButtonsSeparatorsOfAWidthAndHiddenButtons)
{
    CTestFrame* pFrame = MakeFrame();
    CToolBar& bar = pFrame->m_wndToolBar;
    ASSERT_TRUE(bar.SetButtons(nullptr, 3));
    bar.SetButtonInfo(0, ID_ITEM_OPEN, TBBS_BUTTON, 0);
    bar.SetButtonInfo(1, ID_SEPARATOR, TBBS_SEPARATOR, 40);
    bar.SetButtonInfo(2, ID_ITEM_LOCK, TBBS_CHECKBOX | TBBS_DISABLED, 2);
    CRect first, gap, last;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &gap);
    bar.GetItemRect(2, &last);
    EXPECT_EQ(first, CRect(0, 2, 24, 24));
    EXPECT_EQ(gap.Width(), 40);
    EXPECT_EQ(last.left, first.right + 40);
    UINT nID = 0, nStyle = 0;
    int iImage = 0;
    bar.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(nID, static_cast<UINT>(ID_ITEM_LOCK));
    EXPECT_EQ(nStyle, static_cast<UINT>(TBBS_CHECKBOX | TBBS_DISABLED));
    EXPECT_EQ(iImage, 2);
    EXPECT_EQ(bar.CommandToIndex(ID_ITEM_LOCK), 2);

    // A hidden button takes no room and has no rectangle; past the end there is none either.
    bar.SetButtonStyle(0, TBBS_BUTTON | TBBS_HIDDEN);
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &gap);
    EXPECT_TRUE(first.IsRectEmpty());
    EXPECT_EQ(gap.left, 0);
    bar.GetItemRect(7, &last);
    EXPECT_TRUE(last.IsRectEmpty());
}

TEST_F(FrameTest, PromptsOfMenusAndButtonsShowInTheMessageBar)
{
    CTestFrame* pFrame = MakeFrame();
    const HWND hStatus = pFrame->m_wndStatusBar.m_hWnd;
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_ITEM_DELETE, 0), 0);
    EXPECT_EQ(TextOf(hStatus), "Deletes the item");
    EXPECT_EQ(pFrame->m_nIDTracking, static_cast<UINT>(ID_ITEM_DELETE));
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), 0);
    EXPECT_EQ(TextOf(hStatus), "");
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(TextOf(hStatus), "Ready");

    // Fly-by: the mouse over a button shows its prompt, off the bar the idle message again.
    CRect button;
    pFrame->m_wndToolBar.GetItemRect(3, &button);
    POINT over = button.CenterPoint();
    pFrame->m_wndToolBar.ClientToScreen(&over);
    vl::user::InjectMouse(WM_MOUSEMOVE, over);
    test::Pump();
    EXPECT_EQ(TextOf(hStatus), "Shows large icons");
    POINT away = CRect(PlaceOf(pFrame->m_wndPane)).CenterPoint();
    pFrame->ClientToScreen(&away);
    vl::user::InjectMouse(WM_MOUSEMOVE, away);
    vl::user::AdvanceVirtualClock(300);
    test::Pump();
    EXPECT_EQ(TextOf(hStatus), "Ready");

    // A tooltip's text is the second line of the command's string.
    TOOLTIPTEXTA tip{};
    tip.hdr.code = TTN_NEEDTEXTA;
    tip.hdr.idFrom = ID_ITEM_OPEN;
    tip.lpszText = tip.szText;
    pFrame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(tip.lpszText, "Open");
    tip.hdr.idFrom = ID_ITEM_LOCK;  // no second line
    pFrame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(tip.lpszText, "");
}

// A frame used as a plain child window, whose prompts show in another frame's status bar.
class CListFrame : public CFrameWnd {
public:
    CWnd* m_pMessageBar = nullptr;
    CWnd* GetMessageBar() override { return m_pMessageBar; }
};

TEST_F(FrameTest, AChildFrameShowsItsPromptsInTheMessageBarItIsGiven)
{
    CTestFrame* pFrame = MakeFrame();
    CListFrame* pList = new CListFrame;
    pList->m_pMessageBar = &pFrame->m_wndStatusBar;
    ASSERT_TRUE(pList->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &pFrame->m_wndPane));
    pList->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_ITEM_OPEN, 0), 0);
    EXPECT_EQ(TextOf(pFrame->m_wndStatusBar.m_hWnd), "Opens the item");
    EXPECT_EQ(pFrame->m_nIDLastMessage, static_cast<UINT>(ID_ITEM_OPEN));
}

TEST_F(FrameTest, HelpGoesToTheTrackedCommandTheClickedButtonOrTheFrame)
{
    CTestFrame* pFrame = MakeFrame();
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_ITEM_DELETE, 0), 0);
    EXPECT_TRUE(pFrame->SendMessage(WM_COMMANDHELP));
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_TRUE(pFrame->SendMessage(WM_COMMANDHELP));
    pFrame->SendMessage(WM_COMMAND, ID_HELP_INDEX);
    ASSERT_EQ(Help().size(), 3u);
    EXPECT_EQ(Help()[0].data, HID_BASE_COMMAND + ID_ITEM_DELETE);
    EXPECT_EQ(Help()[1].data, HID_BASE_RESOURCE + IDR_MAIN);
    EXPECT_EQ(Help()[2].command, static_cast<UINT>(HELP_INDEX));

    // The help mode: its message shows, a click on a button asks for that command's help.
    vl::user::ClearWinHelpCalls();
    pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_TRUE(pFrame->m_bHelpMode);
    EXPECT_EQ(TextOf(pFrame->m_wndStatusBar.m_hWnd), "Select an object on which to get Help");
    CRect button;
    pFrame->m_wndToolBar.GetItemRect(1, &button);
    POINT at = button.CenterPoint();
    pFrame->m_wndToolBar.ClientToScreen(&at);
    vl::user::InjectMouse(WM_LBUTTONDOWN, at);
    vl::user::InjectMouse(WM_LBUTTONUP, at);
    PumpThroughFrames();
    EXPECT_FALSE(pFrame->m_bHelpMode);
    EXPECT_EQ(pFrame->m_nDeleted, 0);  // the button's command did not run
    ASSERT_EQ(Help().size(), 1u);
    EXPECT_EQ(Help()[0].data, HID_BASE_COMMAND + ID_ITEM_DELETE);

    // Esc leaves the help mode asking nothing; a command chosen in it asks for its help.
    pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    MSG esc{pFrame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(pFrame->PreTranslateMessage(&esc));
    EXPECT_FALSE(pFrame->m_bHelpMode);
    EXPECT_EQ(TextOf(pFrame->m_wndStatusBar.m_hWnd), "Ready");
    pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    pFrame->SendMessage(WM_COMMAND, ID_ITEM_LOCK);
    EXPECT_FALSE(pFrame->m_bLocked);
    ASSERT_EQ(Help().size(), 2u);
    EXPECT_EQ(Help()[1].data, HID_BASE_COMMAND + ID_ITEM_LOCK);
}

TEST_F(FrameTest, ClosingTheMainWindowEndsTheMessageLoop)
{
    CTestFrame* pFrame = MakeFrame();
    m_app.m_pMainWnd = pFrame;
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // Another frame's close ends only that frame.
    CTestFrame* pOther = MakeFrame();
    pOther->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace

// RecalcLayout around the pane, docking on the four sides, showing and hiding bars, and the
// bar state in the application profile.
#include "FrameFixture.h"

namespace {

using test::FrameTest;

TEST_F(FrameTest, BarsSitAlongTheirSidesAndThePaneTakesTheRest)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    const CRect tool = PlaceOf(pFrame->m_wndToolBar);
    const CRect status = PlaceOf(pFrame->m_wndStatusBar);
    const CRect pane = PlaceOf(pFrame->m_wndPane);
    EXPECT_EQ(tool, CRect(0, 0, 400, 26));  // the default button height and the control's margins
    EXPECT_EQ(status.bottom, 300);
    EXPECT_EQ(status.Width(), 400);
    EXPECT_EQ(pane, CRect(0, 26, 400, status.top));

    // Larger buttons, a bar docked on the left, a hidden status bar.
    pFrame->m_wndToolBar.SetSizes(CSize(31, 30), CSize(24, 22));
    pFrame->RecalcLayout();
    EXPECT_EQ(PlaceOf(pFrame->m_wndToolBar).Height(), 34);
    pFrame->DockControlBar(&pFrame->m_wndToolBar, AFX_IDW_DOCKBAR_LEFT);
    pFrame->ShowControlBar(&pFrame->m_wndStatusBar, FALSE, FALSE);
    EXPECT_EQ(PlaceOf(pFrame->m_wndToolBar), CRect(0, 0, 35, 300));
    EXPECT_EQ(PlaceOf(pFrame->m_wndPane), CRect(35, 0, 400, 300));

    // A delayed show waits for idle time; the frame's size follows its window.
    pFrame->ShowControlBar(&pFrame->m_wndStatusBar, TRUE, TRUE);
    EXPECT_TRUE(pFrame->m_wndStatusBar.IsVisible());
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsWindowVisible());
    m_app.OnIdle(0);
    EXPECT_TRUE(pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_EQ(PlaceOf(pFrame->m_wndPane).bottom, PlaceOf(pFrame->m_wndStatusBar).top);
}

TEST_F(FrameTest, DockingKeepsToTheSidesBothBarAndFrameAllow)
{
    CTestFrame* pFrame = MakeFrame();
    CToolBar& bar = pFrame->m_wndToolBar;
    bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    struct Case { UINT nDockBar; DWORD dwExpectedSide; };
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_BOTTOM},   // the bar does not dock there: stays
        {AFX_IDW_DOCKBAR_FLOAT, CBRS_ALIGN_BOTTOM},   // never floated
        {0, CBRS_ALIGN_TOP},                          // the first side both allow
    };
    for (const Case& c : cases) {
        pFrame->DockControlBar(&bar, c.nDockBar);
        EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, c.dwExpectedSide) << c.nDockBar;
    }
    pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    // The toolbar was made after the status bar, so it sits inside it.
    EXPECT_EQ(PlaceOf(bar).bottom, PlaceOf(pFrame->m_wndStatusBar).top);
    EXPECT_EQ(PlaceOf(pFrame->m_wndPane).top, 0);
}

TEST_F(FrameTest, TheBarToggleCommandsShowHideAndCheck)
{
    CTestFrame* pFrame = MakeFrame();
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(PlaceOf(pFrame->m_wndPane).top, 0);
    HMENU hView = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), 1);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), 1);
    EXPECT_EQ(::GetMenuState(hView, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(::GetMenuState(hView, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
}

TEST_F(FrameTest, BarStateComesBackFromTheProfileAndDamagedEntriesChangeNothing)
{
    m_app.SetRegistryKey("Velmora Tests");
    CTestFrame* pFrame = MakeFrame();
    pFrame->DockControlBar(&pFrame->m_wndToolBar, AFX_IDW_DOCKBAR_BOTTOM);
    pFrame->ShowControlBar(&pFrame->m_wndStatusBar, FALSE, FALSE);
    pFrame->SaveBarState("Layout");
    pFrame->DestroyWindow();

    CTestFrame* pAgain = MakeFrame();
    pAgain->LoadBarState("Layout");
    EXPECT_EQ(pAgain->m_wndToolBar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    EXPECT_FALSE(pAgain->m_wndStatusBar.IsVisible());
    EXPECT_EQ(PlaceOf(pAgain->m_wndToolBar).bottom, 300);

    // A side that is none, a bar that is not there, a count past any frame, a text for a number.
    m_app.WriteProfileInt("Layout-Summary", "Bars", 100000);
    m_app.WriteProfileInt("Layout-Bar1", "Docking", 12345);
    m_app.WriteProfileString("Layout-Bar0", "Visible", "yes");
    m_app.WriteProfileInt("Layout-Bar2", "BarID", 4242);
    pAgain->LoadBarState("Layout");
    EXPECT_EQ(pAgain->m_wndToolBar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    EXPECT_TRUE(pAgain->m_wndStatusBar.IsVisible());  // an unreadable value reads as shown
    m_app.WriteProfileString("Layout-Summary", nullptr, nullptr);
    for (const char* section : {"Layout-Bar0", "Layout-Bar1", "Layout-Bar2"})
        m_app.WriteProfileString(section, nullptr, nullptr);
}

TEST_F(FrameTest, AChildFrameMadeByClassNameIsLaidOutAsTheParentsPane)
{
    CTestFrame* pFrame = MakeFrame();
    pFrame->m_wndPane.DestroyWindow();
    CRuntimeClass* pClass = CRuntimeClass::FromName("CTestFrame");
    ASSERT_NE(pClass, nullptr);
    CTestFrame* pChild = static_cast<CTestFrame*>(pClass->CreateObject());
    ASSERT_TRUE(pChild->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE, CRect(), pFrame));
    ::SetWindowLongPtrA(pChild->m_hWnd, GWLP_ID, AFX_IDW_PANE_FIRST);
    pFrame->RecalcLayout();
    const CRect place = PlaceOf(*pChild);
    EXPECT_EQ(place, CRect(0, 26, 400, PlaceOf(pFrame->m_wndStatusBar).top));
    EXPECT_EQ(AfxGetParentFrame(&pChild->m_wndToolBar), pChild);
    EXPECT_EQ(pChild->GetTopLevelFrame(), pFrame);
    // The child's own bars sit inside it.
    CRect inner;
    pChild->GetClientRect(&inner);
    EXPECT_EQ(PlaceOf(pChild->m_wndToolBar), CRect(0, 0, inner.Width(), 26));
}

} // namespace

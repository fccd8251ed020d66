/*
 * Builds the test frame's bars and pane and routes its commands. Creating the window runs
 * OnCreate, which makes the children and then lays them out. Commands and update requests alike
 * pass through OnCmdMsg, so the pane's open handlers answer before the frame's map is searched.
 */
#include "TestFrame.h"

// Tests pick buttons by index: 1 deletes and 3 shows large icons, the separator counting as 2.
const UINT kTestButtons[5] = {ID_ITEM_OPEN, ID_ITEM_DELETE, ID_SEPARATOR, ID_SHOW_LARGE, ID_SHOW_SMALL};

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

BEGIN_MESSAGE_MAP(CTestPane, CWnd)
    ON_COMMAND(ID_ITEM_OPEN, OnOpen)
    ON_UPDATE_COMMAND_UI(ID_ITEM_OPEN, OnUpdateOpen)
END_MESSAGE_MAP()

void CTestPane::OnOpen()
{
    m_bOpened = TRUE;
    SetWindowText("opened");
}

void CTestPane::OnUpdateOpen(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bOpened);
}

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_ITEM_DELETE, OnDelete)
    ON_UPDATE_COMMAND_UI(ID_ITEM_DELETE, OnUpdateDelete)
    ON_COMMAND(ID_ITEM_LOCK, OnLock)
    ON_UPDATE_COMMAND_UI(ID_ITEM_LOCK, OnUpdateLock)
    ON_COMMAND_RANGE(ID_SHOW_LARGE, ID_SHOW_SMALL, OnShow)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SHOW_LARGE, ID_SHOW_SMALL, OnUpdateShow)
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

BOOL CTestFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Without a pane window, as early in OnCreate or once the pane is destroyed, the frame handles
    // everything.
    if (m_wndPane.m_hWnd && m_wndPane.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Made first, so it keeps the bottom edge when the toolbar docks there too.
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4))
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_wndToolBar.LoadBitmap(IDB_BUTTONS) || !m_wndToolBar.SetButtons(kTestButtons, 5))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    // The empty rectangle is temporary: RecalcLayout finds the pane by this id and sizes it.
    if (!m_wndPane.Create(nullptr, "", WS_VISIBLE, CRect(), this, AFX_IDW_PANE_FIRST))
        return -1;
    RecalcLayout();
    return 0;
}

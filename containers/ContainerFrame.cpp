/*
 * Hosts one container's list window in a frame and passes commands, focus, enabling and directory
 * requests down to it. Create stores the container before the window is made, because OnCreate
 * already needs it to build the toolbar, choose the directory and create the list. The virtual
 * steps have neutral defaults here, which derived kinds replace. The frame lives as long as its
 * window, so Create has to notice when a failure has deleted it.
 */
#include "ContainerFrame.h"

#include "vlcontainers.h"

IMPLEMENT_DYNCREATE(CContainerFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CContainerFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
    ON_COMMAND_EX(ID_DIRECTORY_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_DIRECTORY_TOOLBAR, OnUpdateControlBarMenu)
    ON_MESSAGE(WM_CONTAINER_FRAME_NEW_ITEM, OnNewItem)
END_MESSAGE_MAP()

CContainerFrame::CContainerFrame()
{
    EnableAutomation();
}

BOOL CContainerFrame::Create(CAbsContainer* pContainer, LPCSTR lpszTitle, DWORD dwStyle, const RECT& rect,
                             CWnd* pParent, UINT nID, CWnd* pMessageBar)
{
    m_pMessageBar = pMessageBar;
    m_pContainer = pContainer;
    if (!pContainer) {
        delete this;
        return FALSE;
    }
    // A window whose creation fails takes the object with it; one never made leaves it here.
    bool bGone = false;
    m_pbGone = &bGone;
    const BOOL bMade = CreateEx(0, nullptr, lpszTitle, dwStyle, rect, pParent, nID);
    if (bGone)
        return FALSE;
    // The flag is a local of this call; left set, the pointer would make PostNcDestroy write to a
    // dead stack slot when the window closes later.
    m_pbGone = nullptr;
    if (!bMade) {
        delete this;
        return FALSE;
    }
    return TRUE;
}

BOOL CContainerFrame::CreateInMainFrame(CAbsContainer* pContainer, CWnd* pParent, CWnd* pMessageBar)
{
    if (!Create(pContainer, "ContainerWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST,
                pMessageBar))
        return FALSE;
    // The pane was created with an empty rectangle and gets its real size from this layout.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParent))
        pFrame->RecalcLayout();
    return TRUE;
}

void CContainerFrame::PostNcDestroy()
{
    // Must come before the base call, which deletes this frame.
    if (m_pbGone)
        *m_pbGone = true;
    CFrameWnd::PostNcDestroy();
}

BOOL CContainerFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
        if (!cs.lpszClass)
            return FALSE;
    }
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The base call can add the sunken edge, so it is taken off afterwards, and just for child
    // panes.
    if (cs.style & WS_CHILD)
        cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
}

UINT CContainerFrame::GetCommandId()
{
    return 0;
}

BOOL CContainerFrame::SupportsDirectory()
{
    return m_pContainer ? m_pContainer->SupportsDirectory() : FALSE;
}

void CContainerFrame::GetDirectory(LPSTR lpszBuffer, int* pnSize)
{
    if (m_pContainer) {
        m_pContainer->GetDirectory(lpszBuffer, pnSize);
        return;
    }
    // With no container the result is an empty text of size 0, and either pointer may be NULL. The
    // CString overload leaves its argument untouched instead.
    if (lpszBuffer)
        *lpszBuffer = '\0';
    if (pnSize)
        *pnSize = 0;
}

void CContainerFrame::GetDirectory(CString& strOut)
{
    if (m_pContainer)
        m_pContainer->GetDirectory(strOut);
}

BOOL CContainerFrame::ChangeDirectory(LPCSTR lpszDirectory)
{
    return m_pContainer ? m_pContainer->ChangeDirectory(lpszDirectory) : FALSE;
}

CAbsContainer* CContainerFrame::GetContainer()
{
    return m_pContainer;
}

BOOL CContainerFrame::InitDirectory()
{
    return TRUE;
}

CContainerListWnd* CContainerFrame::CreateContainerWnd()
{
    try {
        // TRUE makes the list window delete itself with its window. NULL on memory shortage makes
        // OnCreate fail.
        return new CContainerListWnd(TRUE);
    } catch (CMemoryException* e) {
        e->Delete();
        return nullptr;
    }
}

BOOL CContainerFrame::CreateToolBar()
{
    // Having no toolbar counts as success, since OnCreate gives up on FALSE.
    return TRUE;
}

int CContainerFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The directory is chosen (and an item-file kind's entries loaded) before the list exists.
    if (!CreateToolBar() || !InitDirectory())
        return -1;
    CContainerListWnd* pWnd = CreateContainerWnd();
    if (!pWnd)
        return -1;
    if (!pWnd->Create(m_pContainer, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST,
                      m_pMessageBar))
        return -1;  // a window that was made and failed has deleted its object
    // Stored after success, so the forwarding handlers above and below find NULL while the list is
    // still being created.
    m_pContainerWnd = pWnd;
    return 0;
}

BOOL CContainerFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pContainerWnd && m_pContainerWnd->m_hWnd &&
        m_pContainerWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CContainerFrame::OnSetFocus(CWnd* pOldWnd)
{
    CFrameWnd::OnSetFocus(pOldWnd);
    if (m_pContainerWnd && m_pContainerWnd->m_hWnd)
        m_pContainerWnd->SetFocus();
}

void CContainerFrame::OnEnable(BOOL bEnable)
{
    // Windows does not change the enabled state of child windows with their parent's, so it is
    // handed down here.
    if (m_pContainerWnd && m_pContainerWnd->m_hWnd)
        m_pContainerWnd->EnableWindow(bEnable);
    CFrameWnd::OnEnable(bEnable);
}

void CContainerFrame::OnDestroy()
{
    // Saved ahead of the base handler, while the bars still have their windows.
    if (HasSection() && m_pBar)
        SaveBarState(m_pszProfileSection);
    CFrameWnd::OnDestroy();
}

LRESULT CContainerFrame::OnNewItem(WPARAM, LPARAM)
{
    // Works like the New Item command but goes straight to the container, past the list window and
    // this frame's own routing.
    if (m_pContainer)
        m_pContainer->OnCmdMsg(ID_ITEM_NEW, CN_COMMAND, nullptr, nullptr);
    return 0;
}

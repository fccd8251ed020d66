/*
 * Creates a bar's window, registers the bar when its parent is a frame window, and keeps its
 * style, visibility and command prompt. A delayed show or hide waits in m_delay until the idle
 * message applies it. The dock site is set at creation and cleared when the window is destroyed,
 * so the destructor unregisters the bar only if that has not happened yet. Mouse moves start a
 * prompt and a timer ends it, both through ShowFlyBy.
 */
#include "ControlBar.h"

#include "comctl/comctl.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    AFX_WM_MOUSE(WM_MOUSEMOVE, OnMouseMove)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// While a prompt shows, this timer looks whether the mouse has left the bar.
constexpr UINT_PTR kFlyByTimer = 0xE000;
constexpr UINT kFlyByCheckMs = 200;

} // namespace

CControlBar::~CControlBar()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(LPCSTR lpszClass, DWORD dwStyle, DWORD dwCtrlStyle, CWnd* pParentWnd, UINT nID)
{
    InitCommonControls();
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CBRS_ bits are not window styles, so they stay in m_dwStyle and are masked out here.
    const DWORD dwWndStyle = (dwStyle & ~static_cast<DWORD>(CBRS_ALL)) | dwCtrlStyle;
    if (!CWnd::Create(lpszClass, nullptr, dwWndStyle, CRect(), pParentWnd, nID))
        return FALSE;
    // Null when the parent is not a frame window; the bar then has no dock site, and the code that
    // uses it tests for that.
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    if (m_pDockSite)
        m_pDockSite->AddControlBar(this);
    return TRUE;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (dwOld == m_dwStyle)
        return;
    OnBarStyleChange(dwOld, m_dwStyle);
    // The XOR leaves just the bits that changed, so the frame lays out again only when the bar's
    // side did.
    if (m_pDockSite && ((dwOld ^ m_dwStyle) & CBRS_ALIGN_ANY))
        m_pDockSite->DelayRecalcLayout();
}

void CControlBar::OnBarStyleChange(DWORD, DWORD)
{
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

BOOL CControlBar::IsVisible() const
{
    // A waiting request counts before the window's real state.
    switch (m_delay) {
    case Delay::Show: return TRUE;
    case Delay::Hide: return FALSE;
    default: return m_hWnd && (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE);
    }
}

void CControlBar::ShowBar(BOOL bShow)
{
    // Drops a waiting request, which would otherwise undo this call at the next idle time.
    m_delay = Delay::None;
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CControlBar::DelayShow(BOOL bShow)
{
    // Compared with the real state, not the waiting one: hiding a visible bar and showing it again
    // before idle time ends at None, and the window is not touched.
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow == bVisible)
        m_delay = Delay::None;
    else
        m_delay = bShow ? Delay::Show : Delay::Hide;
}

void CControlBar::PostNcDestroy()
{
    // With m_bAutoDelete set the object must come from new, and nothing may use it after this
    // call.
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Applied before the visibility test, so a bar just shown has its items updated in the same
    // pass and one just hidden is skipped.
    if (m_delay != Delay::None)
        ShowBar(m_delay == Delay::Show);
    if (GetStyle() & WS_VISIBLE) {
        if (CFrameWnd* pTarget = AfxGetParentFrame(this))
            OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    }
    return 0;
}

UINT CControlBar::CommandAt(POINT) const
{
    return 0;
}

void CControlBar::ShowFlyBy(UINT nID)
{
    m_nFlyByID = nID;
    if (CFrameWnd* pFrame = AfxGetParentFrame(this))
        pFrame->SetMessageText(nID ? nID : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
    // Setting a timer that already runs restarts it, so going from one command to the next keeps a
    // single timer.
    if (nID)
        SetTimer(kFlyByTimer, kFlyByCheckMs);
    else
        KillTimer(kFlyByTimer);
}

void CControlBar::OnMouseMove(UINT, CPoint point)
{
    if (m_dwStyle & CBRS_FLYBY) {
        const UINT nID = CommandAt(point);
        if (nID != m_nFlyByID)
            ShowFlyBy(nID);
    }
    Default();
}

void CControlBar::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kFlyByTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Mouse moves stop reaching the bar once the cursor is outside it, so the position is asked
    // for here.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HWND hWnd = ::WindowFromPoint(cursor);
    // A child window of the bar still counts as the bar.
    if (hWnd != m_hWnd && !::IsChild(m_hWnd, hWnd))
        ShowFlyBy(0);
}

// A frame's control bars: their layout around the pane, docking on the four sides, showing
// and hiding, and the toggles of the View menu.
#include "FrameWnd.h"

#include "ControlBar.h"
#include "DockSides.h"

#include <algorithm>

namespace {

struct Side {
    DWORD dwAlign;
    UINT nDockBarID;
};

// AfxBarSide tests the sides in this order, so a mask that holds several yields the first:
// CBRS_ALIGN_BOTTOM | CBRS_ALIGN_LEFT gives bottom.
constexpr Side kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

} // namespace

DWORD AfxBarSide(DWORD dwStyle)
{
    for (const Side& side : kSides) {
        if (dwStyle & side.dwAlign)
            return side.dwAlign;
    }
    return 0;
}

DWORD AfxDockBarSide(UINT nDockBarID)
{
    for (const Side& side : kSides) {
        if (side.nDockBarID == nDockBarID)
            return side.dwAlign;
    }
    return 0;
}

UINT AfxSideDockBar(DWORD dwSide)
{
    for (const Side& side : kSides) {
        // Needs exactly one side in dwSide; a mask of two matches no row and gives 0.
        if (side.dwAlign == dwSide)
            return side.nDockBarID;
    }
    return 0;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    m_listControlBars.push_back(pBar);
    DelayRecalcLayout();
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
    DelayRecalcLayout();
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    m_bLayoutPending = TRUE;
}

// Each visible bar cuts a strip off the rectangle still free, and the pane gets the remainder. In
// an 800 by 600 client area, a top bar 30 high takes 0 to 30, a left bar 50 wide added next spans
// 30 to 600, and the pane gets 750 by 570 at (50, 30).
void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    // Cleared before the bars move, so a delayed request made during the walk stays pending for
    // the next idle time, while a direct nested call returns at the test above.
    m_bLayoutPending = FALSE;
    CRect rest;
    GetClientRect(&rest);
    // A bar's move may make it ask for a layout; the list is walked as it was.
    const std::vector<CControlBar*> bars = m_listControlBars;
    for (CControlBar* pBar : bars) {
        const DWORD dwSide = AfxBarSide(pBar->m_dwStyle);
        if (!pBar->m_hWnd || !dwSide || !pBar->IsVisible())
            continue;
        const CSize size = pBar->CalcFixedLayout(TRUE, (dwSide & CBRS_ORIENT_HORZ) != 0);
        CRect place = rest;
        switch (dwSide) {
        case CBRS_ALIGN_TOP:
            // The limit keeps the strip inside the free area: with 20 left and a bar 30 high, the
            // bar gets 20 and later bars no height at all.
            place.bottom = rest.top = std::min<LONG>(rest.bottom, rest.top + size.cy);
            break;
        case CBRS_ALIGN_BOTTOM:
            place.top = rest.bottom = std::max<LONG>(rest.top, rest.bottom - size.cy);
            break;
        case CBRS_ALIGN_LEFT:
            place.right = rest.left = std::min<LONG>(rest.right, rest.left + size.cx);
            break;
        default:
            place.left = rest.right = std::max<LONG>(rest.left, rest.right - size.cx);
            break;
        }
        pBar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pPane->SetWindowPos(nullptr, rest.left, rest.top, rest.Width(), rest.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (!pBar || pBar->m_pDockSite != this)
        return;
    // A side counts only when both the bar and the frame allow it; asking for a dock bar on
    // another side leaves the bar where it was.
    const DWORD dwAllowed = pBar->m_dwDockStyle & m_dwDockStyle & CBRS_ALIGN_ANY;
    const DWORD dwSide = nDockBarID ? AfxDockBarSide(nDockBarID) : AfxBarSide(dwAllowed);
    if (!dwSide || !(dwAllowed & dwSide))
        return;
    pBar->m_dwStyle = (pBar->m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | dwSide;
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    // The delayed path only marks the layout as pending, so several changes share one layout at
    // idle time.
    if (bDelay) {
        pBar->DelayShow(bShow);
        DelayRecalcLayout();
        return;
    }
    pBar->ShowBar(bShow);
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* pBar : m_listControlBars) {
        if (pBar->m_hWnd && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::NotifyFloatingWindows(DWORD)
{
    // Bars here are always docked in their frame: there is no floating window to tell.
}

// FALSE, when no bar has this id, lets the command go on to other handlers.
BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (!pBar)
        return FALSE;
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    if (CControlBar* pBar = GetControlBar(pCmdUI->m_nID)) {
        pCmdUI->SetCheck(pBar->IsVisible());
        return;
    }
    pCmdUI->ContinueRouting();
}

/*
 * Keeps a list of panes and mirrors it into the status bar control: UpdateParts sends the right
 * edges and ShowPane sends one pane's text and borders. SetIndicators builds the list, and the
 * pane setters change an entry first and then resend what it affects. Command updating passes each
 * indicator to its handlers through an object that turns enabling and checking into pane style
 * bits. The list holds the true state, so a disabled pane keeps its text while the control shows
 * it blank.
 */
#include "StatusBar.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

// The control's gap between panes and the room a pane's text needs beside it.
constexpr int kBetweenPanes = 2;
constexpr int kTextMargins = 8;

// The update object of a pane: enabling shows its text, a check pops it out.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        Restyle(SBPS_DISABLED, !bOn);
    }
    void SetCheck(int nCheck) override { Restyle(SBPS_POPOUT, nCheck != 0); }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR lpszText) override { Bar()->SetPaneText(static_cast<int>(m_nIndex), lpszText); }

private:
    CStatusBar* Bar() const { return static_cast<CStatusBar*>(m_pOther); }
    void Restyle(UINT nBit, bool bOn)
    {
        // Reads the current style and changes one bit, leaving the others. SetPaneStyle returns
        // early when nothing changed, so repeated updates do not redraw the pane.
        const int nIndex = static_cast<int>(m_nIndex);
        const UINT nStyle = Bar()->GetPaneStyle(nIndex);
        Bar()->SetPaneStyle(nIndex, bOn ? nStyle | nBit : nStyle & ~nBit);
    }
};

} // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The control finds its own height; the frame places it.
    if (!CreateBar(STATUSCLASSNAMEA, dwStyle, CCS_NOPARENTALIGN | CCS_NODIVIDER, pParentWnd, nID))
        return FALSE;
    // The height is measured once the control has sized itself, and CalcFixedLayout reports it
    // from then on.
    CRect rect;
    GetWindowRect(&rect);
    m_cyBar = rect.Height();
    return TRUE;
}

int CStatusBar::TextWidth(LPCSTR lpszText) const
{
    HDC hDC = ::GetDC(m_hWnd);
    // The bar's font must be selected before measuring, or the width would be that of the DC's
    // default font. The old font goes back before the DC is released.
    HGDIOBJ hOld = ::SelectObject(hDC, GetFont());
    SIZE size{};
    ::GetTextExtentPoint32A(hDC, lpszText, static_cast<int>(std::strlen(lpszText)), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // The new list is built aside, so a string that fails to load returns FALSE with the old panes
    // intact. A negative count is taken as zero.
    std::vector<Pane> panes(static_cast<size_t>(std::max(0, nIDCount)));
    for (size_t i = 0; i < panes.size(); ++i) {
        Pane& pane = panes[i];
        // A null array makes every pane a separator. Those after the first get no stretch style
        // and no text, so they are only as wide as the text margins.
        pane.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.nID == ID_SEPARATOR) {
            // The message pane takes the room the indicators leave.
            if (i == 0)
                pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
            continue;
        }
        if (!pane.strText.LoadString(pane.nID))
            return FALSE;
        pane.cxText = TextWidth(pane.strText);
    }
    m_panes = std::move(panes);
    // The parts have to exist in the control before ShowPane can address them by index.
    UpdateParts();
    for (int i = 0; i < GetCount(); ++i)
        ShowPane(i);
    return TRUE;
}

const CStatusBar::Pane* CStatusBar::PaneAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_panes[static_cast<size_t>(nIndex)] : nullptr;
}

void CStatusBar::UpdateParts()
{
    if (m_panes.empty() || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int cxFixed = kBetweenPanes * (GetCount() - 1);
    for (const Pane& pane : m_panes) {
        if (!(pane.nStyle & SBPS_STRETCH))
            cxFixed += pane.cxText + kTextMargins;
    }
    // With a client width of 300, a stretching pane and texts of 30 and 40, the fixed room is 2 *
    // 2 + 38 + 48 = 90, which leaves 210 and gives the edges 210, 250 and 300. The sum comes out
    // even with one stretching pane. A bar that is too narrow gives that pane zero width, not a
    // negative one.
    const int cxStretch = std::max(0, client.Width() - cxFixed);
    std::vector<int> edges;
    int x = 0;
    for (const Pane& pane : m_panes) {
        x += (pane.nStyle & SBPS_STRETCH) ? cxStretch : pane.cxText + kTextMargins;
        edges.push_back(x);
        x += kBetweenPanes;
    }
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::ShowPane(int nIndex)
{
    const Pane* pPane = PaneAt(nIndex);
    if (!pPane)
        return;
    // The border bits share a word with the pane index: the index fills the low byte and the bits
    // lie above it, so they can be joined with OR.
    const WPARAM wType = pPane->nStyle & (SBPS_NOBORDERS | SBPS_POPOUT);
    LPCSTR lpszShown = (pPane->nStyle & SBPS_DISABLED) ? "" : static_cast<LPCSTR>(pPane->strText);
    SendMessage(SB_SETTEXT, static_cast<WPARAM>(nIndex) | wType, reinterpret_cast<LPARAM>(lpszShown));
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first pane with the id wins when several share it, as separators can.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    const Pane* pPane = PaneAt(nIndex);
    return pPane ? pPane->nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // A bad index or a failed query gives an empty rectangle, so the caller never reads an unset
    // one.
    if (!PaneAt(nIndex) || !::SendMessageA(m_hWnd, SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    const Pane* pPane = PaneAt(nIndex);
    return pPane ? pPane->strText : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = GetPaneText(nIndex);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (!PaneAt(nIndex))
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // Null counts as empty text, and unchanged text returns before anything is sent. The pane's
    // width does not follow the new text; it stays as SetIndicators or SetPaneInfo set it.
    const CString strNew = lpszNewText ? lpszNewText : "";
    if (pane.strText == strNew)
        return TRUE;
    pane.strText = strNew;
    if (bUpdate)
        ShowPane(nIndex);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane* pPane = PaneAt(nIndex);
    nID = pPane ? pPane->nID : 0;
    nStyle = pPane ? pPane->nStyle : 0;
    cxWidth = pPane ? pPane->cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (!PaneAt(nIndex))
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(0, cxWidth);
    // The width or the stretch bit may have changed, which moves the edges of other panes too, so
    // all the parts are sent again before this pane is shown.
    UpdateParts();
    ShowPane(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    const Pane* pPane = PaneAt(nIndex);
    return pPane ? pPane->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (!PaneAt(nIndex))
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    if (pane.nStyle == nStyle)
        return;
    // The XOR leaves the bits that differ. Only a change of the stretch bit moves edges; other
    // bits need just this pane redrawn.
    const bool bResize = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nStyle = nStyle;
    if (bResize)
        UpdateParts();
    ShowPane(nIndex);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    // 32767 asks for all the width there is; the height is the one measured in Create.
    return CSize(bStretch ? 32767 : 0, m_cyBar);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // The pane index doubles as the update object's index, which its SetText and Restyle use to
    // find the pane.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // The message pane is the prompts'; a pane nobody handles keeps its state.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // The stretching pane's width depends on the client width, so the edges are worked out anew at
    // each size change.
    UpdateParts();
}

// The window's text is the message pane's.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The first separator pane takes the text. A bar without one leaves the message to the
    // control's default handling.
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return Default();
    SetPaneText(nIndex, reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
}

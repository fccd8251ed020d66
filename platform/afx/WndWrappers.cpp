// The windowing calls on a window object, and the framework's few helpers above them.
#include "Wnd.h"

#include "Font.h"
#include "ModalOwner.h"
#include "WinThread.h"

#include <algorithm>

// Looks at direct children only, in Z order from the top. If two share an ID the first one found
// wins; null means no child has it.
CWnd* CWnd::GetDlgItem(int nID) const
{
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hChild) == nID)
            return FromHandle(hChild);
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

void CWnd::GetWindowText(CString& rString) const
{
    // For "Save" the length is 4 and the call below is given 5, leaving room for the terminator.
    // ReleaseBuffer must follow, because it sets the string's length from what was actually
    // copied.
    const int nLength = GetWindowTextLength();
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer();
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::PostMessageA(m_hWnd, message, wParam, lParam); }
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }

// Turns edges into a size: left 10, top 20, right 110, bottom 70 becomes a 100 by 50 window at 10,
// 20.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, SafeHandle(pWndInsertAfter), x, y, cx, cy, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// A RECT is laid out as two POINTs, so a count of 2 maps both corners in one call; the null handle
// stands for the screen.
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The window uses the font without taking it over, so the font must live as long as the window
    // draws with it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(CGdiObject::SafeHandle(pFont)), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

namespace {

// The style test ends the climb, because GetParent on a popup returns its owner: without the test
// the walk would go on into the owner's windows. A null handle comes back as null.
HWND TopLevelOf(HWND hWnd)
{
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

// Bits are removed before others are added, so a bit in both masks ends up set. Style 0x3 with
// remove 0x1 and add 0x4 becomes 0x6; with remove 0x1 and add 0x1 it stays 0x3 and the result is
// FALSE.
BOOL ChangeStyle(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, nStyleOffset));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, nStyleOffset, static_cast<LONG>(dwNewStyle));
    // nFlags holds extra SWP_ flags, such as SWP_FRAMECHANGED to have the frame recalculated. The
    // fixed flags keep size, position, Z order and activation as they are; zero skips the call.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(TopLevelOf(m_hWnd));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ChangeStyle(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ChangeStyle(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags); }

// Finds the owner for a modal window, starting from hParent or else the main window. *pWndTop
// receives the top-level window, while the return value is its last active popup. With a dialog
// open over the frame, the top is the frame and the owner is the dialog; with no popup they are
// the same.
HWND CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop)
{
    HWND hWnd = hParent ? hParent : SafeHandle(AfxGetMainWnd());
    hWnd = TopLevelOf(hWnd);
    if (pWndTop)
        *pWndTop = hWnd;
    return hWnd ? ::GetLastActivePopup(hWnd) : nullptr;
}

AfxModalOwner::AfxModalOwner(HWND hParent)
{
    HWND hWndTop = nullptr;
    m_hWndOwner = CWnd::GetSafeOwner_(hParent, &hWndTop);
    // A modal window disables its own owner. When that owner is a popup, the top-level window
    // behind it would still take input, so it is disabled here. One that is already disabled is
    // not recorded, so the destructor does not enable it on someone else's behalf.
    if (hWndTop && hWndTop != m_hWndOwner && ::IsWindowEnabled(hWndTop)) {
        ::EnableWindow(hWndTop, FALSE);
        m_hWndDisabledTop = hWndTop;
    }
}

// Enables the top-level window again, so the object has to live until the modal loop has ended.
AfxModalOwner::~AfxModalOwner()
{
    if (m_hWndDisabledTop)
        ::EnableWindow(m_hWndDisabledTop, TRUE);
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    return FromHandle(GetSafeOwner_(SafeHandle(pParent), pWndTop));
}

// Centres on pAlternateOwner if given, otherwise on the parent of a child window or the owner of
// any other window. The size, Z order and activation stay unchanged.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD dwStyle = GetStyle();
    HWND hWndCenter = SafeHandle(pAlternateOwner);
    if (!hWndCenter)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT rcArea;
    RECT rcCenter;
    // SetWindowPos takes a child's position in its parent's client coordinates, so both rectangles
    // are brought into those. Other windows are placed in screen coordinates.
    if (dwStyle & WS_CHILD) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    } else {
        ::SetRect(&rcArea, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        // A hidden or minimized owner gives no useful place to centre on, so the screen is used,
        // as it is with no owner.
        if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // A centre rectangle from 100 to 500 has its middle at 300; a window 200 wide then starts at x
    // 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - rcWindow.Width() / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - rcWindow.Height() / 2;
    // Keep the window inside the area it is shown in.
    x = std::max<int>(rcArea.left, std::min<int>(x, rcArea.right - rcWindow.Width()));
    // The lower limit is applied last, so a window too big for the area keeps its top edge in
    // view: with an area from 0 to 768 and a height of 900, min gives at most -132 and max brings
    // it to 0.
    y = std::max<int>(rcArea.top, std::min<int>(y, rcArea.bottom - rcWindow.Height()));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each child gets the message before its own descendants do. The sends are synchronous, so the
// call returns only after the windows reached have answered.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        ::SendMessageA(hChild, message, wParam, lParam);
        // Checked after the send, so children created while handling the message are reached too.
        // A window without children needs no window object.
        if (bDeep && ::GetWindow(hChild, GW_CHILD))
            FromHandle(hChild)->SendMessageToDescendants(message, wParam, lParam, bDeep);
    }
}

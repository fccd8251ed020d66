/*
 * Turns calls into up-down control messages, with positions and range ends carried as 16-bit
 * halves, so values must fit -32768 to 32767.
 */
#include "SpinButtonCtrl.h"

#include "comctl/comctl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The up-down window class must be registered before a window of it can be created.
    InitCommonControls();
    return CWnd::Create(UPDOWN_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        ::SendMessageA(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy->GetSafeHwnd()), 0)));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessageA(m_hWnd, UDM_GETBUDDY, 0, 0)));
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // The cast to short restores the sign: a low word of 0xFFFB comes back as -5, not 65531.
    return static_cast<short>(LOWORD(::SendMessageA(m_hWnd, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(nPos), 0))));
}

int CSpinButtonCtrl::GetPos() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, UDM_GETPOS, 0, 0));
}

void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    ::SendMessageA(m_hWnd, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}

DWORD CSpinButtonCtrl::GetRange() const
{
    return static_cast<DWORD>(::SendMessageA(m_hWnd, UDM_GETRANGE, 0, 0));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const DWORD range = GetRange();
    // SetRange(-10, 100) packs 100 low and 0xFFF6 high; the casts to short turn these back into
    // 100 and -10.
    lower = static_cast<short>(HIWORD(range));
    upper = static_cast<short>(LOWORD(range));
}

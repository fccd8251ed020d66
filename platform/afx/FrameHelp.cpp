// A frame's help: the help commands, WM_COMMANDHELP, and the help mode in which the next
// click names what help is wanted for.
#include "FrameWnd.h"

#include "ModuleState.h"
#include "WinApp.h"

namespace {

bool IsMessageId(UINT nID)
{
    return nID == 0 || nID == AFX_IDS_IDLEMESSAGE || nID == AFX_IDS_HELPMODEMESSAGE;
}

// Asks each window from hWnd up through its parents and owners for help until one gives it.
bool AskForHelp(HWND hWnd)
{
    for (; hWnd; hWnd = ::GetParent(hWnd)) {
        if (::SendMessageA(hWnd, WM_COMMANDHELP, 0, 0))
            return true;
    }
    return false;
}

} // namespace

// lParam 0: the command whose prompt shows (a menu being tracked), else the frame's own help.
LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0) {
        if (!IsMessageId(m_nIDTracking))
            lParam = static_cast<LPARAM>(HID_BASE_COMMAND + m_nIDTracking);
        else if (m_nIDHelp)
            lParam = static_cast<LPARAM>(HID_BASE_RESOURCE + m_nIDHelp);
    }
    CWinApp* pApp = AfxGetApp();
    if (lParam == 0 || !pApp)
        return FALSE;
    pApp->WinHelp(static_cast<DWORD_PTR>(lParam));
    return TRUE;
}

void CFrameWnd::OnHelpIndex()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(0, HELP_INDEX);
}

void CFrameWnd::OnHelpUsing()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(0, HELP_HELPONHELP);
}

void CFrameWnd::OnHelp()
{
    if (GetTopLevelFrame()->m_bHelpMode)
        return;
    if (AskForHelp(::GetCapture()) || AskForHelp(::GetFocus()) ||
        AskForHelp(::GetLastActivePopup(GetTopLevelFrame()->m_hWnd)))
        return;
    SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
}

void CFrameWnd::OnContextHelp()
{
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop->m_bHelpMode)
        return;
    pTop->m_bHelpMode = TRUE;
    ::SetCapture(pTop->m_hWnd);
    pTop->SetMessageText(AFX_IDS_HELPMODEMESSAGE);
}

void CFrameWnd::ExitHelpMode()
{
    m_bHelpMode = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

// The window under the point answers WM_HELPHITTEST (a toolbar names its button's command),
// or its parents do; else the help is the frame's own.
DWORD CFrameWnd::HelpContextAt(POINT screen)
{
    for (HWND hWnd = ::WindowFromPoint(screen); hWnd && hWnd != m_hWnd && ::IsChild(m_hWnd, hWnd);
         hWnd = ::GetParent(hWnd)) {
        POINT client = screen;
        ::ScreenToClient(hWnd, &client);
        if (const LRESULT lContext = ::SendMessageA(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y)))
            return static_cast<DWORD>(lContext);
    }
    return m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

void CFrameWnd::Help(DWORD_PTR dwContext)
{
    if (dwContext && !SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(dwContext)))
        SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
}

BOOL CFrameWnd::HelpModeMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN: {
        POINT screen{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &screen);
        const DWORD dwContext = HelpContextAt(screen);
        ExitHelpMode();
        Help(dwContext);
        return TRUE;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return TRUE;
    case WM_KEYDOWN:
        if (pMsg->wParam != VK_ESCAPE)
            return FALSE;
        ExitHelpMode();
        return TRUE;
    default:
        return FALSE;
    }
}

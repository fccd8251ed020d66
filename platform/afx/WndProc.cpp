// The framework's window procedure and the dispatch of window messages through the maps.
#include "Wnd.h"

#include "HandlerCall.h"
#include "ThreadState.h"
#include "UserException.h"
#include "WaitCursor.h"

#include <exception>

#include "MessageBox.h"

// Entry point for window messages. A handle with no object in the permanent map gets the system's
// default handling; the rest go to AfxCallWndProc, which adds the per-thread bookkeeping and turns
// exceptions into results.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

namespace {

// What a message answers when its handler failed: WM_CREATE refuses the window.
LRESULT FailedResult(UINT nMsg)
{
    return nMsg == WM_CREATE ? -1 : 0;
}

// Restores the thread's handler depth and current message however the handler ends.
class HandlerScope {
public:
    // The enclosing message is saved by value because handlers nest: a handler that sends another
    // message gets its own message back as current once the inner one returns.
    HandlerScope(AFX_THREAD_STATE* pState, const MSG& msg) : m_pState(pState), m_saved(pState->m_lastSentMsg)
    {
        ++m_pState->m_nHandlerDepth;
        m_pState->m_lastSentMsg = msg;
    }
    ~HandlerScope()
    {
        m_pState->m_lastSentMsg = m_saved;
        --m_pState->m_nHandlerDepth;
    }
    // A copy would lower the depth a second time when it is destroyed.
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    AFX_THREAD_STATE* m_pState;
    MSG m_saved;
};

// While a window's UpdateData runs, what its controls report of the values being set is
// not news to it.
bool NotificationsLockedOut(HWND hWnd)
{
    // The null test keeps an object without a window from matching a lockout field that is itself
    // null.
    return hWnd && AfxGetThreadState()->m_hLockoutNotifyWindow == hWnd;
}

} // namespace

// Runs one message for pWnd. A CException or std::exception stops here and becomes the message's
// failure result, so it does not unwind into the system code that called the window procedure.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Declared outside the try block, so the depth and current message still belong to this
    // message while a catch block reports the error.
    HandlerScope scope(pState, MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}});
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // A CUserException ends the handler silently; other framework exceptions are shown. Either
        // way the object was thrown by pointer and has to be released with Delete().
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError();
        e->Delete();
        lResult = FailedResult(nMsg);
    } catch (const std::exception& e) {
        AfxMessageBox(e.what(), MB_ICONEXCLAMATION);
        lResult = FailedResult(nMsg);
    }
    // A class whose OnNcDestroy did not reach the base's still gets the end of its window.
    if (nMsg == WM_NCDESTROY) {
        // The handler may already have deleted the object, so the map is asked again and pWnd is
        // only compared. It is dereferenced just when the map still holds it for this handle.
        if (CWnd* pLeft = CWnd::FromHandlePermanent(hWnd); pLeft == pWnd)
            pWnd->FinishNcDestroy();
    }
    return lResult;
}

// The message maps go first; default processing runs only when OnWndMsg reports the message
// unhandled, and its answer then becomes the result.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// The low word of wParam is the command ID, the high word the control's code. With lParam null the
// high word is replaced: an accelerator's wParam 0x00010064 gives nID 100 and CN_COMMAND, not code
// 1. During a lockout TRUE is returned, so neither the maps nor default processing see the
// control's report.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    // Menus and accelerators (no control) are plain commands.
    if (!lParam)
        nCode = CN_COMMAND;
    else if (NotificationsLockedOut(m_hWnd))
        return TRUE;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    // Claims the notification without touching *pResult, which OnWndMsg has set to 0.
    if (NotificationsLockedOut(m_hWnd))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // WM_NOTIFY in the high word keeps these codes apart from WM_COMMAND codes, which fit in 16
    // bits. NM_CLICK (-2) has the low word 0xFFFE and becomes 0x004EFFFE.
    const int nCode = static_cast<int>(MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY));
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), nCode, &notify, nullptr);
}

// Commands and notifications are routed through OnCmdMsg and never reach the message lookup below.
// *pResult is written only for a handled message, so a caller must not read it after FALSE.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    // While the wait cursor is shown, answering TRUE ends the processing, so default handling
    // cannot put the class cursor back.
    if (message == WM_SETCURSOR && AfxShowWaitCursor()) {
        bHandled = TRUE;
        lResult = TRUE;
    } else if (message == WM_COMMAND) {
        bHandled = OnCommand(wParam, lParam);
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        bHandled = OnNotify(wParam, lParam, &lResult);
    } else if (const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), message)) {
        bHandled = TRUE;
        const AFX_PMSG pfn = pEntry->pfn;
        // pfn is stored under one general type; nSig names the real signature. Each case must
        // unpack wParam and lParam into exactly those types, so a new signature needs both its own
        // case and a matching handler type.
        switch (pEntry->nSig) {
        case AfxSig_vv:
            AfxCallHandler<void>(this, pfn);
            break;
        case AfxSig_vw:
            AfxCallHandler<void, UINT>(this, pfn, static_cast<UINT>(wParam));
            break;
        case AfxSig_lwl:
            lResult = AfxCallHandler<LRESULT, WPARAM, LPARAM>(this, pfn, wParam, lParam);
            break;
        case AfxSig_is:
            lResult = AfxCallHandler<int, LPCREATESTRUCT>(this, pfn, reinterpret_cast<LPCREATESTRUCT>(lParam));
            break;
        case AfxSig_vwii:
            // For WM_SIZE, lParam 0x01E00280 gives a width of 640 and a height of 480.
            AfxCallHandler<void, UINT, int, int>(this, pfn, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            break;
        case AfxSig_vWnd:
            AfxCallHandler<void, CWnd*>(this, pfn, FromHandle(reinterpret_cast<HWND>(wParam)));
            break;
        case AfxSig_vb:
            AfxCallHandler<void, BOOL>(this, pfn, static_cast<BOOL>(wParam));
            break;
        case AfxSig_vWndPoint:
            AfxCallHandler<void, CWnd*, CPoint>(this, pfn, FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
            break;
        case AfxSig_vwPoint:
            AfxCallHandler<void, UINT, CPoint>(this, pfn, static_cast<UINT>(wParam), CPoint(lParam));
            break;
        case AfxSig_vwWb:
            AfxCallHandler<void, UINT, CWnd*, BOOL>(this, pfn, LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                                                     static_cast<BOOL>(HIWORD(wParam)));
            break;
        case AfxSig_vMenuwb:
            AfxCallHandler<void, CMenu*, UINT, BOOL>(this, pfn, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                                                      LOWORD(lParam), static_cast<BOOL>(HIWORD(lParam)));
            break;
        case AfxSig_vwwh:
            AfxCallHandler<void, UINT, UINT, HMENU>(this, pfn, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
            break;
        case AfxSig_viDRAW:
            AfxCallHandler<void, int, LPDRAWITEMSTRUCT>(this, pfn, static_cast<int>(wParam),
                                                         reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            lResult = TRUE;
            break;
        default:
            // An unknown signature calls nothing and counts as unhandled, so WindowProc falls back
            // to default processing.
            bHandled = FALSE;
            break;
        }
    }
    if (bHandled && pResult)
        *pResult = lResult;
    return bHandled;
}

// The base handlers: what the window would have done without the framework.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These base handlers drop their arguments, so an override that passes changed values to its base
// does not alter the default processing.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
LRESULT CWnd::OnCommandHelp(WPARAM, LPARAM) { return FALSE; }

#include "ThreadState.h"

#include "WinThread.h"

namespace {

// Inside a modal loop (a dialog, a message box), messages reach the framework's
// PreTranslateMessage through the message filter.
LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    MSG* pMsg = reinterpret_cast<MSG*>(lParam);
    if (code >= 0 && pMsg) {
        CWinThread* pThread = AfxGetThread();
        const BOOL bHandled = pThread ? pThread->ProcessMessageFilter(code, pMsg)
                                      : CWnd::WalkPreTranslateTree(nullptr, pMsg);
        if (bHandled)
            return 1;
    }
    return CallNextHookEx(pState->m_hHookMsgFilter, code, wParam, lParam);
}

} // namespace

namespace {

thread_local AFX_THREAD_STATE* t_pLiveState = nullptr;  // the thread's own, while it lives

} // namespace

AFX_THREAD_STATE::AFX_THREAD_STATE()
{
    t_pLiveState = this;
    m_hHookMsgFilter = SetWindowsHookExA(WH_MSGFILTER, MessageFilterHook, nullptr, GetCurrentThreadId());
}

AFX_THREAD_STATE::~AFX_THREAD_STATE()
{
    t_pLiveState = nullptr;
}

AFX_THREAD_STATE* AfxPeekThreadState()
{
    return t_pLiveState;
}

AFX_THREAD_STATE* AfxGetThreadState()
{
    // One per thread, made by whichever framework call the thread makes first.
    thread_local AFX_THREAD_STATE state;
    return &state;
}

BOOL AfxDeleteTempMaps()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // A handler further down the stack may still hold a temporary object.
    if (pState->m_nHandlerDepth != 0)
        return FALSE;
    pState->m_wndMap.DeleteTemp();
    pState->m_menuMap.DeleteTemp();
    pState->m_dcMap.DeleteTemp();
    pState->m_gdiMap.DeleteTemp();
    pState->m_imageListMap.DeleteTemp();
    return TRUE;
}

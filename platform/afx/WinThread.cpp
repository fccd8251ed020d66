/*
 * Starts threads, ties each to its CWinThread object through the thread state, and runs the
 * message loop. CreateThread passes ThreadEntry a StartInfo with an event, and the new thread
 * waits on that event before it runs a worker function or InitInstance and Run. Run alternates
 * OnIdle with PumpMessage, which offers a message to PreTranslateMessage before dispatching it.
 * The current message stays in m_msgCur, where ExitInstance finds the exit code.
 */
#include "WinThread.h"

#include "FrameWnd.h"
#include "ThreadState.h"
#include "WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
    // An application object of a library is destroyed at process end, after the thread's
    // state may be gone: making it again then would reach a destroyed message queue.
    AFX_THREAD_STATE* pState = AfxPeekThreadState();
    if (pState && pState->m_pCurrentWinThread == this)
        pState->m_pCurrentWinThread = nullptr;
}

namespace {

// Allocated by CreateThread. Once the thread exists, ThreadEntry owns it and the event; if the
// thread could not be made, CreateThread frees both.
struct StartInfo {
    CWinThread* pThread;
    HANDLE hReady;  // set once the creator has filled in the thread's handle and id
};

DWORD WINAPI ThreadEntry(LPVOID lpParam)
{
    StartInfo* pInfo = static_cast<StartInfo*>(lpParam);
    CWinThread* pThread = pInfo->pThread;
    // The new thread can run before the creator has stored m_hThread and m_nThreadID, so it must
    // not touch the object until the event is set.
    WaitForSingleObject(pInfo->hReady, INFINITE);
    CloseHandle(pInfo->hReady);
    delete pInfo;
    AfxGetThreadState()->m_pCurrentWinThread = pThread;
    int nResult;
    // A worker has a function and no message pump. Without one, a FALSE from InitInstance skips
    // Run but still calls ExitInstance.
    if (pThread->m_pfnThreadProc)
        nResult = static_cast<int>(pThread->m_pfnThreadProc(pThread->m_pThreadParams));
    else if (!pThread->InitInstance())
        nResult = pThread->ExitInstance();
    else
        nResult = pThread->Run();
    AfxGetThreadState()->m_pCurrentWinThread = nullptr;
    // The flag is read after the thread's work, so that work may still change it. The result is
    // already in a local, because the object may be gone at the return.
    if (pThread->m_bAutoDelete)
        delete pThread;
    return static_cast<DWORD>(nResult);
}

} // namespace

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    HANDLE hReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!hReady)
        return FALSE;
    StartInfo* pInfo = new StartInfo{this, hReady};
    DWORD dwThreadID = 0;
    m_hThread = ::CreateThread(lpSecurityAttrs, nStackSize, &ThreadEntry, pInfo, dwCreateFlags, &dwThreadID);
    if (!m_hThread) {
        CloseHandle(hReady);
        delete pInfo;
        return FALSE;
    }
    m_nThreadID = dwThreadID;
    // From here on the thread may finish and delete this object, so no member, pInfo or hReady may
    // be used after this call.
    SetEvent(hReady);
    return TRUE;
}

BOOL CWinThread::InitInstance()
{
    // A user-interface thread class must override this and return TRUE, or its thread ends without
    // pumping messages.
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After WM_QUIT this is the code given to PostQuitMessage. It is 0 when no message was ever
    // taken, as m_msgCur starts zeroed.
    return static_cast<int>(m_msgCur.wParam);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Timers and painting come again and again; they do not start another round of idle work.
    return pMsg->message != WM_TIMER && pMsg->message != WM_PAINT;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run()
{
    // With an empty queue OnIdle gets 0 and returns TRUE, then gets 1 and returns FALSE, which
    // clears bIdle. PumpMessage then blocks until a message comes, and one that IsIdleMessage
    // accepts starts the count at 0 again.
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // Drains the queue before any idle work, so idle work does not hold up waiting messages.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(CWnd::SafeHandle(pMainWnd), pMsg))
        return TRUE;
    // A window outside the main window's tree still lets the main window see its messages.
    if (pMainWnd && pMsg->hwnd) {
        // FromHandle also gives an object for a window the framework did not create, so its
        // top-level parent can be asked for.
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::ProcessMessageFilter(int code, LPMSG lpMsg)
{
    if (code != MSGF_DIALOGBOX && code != MSGF_MESSAGEBOX)
        return FALSE;
    // With no stop window the walk goes on to the end of the parent chain, as a modal loop's
    // window need not lie below the main window.
    return CWnd::WalkPreTranslateTree(nullptr, lpMsg);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = GetMainWnd();
        const bool bMainShown = pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible();
        if (bMainShown) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
        // Frames outside the main window too: of their own, or inside a dialog or a sheet.
        // An update may destroy a frame; each is looked for again before it is used.
        const std::vector<CFrameWnd*> frames = AfxGetThreadState()->m_frameList;
        for (CFrameWnd* pFrame : frames) {
            // Read again on each pass, because the messages sent below can change the list while
            // the loop runs over its copy.
            const std::vector<CFrameWnd*>& live = AfxGetThreadState()->m_frameList;
            if (std::find(live.begin(), live.end(), pFrame) == live.end() || !pFrame->m_hWnd ||
                pFrame == pMainWnd || !pFrame->IsWindowVisible())
                continue;
            // The main window's descendants already had this update above.
            if (bMainShown && ::IsChild(pMainWnd->m_hWnd, pFrame->m_hWnd))
                continue;
            pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
        return TRUE;
    }
    // Temporary objects from FromHandle end here, so such a pointer must not be kept across idle
    // time.
    AfxDeleteTempMaps();
    return FALSE;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        // No thread was started, so ThreadEntry will not delete the object.
        delete pThread;
        return nullptr;
    }
    return pThread;
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // This check makes the downcast of CreateObject's result below valid.
    if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (!pThread)
        return nullptr;
    if (!pThread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    return pThread;
}

CWinThread* AfxGetThread()
{
    if (CWinThread* pThread = AfxGetThreadState()->m_pCurrentWinThread)
        return pThread;
    // The program's application is the thread object of the thread it runs on.
    CWinApp* pApp = AfxGetApp();
    // Other threads get null rather than the application object, which belongs to one thread.
    return pApp && pApp->m_nThreadID == GetCurrentThreadId() ? pApp : nullptr;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

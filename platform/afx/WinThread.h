// Framework threads: a worker runs a function; a user-interface thread runs a CWinThread
// subclass's InitInstance, its message pump and ExitInstance.
#pragma once

#include "Wnd.h"

typedef UINT (*AFX_THREADPROC)(LPVOID);

#ifndef THREAD_PRIORITY_NORMAL
#define THREAD_PRIORITY_NORMAL 0
#endif

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

    virtual BOOL InitInstance();
    // The message pump: idle work while the queue is empty, until WM_QUIT; then ExitInstance.
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes one message and dispatches it; FALSE at WM_QUIT.
    virtual BOOL PumpMessage();
    // Count 0 updates the command user interface of the main window and its descendants;
    // count 1 frees the temporary handle objects. TRUE while more idle work is left.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();
    // The message filter's call inside a modal loop: TRUE when the message was translated.
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);

    CWnd* m_pMainWnd = nullptr;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;  // delete the object when the thread ends
    MSG m_msgCur{};

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

// Starts a worker thread running pfnThreadProc(pParam).
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// Starts a user-interface thread of class pThreadClass (a dynamically creatable CWinThread).
CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

// The calling thread's object: the one AfxBeginThread made, or the application on its thread.
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();

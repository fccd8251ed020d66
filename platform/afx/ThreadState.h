// The framework's state of one thread: its thread object, handle maps and the message being
// handled. Made on the first framework call of any thread, also one the framework did not start.
#pragma once

#include "DC.h"
#include "HandleMap.h"
#include "ImageList.h"
#include "Wnd.h"

#include <vector>

class CFrameWnd;
class CWinThread;

struct AFX_THREAD_STATE {
    AFX_THREAD_STATE();
    ~AFX_THREAD_STATE();
    AFX_THREAD_STATE(const AFX_THREAD_STATE&) = delete;
    AFX_THREAD_STATE& operator=(const AFX_THREAD_STATE&) = delete;

    CWinThread* m_pCurrentWinThread = nullptr;
    CHandleMap<CWnd, HWND, &CWnd::m_hWnd> m_wndMap;
    CHandleMap<CMenu, HMENU, &CMenu::m_hMenu> m_menuMap;
    CHandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject> m_gdiMap;
    CHandleMap<CDC, HDC, &CDC::m_hDC> m_dcMap;
    CHandleMap<CImageList, HIMAGELIST, &CImageList::m_hImageList> m_imageListMap;
    CWnd* m_pWndInit = nullptr;   // the object CreateEx is making a window for
    int m_nHandlerDepth = 0;      // messages being handled by AfxCallWndProc, outermost first
    MSG m_lastSentMsg{};          // the message Default() passes on
    HWND m_hLockoutNotifyWindow = nullptr;  // the window whose UpdateData is running
    int m_nWaitCursorCount = 0;             // CWaitCursor objects alive on the thread
    std::vector<CFrameWnd*> m_frameList;    // the thread's frames, which idle time updates
    HCURSOR m_hcurWaitCursorRestore = nullptr;  // the cursor the first of them replaced
    HHOOK m_hHookCreate = nullptr;
    HHOOK m_hHookMsgFilter = nullptr;
};

// The calling thread's state; only that thread touches it.
AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
// The calling thread's state when it exists, without making it: NULL before the thread's
// first framework call and after its state was destroyed at thread or process end.
AFX_THREAD_STATE* AFXAPI AfxPeekThreadState();

// Frees the calling thread's temporary objects unless a handler is active on its stack.
BOOL AFXAPI AfxDeleteTempMaps();

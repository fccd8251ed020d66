// A frame's life and its commands: creation from resources, the main window's end, command
// routing, accelerators and tooltips of its bars.
#include "FrameWnd.h"

#include "ControlBar.h"
#include "ModuleState.h"
#include "ThreadState.h"
#include "WinApp.h"
#include "gdi/Dib.h"
#include "kernel/ModuleResources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_COMMANDHELP()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {

constexpr UINT kFrameClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

// A class background may be a system colour index plus one in place of a brush handle; the one
// keeps index 0 apart from a null brush, and there is no handle to free.
HBRUSH WindowBrush()
{
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
}

// The frame class with the icon of resource nIDResource, when the module has one. Made once
// per module and id, so that repeated frames share their class.
LPCSTR IconClass(UINT nIDResource)
{
    static std::mutex lock;
    static std::map<std::pair<HINSTANCE, UINT>, LPCSTR> classes;  // guarded by lock
    LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_ICON);
    const auto icon = vl::kernel::FindModuleResource(hInst, lpszName, RT_ICON);
    // Without an icon the null class name makes PreCreateWindow register the plain frame class.
    if (!icon)
        return nullptr;
    std::lock_guard<std::mutex> guard(lock);
    // The first use of a key inserts a null entry; a registration that fails leaves it null, so
    // the next call tries again.
    LPCSTR& lpszClass = classes[{hInst, nIDResource}];
    if (!lpszClass) {
        HICON hIcon = vl::gdi::IconFromIco(icon->data, icon->size, GetSystemMetrics(SM_CXICON));
        lpszClass = AfxRegisterWndClass(kFrameClassStyle, nullptr, WindowBrush(), hIcon);
    }
    return lpszClass;
}

// A CCmdUI that only learns whether the command is enabled now.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
    // Starts TRUE so that a command with no update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
};

} // namespace

CFrameWnd::CFrameWnd()
{
    AfxGetThreadState()->m_frameList.push_back(this);
}

// Must run on the thread that made the frame, since the list searched is the calling thread's.
CFrameWnd::~CFrameWnd()
{
    std::vector<CFrameWnd*>& frames = AfxGetThreadState()->m_frameList;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    // Bars outliving the frame object (their windows end with its window) forget it.
    for (CControlBar* pBar : m_listControlBars)
        pBar->m_pDockSite = nullptr;
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(kFrameClassStyle, nullptr, WindowBrush());
        if (!cs.lpszClass)
            return FALSE;
    }
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName) {
        hMenu = ::LoadMenuA(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
        if (!hMenu) {
            // No window exists yet whose end could delete the frame, so PostNcDestroy does it
            // here; after FALSE the caller must not use the object.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    // The default rectangle is CW_USEDEFAULT throughout, not a difference of its corners.
    const bool bDefault = CRect(rect) == rectDefault;
    const BOOL bCreated =
        CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, bDefault ? CW_USEDEFAULT : rect.left,
                 bDefault ? CW_USEDEFAULT : rect.top, bDefault ? CW_USEDEFAULT : rect.right - rect.left,
                 bDefault ? CW_USEDEFAULT : rect.bottom - rect.top, CWnd::SafeHandle(pParentWnd), hMenu, pContext);
    if (!bCreated && hMenu)
        ::DestroyMenu(hMenu);
    return bCreated;
}

// One id names the string, icon, menu and accelerators. A string "Editor\nText files" titles the
// window Editor. A missing string, icon or accelerator table is tolerated; a missing menu fails
// the creation.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    CString strTitle;
    if (strFull.LoadString(nIDResource)) {
        const int nNewLine = strFull.Find('\n');
        strTitle = nNewLine < 0 ? strFull : strFull.Left(nNewLine);
    }
    // A failed Create may already have deleted the frame, so no member is touched on this path.
    if (!Create(IconClass(nIDResource), strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEA(nIDResource));
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR lpszResourceName)
{
    if (m_hAccelTable)
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR), lpszResourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The default menu goes with the window; one installed only for a while is its owner's.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault && ::IsMenu(m_hMenuDefault))
        ::SetMenu(m_hWnd, m_hMenuDefault);
    m_hMenuDefault = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnNcDestroy()
{
    // The end of the thread's main window is the end of its message loop.
    if (CWinThread* pThread = AfxGetThread(); pThread && pThread->m_pMainWnd == this) {
        // The thread lets go of the pointer before the base call, as the frame deletes itself once
        // its window is gone.
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    CWnd::OnNcDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no client area worth dividing; restoring it brings another WM_SIZE and
    // with it a layout.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    CFrameWnd* pTop = GetTopLevelFrame();
    // The high word is 0 for a menu choice or button click and 1 for an accelerator, so an
    // accelerator's command is not turned into a help request here.
    if (pTop->m_bHelpMode && HIWORD(wParam) == 0) {
        // In the help mode a command chosen asks for its help instead of running.
        pTop->ExitHelpMode();
        // The mode is left before this point because the fallback WM_COMMAND comes back through
        // this method and would otherwise be taken for a help request again.
        if (!SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(HID_BASE_COMMAND + nID)))
            SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        return TRUE;
    }
    // A control's notification carries its window in lParam and skips the test; menu and
    // accelerator commands carry 0.
    if (!lParam) {
        if (nID == 0)
            return FALSE;
        // A command that became disabled since its menu showed (or by an accelerator) does not run.
        CTestCmdUI state;
        state.m_nID = nID;
        // The probe follows the same route as the command, frame first and then application, and a
        // handler's Enable(FALSE) lands in state. A disabled command is answered TRUE, so it
        // counts as handled and goes no further.
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base goes first so that a handler in a message map can supply its own tip text.
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    return pNMHDR && pNMHDR->code == TTN_NEEDTEXTA && OnToolTipText(pNMHDR, pResult);
}

BOOL CFrameWnd::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    TOOLTIPTEXTA* pTTT = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    // A tool may be registered by its window instead of a command id; the control's id then names
    // the string.
    if (pTTT->uFlags & TTF_IDISHWND)
        nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
    CString strTip;
    CString strFull;
    if (nID && strFull.LoadString(nID)) {
        const int nNewLine = strFull.Find('\n');
        if (nNewLine >= 0)
            strTip = strFull.Mid(nNewLine + 1);
    }
    // Leaves room for the terminator: with the 80 bytes of szText, a tip of 100 characters is cut
    // to 79.
    const size_t nCopied = std::min(static_cast<size_t>(strTip.GetLength()), sizeof pTTT->szText - 1);
    std::memcpy(pTTT->szText, static_cast<LPCSTR>(strTip), nCopied);
    pTTT->szText[nCopied] = '\0';
    // Points into the caller's structure, as strTip is gone on return.
    pTTT->lpszText = pTTT->szText;
    *pResult = 0;
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_bHelpMode && HelpModeMessage(pMsg))
        return TRUE;
    // A translated key comes back as WM_COMMAND to OnCommand, so disabled commands are caught
    // there.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

CFrameWnd* CFrameWnd::GetTopLevelFrame()
{
    CFrameWnd* pFrame = this;
    // AfxGetParentFrame starts above the window given, so each turn climbs and the loop ends at a
    // frame with no frame around it.
    while (CFrameWnd* pOuter = AfxGetParentFrame(pFrame))
        pFrame = pOuter;
    return pFrame;
}

CFrameWnd* AfxGetParentFrame(const CWnd* pWnd)
{
    HWND hWnd = CWnd::SafeHandle(pWnd);
    // The style is tested before each step because GetParent answers a popup's owner; a popup that
    // is no frame thus ends the search with NULL instead of reaching its owner's frame.
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) {
        hWnd = ::GetParent(hWnd);
        if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd)))
            return pFrame;
    }
    return nullptr;
}

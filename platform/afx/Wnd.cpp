// A window object's life: handle maps, creation through the creation hook, subclassing,
// and the end at WM_NCDESTROY.
#include "Wnd.h"

#include "ModuleState.h"
#include "ThreadState.h"
#include "WindowCreateHook.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

constexpr char kDefaultClassName[] = "AfxWnd";

// The framework's own window class: its procedure is the default one, which AfxWndProc
// keeps as the super procedure of every window of the class.
LPCSTR DefaultClass()
{
    // Runs once, on first use, and the result is kept. A class that is already registered counts
    // as success; after a failure the null name makes PreCreateWindow refuse.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kDefaultClassName;
        return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? kDefaultClassName : nullptr;
}

} // namespace

// The creation hook: the window CreateEx is making is attached before its first message.
struct AfxWndHooks {
    // Windows calls this with HCBT_CREATEWND and the new handle in wParam before the window gets
    // WM_NCCREATE, so the object sees that message too.
    static LRESULT CALLBACK CreateHook(int code, WPARAM wParam, LPARAM lParam)
    {
        AFX_THREAD_STATE* pState = AfxGetThreadState();
        if (code == HCBT_CREATEWND && pState->m_pWndInit) {
            CWnd* pWnd = pState->m_pWndInit;
            // Cleared first, so that windows created while this one handles its creation messages
            // are not attached to the same object.
            pState->m_pWndInit = nullptr;
            pWnd->Attach(reinterpret_cast<HWND>(wParam));
            pWnd->HookWindowProc();
        }
        return CallNextHookEx(pState->m_hHookCreate, code, wParam, lParam);
    }
};

AfxWindowCreateHook::AfxWindowCreateHook(CWnd* pWnd) : m_pWnd(pWnd)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // One hook serves the whole thread; later objects find it in place and just set m_pWndInit.
    if (!pState->m_hHookCreate)
        pState->m_hHookCreate = SetWindowsHookExA(WH_CBT, &AfxWndHooks::CreateHook, nullptr, GetCurrentThreadId());
    m_pOuterInit = pState->m_pWndInit;
    pState->m_pWndInit = pWnd;
}

AfxWindowCreateHook::~AfxWindowCreateHook()
{
    // Still set when the window was never made.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pWndInit == m_pWnd)
        pState->m_pWndInit = m_pOuterInit;
}

CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    // A temporary object does not own its window and must leave it alone. DestroyWindow also fails
    // for a window of another thread. Derived parts are already gone here, so messages sent during
    // the destruction reach CWnd's own versions of the virtual methods.
    if (FromHandlePermanent(m_hWnd) == this && GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId())
        ::DestroyWindow(m_hWnd);
    if (m_hWnd)
        Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return AfxGetThreadState()->m_wndMap.FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return AfxGetThreadState()->m_wndMap.LookupPermanent(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // The handle must name an existing window before the map may take it.
    return ::IsWindow(hWndNew) && AfxGetThreadState()->m_wndMap.Attach(this, hWndNew);
}

HWND CWnd::Detach()
{
    return AfxGetThreadState()->m_wndMap.Detach(this);
}

void CWnd::HookWindowProc()
{
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If the window already runs AfxWndProc, storing that as the super procedure would make
    // DefWindowProc call back into it without end.
    if (pfnOld != &AfxWndProc)
        m_pfnSuper = pfnOld;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = DefaultClass();
    return cs.lpszClass != nullptr;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rectangle becomes a position and a size: 10, 20, 110, 70 gives x 10, y 20, width 100 and
    // height 50. For a child window the menu argument carries the control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object holds one window at a time; a second creation would lose the first handle.
    if (m_hWnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The values follow CREATESTRUCT's field order, with height before width and y before x.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY, so the clean-up of an override is run from here. It may
        // delete the object, so nothing may touch a member afterwards.
        PostNcDestroy();
        return FALSE;
    }
    AfxWindowCreateHook hook(this);
    // Reads every argument back from cs, since PreCreateWindow may have changed them.
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                  cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Uses the local handle, not m_hWnd: a creation that fails after the attach can run
    // PostNcDestroy, which may delete the object.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Follows Attach because it works on m_hWnd, and because messages that arrive through
    // AfxWndProc need the object to be in the map.
    HookWindowProc();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* pControl = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    // The control's object just lends its handle; this object is the one that gets attached.
    return pControl ? SubclassWindow(pControl->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

void CWnd::OnNcDestroy()
{
    // Must come first: the default procedure still needs the handle and m_pfnSuper, which
    // FinishNcDestroy clears.
    Default();
    FinishNcDestroy();
}

void CWnd::FinishNcDestroy()
{
    // The old procedure goes back only if nobody subclassed the window after us.
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // Stays last because an override may delete the object.
    PostNcDestroy();
}

void CWnd::PostNcDestroy()
{
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // The values come from the thread's stored message and not from the handler's arguments, so a
    // handler that changes its arguments does not change what the default procedure gets.
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // GetParent gives the owner of an owned pop-up, so the walk can pass from a dialog to its
    // owner window.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        // Looks up permanent objects alone, so other windows are passed over and no temporary
        // object is made for them.
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the offer, so hWndStop itself gets the message too.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

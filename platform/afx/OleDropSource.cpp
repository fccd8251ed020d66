/*
 * Decides when a press becomes a drag and how the drag ends. OnBeginDrag runs its own input loop
 * before the OLE drag and leaves its verdict in m_bDragStarted, which QueryContinueDrag later
 * reads to tell a drop from a cancel. The button flags and start rectangle must be set before
 * OnBeginDrag is called.
 */
#include "OleDropSource.h"
#include "Wnd.h"

#include "ole/UnknownObject.h"
#include "user/user.h"

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

const UINT COleDropSource::nDragMinDist = 2;
const UINT COleDropSource::nDragDelay = 200;

namespace {

// The button message of an MK_ flag: its press or its release.
UINT ButtonMessage(DWORD button, bool press)
{
    if (button == MK_RBUTTON)
        return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (button == MK_MBUTTON)
        return press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    return press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
}

bool TakeInput(MSG* msg)
{
    // Mouse messages are taken before key messages, and both are removed from the queue without
    // being dispatched to a window.
    return PeekMessageA(msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
           PeekMessageA(msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
}

} // namespace

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE)
    , m_dwButtonCancel(MK_RBUTTON)
    , m_dwButtonDrop(MK_LBUTTON)
{
}

HRESULT COleDropSource::XDropSource::QueryInterface(REFIID riid, void** ppvObject)
{
    return vl::ole::QueryOneInterface<IDropSource, IID_IDropSource>(this, riid, ppvObject);
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Tested before the drop button, so cancelling wins when both happen at once.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel)) {
        m_bDragStarted = FALSE;
        return DRAGDROP_S_CANCEL;
    }
    if (!(dwKeyState & m_dwButtonDrop))
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    const DWORD start = GetTickCount();
    const HWND hwnd = CWnd::SafeHandle(pWnd);
    // Without a usable window, or with the desktop, the wait goes on but no capture is taken or
    // checked.
    const bool captured = hwnd && IsWindow(hwnd) && hwnd != GetDesktopWindow();
    if (captured)
        SetCapture(hwnd);
    const UINT dropReleased = ButtonMessage(m_dwButtonDrop, false);
    const UINT cancelPressed = ButtonMessage(m_dwButtonCancel, true);
    // If another window takes the capture, the loop ends with the drag not started.
    while (!m_bDragStarted && (!captured || GetCapture() == hwnd)) {
        MSG msg;
        if (TakeInput(&msg)) {
            if (msg.message == dropReleased || msg.message == cancelPressed ||
                (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
                break;
            // PtInRect leaves out the right and bottom edges, so a point on either already starts
            // the drag.
            m_bDragStarted = !m_rectStartDrag.PtInRect(msg.pt);
        } else {
            // Unsigned subtraction stays right when the tick count wraps. After 150 of the 200 ms,
            // the wait below lasts at most 50 ms.
            const DWORD waited = GetTickCount() - start;
            if (waited < nDragDelay)
                MsgWaitForMultipleObjects(0, nullptr, FALSE, nDragDelay - waited, QS_MOUSE | QS_KEY);
        }
        // Checked on each pass, so a steady flow of messages cannot hold back the delay.
        if (GetTickCount() - start >= nDragDelay)
            m_bDragStarted = TRUE;
    }
    if (captured)
        ReleaseCapture();
    return m_bDragStarted;
}

// The drag loop: a modal loop on the source's thread with the mouse captured by a hidden
// window, in which every mouse or key message is one step of the drag.
#include "dragdrop.h"
#include "HelperWindow.h"
#include "com.h"

#include "user/ModalLoop.h"

namespace {

constexpr char kTrackerClass[] = "VlDragTracker";
constexpr DWORD kAltKey = 0x20;  // MK_ALT: only drag and drop reports it

LRESULT CALLBACK TrackerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Down(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

// The buttons and modifiers as the thread's input has them now.
DWORD KeyState()
{
    DWORD keys = 0;
    if (Down(VK_LBUTTON)) keys |= MK_LBUTTON;
    if (Down(VK_RBUTTON)) keys |= MK_RBUTTON;
    if (Down(VK_MBUTTON)) keys |= MK_MBUTTON;
    if (Down(VK_SHIFT)) keys |= MK_SHIFT;
    if (Down(VK_CONTROL)) keys |= MK_CONTROL;
    if (Down(VK_MENU)) keys |= kAltKey;
    return keys;
}

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

class DragSession {
public:
    DragSession(IDataObject* data, IDropSource* source, DWORD okEffects)
        : m_data(data)
        , m_source(source)
        , m_ok(okEffects)
    {
    }
    ~DragSession()
    {
        if (m_target)
            m_target->Release();
    }

    bool Running() const { return m_end == S_OK; }
    POINT At() const { return m_at; }
    void Cancel() { m_end = DRAGDROP_S_CANCEL; }

    // One step: the source decides whether the drag goes on, then the target under `at`
    // hears of the move and the source of the effect.
    void Step(POINT at, bool escapePressed)
    {
        m_at = at;
        const DWORD keys = KeyState();
        const HRESULT decision = m_source->QueryContinueDrag(escapePressed ? TRUE : FALSE, keys);
        if (decision != S_OK) {
            m_end = decision == DRAGDROP_S_DROP ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
            return;
        }
        Track(keys);
        m_source->GiveFeedback(m_effect);
    }

    // The result of the drag, once it ended; the last target has had Drop or DragLeave.
    HRESULT Finish(DWORD* effect)
    {
        *effect = DROPEFFECT_NONE;
        if (!m_target)
            return DRAGDROP_S_CANCEL;
        if (m_end != DRAGDROP_S_DROP || (m_effect & ~DROPEFFECT_SCROLL) == DROPEFFECT_NONE) {
            m_target->DragLeave();
            return DRAGDROP_S_CANCEL;
        }
        DWORD dropped = m_ok;
        if (SUCCEEDED(m_target->Drop(m_data, KeyState(), Where(), &dropped)))
            *effect = dropped & m_ok;
        return DRAGDROP_S_DROP;
    }

private:
    POINTL Where() const { return {m_at.x, m_at.y}; }

    void Track(DWORD keys)
    {
        IDropTarget* under = vl::ole::DropTargetAt(WindowFromPoint(m_at));
        m_effect = m_ok;
        if (under != m_target) {
            if (m_target) {
                m_target->DragLeave();
                m_target->Release();
            }
            m_target = under;
            if (m_target && FAILED(m_target->DragEnter(m_data, keys, Where(), &m_effect)))
                m_effect = DROPEFFECT_NONE;
        } else {
            if (under)
                under->Release();  // the session holds it already
            if (m_target && FAILED(m_target->DragOver(keys, Where(), &m_effect)))
                m_effect = DROPEFFECT_NONE;
        }
        m_effect = m_target ? m_effect & (m_ok | DROPEFFECT_SCROLL) : DROPEFFECT_NONE;
    }

    IDataObject* m_data;
    IDropSource* m_source;
    DWORD m_ok;
    IDropTarget* m_target = nullptr;  // the target under the mouse, with a reference
    DWORD m_effect = DROPEFFECT_NONE;  // what the target under the mouse would do
    POINT m_at{};
    HRESULT m_end = S_OK;  // S_OK while the drag goes on
};

} // namespace

HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect)
{
    if (!vl::ole::IsOleInitialized())
        return CO_E_NOTINITIALIZED;
    if (!pDataObj || !pDropSource || !pdwEffect)
        return E_INVALIDARG;
    *pdwEffect = DROPEFFECT_NONE;
    const HWND tracker = vl::ole::NewHelperWindow(kTrackerClass, TrackerProc);
    if (!tracker)
        return E_OUTOFMEMORY;
    SetCapture(tracker);
    DragSession session(pDataObj, pDropSource, dwOKEffects);
    POINT at{};
    GetCursorPos(&at);
    session.Step(at, false);
    const bool ended = vl::user::RunModalLoop(
        [&] {
            if (session.Running() && GetCapture() != tracker)
                session.Cancel();  // someone else took the mouse
            return session.Running();
        },
        MSGF_USER,
        [&](MSG& msg) {
            if (IsMouseMessage(msg.message)) {
                session.Step(msg.pt, false);
                return true;
            }
            if (IsKeyMessage(msg.message)) {
                const bool escape = (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE);
                session.Step(session.At(), escape);
                return true;
            }
            return false;
        });
    if (!ended)
        session.Cancel();  // the program is quitting
    if (GetCapture() == tracker)
        ReleaseCapture();
    DestroyWindow(tracker);
    return session.Finish(pdwEffect);
}

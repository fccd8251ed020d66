// Synthetic input, the key state, the cursor and the mouse capture.
#include "user/Input.h"

#include "user/Clock.h"
#include "user/Queue.h"

#include "user/WindowSeams.h"

#include "kernel/AsciiCase.h"

#include <algorithm>
#include <cstdlib>

namespace vl::user {

namespace {

// The input state of the process. Guarded by Lock().
struct InputState {
    // Bit 0x80 means down and bit 0x01 is the toggle. This state changes at injection, ahead of
    // each queue's own keys, which change when the message is taken.
    BYTE asyncKeys[256]{};
    POINT cursor{};
    // May still name a window that no longer exists, so readers look it up with FindWindowObject
    // before using it.
    HWND capture = nullptr;
    // The press a following one is compared with. It is cleared once a double click is made, so a
    // third quick press starts a new pair.
    struct {
        UINT message = 0;
        HWND hwnd = nullptr;
        DWORD time = 0;
        POINT at{};
    } lastPress;
};

InputState& State()
{
    // Allocated once and not deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* state = new InputState;
    return *state;
}

constexpr DWORD kDoubleClickTime = 500;

bool IsPress(UINT m)
{
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN;
}

// Returns 0 for a message that is not a button's, which callers use as the test.
UINT ButtonKey(UINT m)
{
    switch (m) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return VK_LBUTTON;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return VK_RBUTTON;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return VK_MBUTTON;
    default: return 0;
    }
}

// Includes double clicks, because by the time a message is taken from the queue its press may have
// become one.
bool IsButtonDown(UINT m)
{
    return IsPress(m) || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK;
}

void SetKey(BYTE* keys, UINT vk, bool down)
{
    // A repeated down without a release does not flip the toggle. Two full presses take a key from
    // 0x00 through 0x81, 0x01 and 0x80 back to 0x00.
    if (down && !(keys[vk] & 0x80))
        keys[vk] ^= 0x01;  // the toggle flips on each press
    keys[vk] = static_cast<BYTE>(down ? (keys[vk] | 0x80) : (keys[vk] & ~0x80));
}

WPARAM MouseKeys(const BYTE* keys)
{
    WPARAM flags = 0;
    if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

bool Contains(const RECT& r, POINT p)
{
    return PtInRect(&r, p) != FALSE;
}

// A window's rectangle is relative to its parent's client area, so the parent's client origin is
// added.
RECT ScreenRect(const Window& w)
{
    const POINT origin = ClientOrigin(w.parent);
    RECT r = w.rect;
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// The deepest shown window under a screen point; a disabled child gives its parent.
// Group boxes and static controls that do not notify answer WM_NCHITTEST with
// HTTRANSPARENT: the mouse reaches the window beneath them.
bool TransparentToMouse(const Window& w)
{
    // Decided from the class name and style, so the hit test need not send a message while Lock()
    // is held.
    const std::string& name = w.cls->name;
    if (vl::kernel::EqualsIgnoringAsciiCase(name, "Button"))
        return (w.style & BS_TYPEMASK) == BS_GROUPBOX;
    return vl::kernel::EqualsIgnoringAsciiCase(name, "Static") && !(w.style & SS_NOTIFY);
}

HWND HitTest(POINT screen, bool skipDisabled)
{
    HWND found = nullptr;
    // The first visible match in list order wins; with none the result is null.
    for (HWND top : Desktop().children) {
        Window* w = FindWindowObject(top);
        if ((w->style & WS_VISIBLE) && Contains(ScreenRect(*w), screen)) {
            found = top;
            break;
        }
    }
    while (found) {
        Window* w = FindWindowObject(found);
        RECT client = w->client;
        const POINT origin = ClientOrigin(found);
        // Moves the client rectangle so its corner lies on the client's screen origin: {3, 22,
        // 203, 122} with origin {103, 122} becomes {103, 122, 303, 222}. A point on the frame then
        // stops at this window without a search of its children.
        OffsetRect(&client, origin.x - w->client.left, origin.y - w->client.top);
        if (!Contains(client, screen))
            break;
        HWND next = nullptr;
        for (HWND child : w->children) {
            Window* c = FindWindowObject(child);
            if ((c->style & WS_VISIBLE) && !TransparentToMouse(*c) && Contains(ScreenRect(*c), screen)) {
                // A disabled child ends the search without becoming the target, so the parent gets
                // the point and siblings later in the list are not tried.
                if (!(skipDisabled && (c->style & WS_DISABLED)))
                    next = child;
                break;
            }
        }
        if (!next)
            break;
        found = next;
    }
    return found;
}

// The window keys go to: the focus of the foreground window's thread, else that window.
HWND KeyTarget(std::shared_ptr<Queue>* queue)
{
    // On success the queue is set as well: it belongs to the foreground window's thread, and the
    // message must be posted there.
    Window* foreground = FindWindowObject(ForegroundWindow());
    if (!foreground)
        return nullptr;
    *queue = QueueOf(foreground->threadId);
    if (!*queue)
        return nullptr;
    return (*queue)->focus ? (*queue)->focus : foreground->handle;
}

LPARAM KeyData(bool down, bool wasDown, bool alt)
{
    // The low word is a repeat count of 1, bit 29 is Alt, bit 30 the earlier state and bit 31 a
    // release. Letting go of a held key without Alt gives 0xC0000001.
    DWORD data = 1;
    if (alt)
        data |= 1u << 29;
    if (wasDown)
        data |= 1u << 30;
    if (!down)
        data |= 1u << 31;
    return static_cast<LPARAM>(data);
}

void PostMouseMessage(InputState& s, HWND target, UINT message, POINT screen)
{
    Window* w = FindWindowObject(target);
    auto queue = QueueOf(w->threadId);
    if (!queue)
        return;
    const POINT origin = ClientOrigin(target);
    // The position is relative to the target's client area and can be negative under capture; the
    // screen point travels beside it.
    const MSG msg{target, message, MouseKeys(s.asyncKeys),
                  MAKELPARAM(screen.x - origin.x, screen.y - origin.y), Clock::Now(), screen};
    PostInput(*queue, msg);
}

} // namespace

// Gives a reference into the shared state, so the caller must hold Lock() while using it.
HWND& CaptureWindow()
{
    return State().capture;
}

bool InjectMouse(UINT message, POINT screen)
{
    Guard guard(Lock());
    InputState& s = State();
    // The cursor and key state are updated before a target is sought, so they change even when the
    // result is false.
    s.cursor = screen;
    if (const UINT key = ButtonKey(message))
        SetKey(s.asyncKeys, key, IsPress(message));
    // A live capture window gets the mouse wherever it is; otherwise the window under the point
    // does.
    HWND target = FindWindowObject(s.capture) ? s.capture : HitTest(screen, true);
    Window* w = FindWindowObject(target);
    if (!w)
        return false;
    if (!s.capture && (FindWindowObject(TopLevelOf(target))->style & WS_DISABLED))
        return false;  // a window a modal one has disabled takes no input
    if (IsPress(message)) {
        const DWORD now = Clock::Now();
        const auto& last = s.lastPress;
        // The unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // The same button, the same window and a small distance are needed too.
        const bool twice = last.message == message && last.hwnd == target && now - last.time <= kDoubleClickTime &&
                           std::abs(screen.x - last.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                           std::abs(screen.y - last.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // Without CS_DBLCLKS a second quick press stays an ordinary press and is remembered as the
        // latest.
        if (twice && (w->cls->style & CS_DBLCLKS)) {
            s.lastPress = {};
            // The distance from press to double click is the same for all three buttons, so the
            // left button's serves for each.
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        } else {
            s.lastPress = {message, target, now, screen};
        }
    }
    PostMouseMessage(s, target, message, screen);
    return true;
}

bool InjectKey(UINT virtualKey, bool down)
{
    if (virtualKey == 0 || virtualKey > 0xFF)
        return false;
    Guard guard(Lock());
    InputState& s = State();
    // Read before SetKey overwrites it, since the message reports the earlier state.
    const bool wasDown = s.asyncKeys[virtualKey] & 0x80;
    SetKey(s.asyncKeys, virtualKey, down);
    std::shared_ptr<Queue> queue;
    const HWND target = KeyTarget(&queue);
    if (!target)
        return false;
    const bool alt = s.asyncKeys[VK_MENU] & 0x80;
    const bool ctrl = s.asyncKeys[VK_CONTROL] & 0x80;
    // Ctrl with Alt is not a system key, so Ctrl+Alt+Q gives WM_KEYDOWN while Alt+Q gives
    // WM_SYSKEYDOWN. Alt is named by itself because on its release the alt flag is already clear.
    // Without a focus window keys count as system keys.
    const bool system = (alt && !ctrl) || virtualKey == VK_MENU || virtualKey == VK_F10 || !queue->focus;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostInput(*queue, {target, message, virtualKey, KeyData(down, wasDown, alt), Clock::Now(), s.cursor});
    return true;
}

bool InjectChar(char character)
{
    Guard guard(Lock());
    InputState& s = State();
    std::shared_ptr<Queue> queue;
    const HWND target = KeyTarget(&queue);
    if (!target)
        return false;
    const bool alt = s.asyncKeys[VK_MENU] & 0x80;
    // The cast to unsigned keeps a character such as 0xE9 from being sign-extended in wParam.
    PostInput(*queue, {target, alt ? static_cast<UINT>(WM_SYSCHAR) : static_cast<UINT>(WM_CHAR),
                       static_cast<unsigned char>(character), KeyData(true, false, alt), Clock::Now(), s.cursor});
    return true;
}

void TakeInputState(Queue& queue, const MSG& msg)
{
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYUP ||
        msg.message == WM_SYSKEYUP)
        SetKey(queue.keys, static_cast<UINT>(msg.wParam & 0xFF), msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN);
    else if (const UINT key = ButtonKey(msg.message))
        SetKey(queue.keys, key, IsButtonDown(msg.message));
}

void ChooseCursorFor(const MSG& msg)
{
    // While this thread holds the capture, no cursor messages are sent.
    if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST || GetCapture())
        return;
    // WM_NCHITTEST takes screen coordinates, and its answer tells WM_SETCURSOR which part of the
    // window was hit.
    const LRESULT hit = SendMessageA(msg.hwnd, WM_NCHITTEST, 0, MAKELPARAM(msg.pt.x, msg.pt.y));
    SendMessageA(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(hit, msg.message));
}

std::vector<DWORD> UiThreads()
{
    // AllUiThreadsIdle calls this with Lock() already held, so the lock must allow the same thread
    // to enter twice.
    Guard guard(Lock());
    std::vector<DWORD> ids;
    for (HWND hwnd : AllWindows()) {
        const DWORD id = FindWindowObject(hwnd)->threadId;
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

bool AllUiThreadsIdle()
{
    Guard guard(Lock());
    for (DWORD id : UiThreads()) {
        auto queue = QueueOf(id);
        // A thread without a queue does not count as busy, and with no windows at all the answer
        // is true.
        if (queue && !queue->idle)
            return false;
    }
    return true;
}

} // namespace vl::user

using namespace vl::user;

HWND SetCapture(HWND hwnd)
{
    HWND old;
    {
        Guard guard(Lock());
        if (!CheckOwnWindow(hwnd))
            return nullptr;
        old = FindWindowObject(State().capture) ? State().capture : nullptr;
        // The new capture is in place before the old window hears of it, so its handler already
        // sees the change.
        State().capture = hwnd;
    }
    if (old && old != hwnd) {
        // A window of another thread gets the message posted, so this thread does not wait for it.
        if (GetWindowThreadProcessId(old, nullptr) == GetCurrentThreadId())
            SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
        else
            PostMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    return old;
}

BOOL ReleaseCapture()
{
    HWND old;
    {
        Guard guard(Lock());
        Window* w = FindWindowObject(State().capture);
        // Nothing captured, or a capture held by another thread, still counts as success and
        // changes nothing.
        if (!w || w->threadId != GetCurrentThreadId())
            return TRUE;
        old = State().capture;
        State().capture = nullptr;
    }
    SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    Guard guard(Lock());
    Window* w = FindWindowObject(State().capture);
    // A capture held by another thread reads as none.
    return w && w->threadId == GetCurrentThreadId() ? w->handle : nullptr;
}

SHORT GetKeyState(int virtKey)
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    const BYTE k = queue.keys[virtKey & 0xFF];
    // A key that is down gives a negative value, with the toggle in bit 0: 0x81 becomes 0xFF81.
    return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int virtKey)
{
    Guard guard(Lock());
    // Reports just whether the key is down now; the low bit stays clear.
    return static_cast<SHORT>((State().asyncKeys[virtKey & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(PBYTE keyState)
{
    if (!keyState) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    std::copy(std::begin(queue.keys), std::end(queue.keys), keyState);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    Guard guard(Lock());
    *point = State().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    Guard guard(Lock());
    const SIZE screen = ScreenSize();
    // Keeps the cursor on the screen: with a width of 800, x = 900 becomes 799. No mouse message
    // is posted for the move.
    State().cursor = {std::clamp(x, 0, screen.cx - 1), std::clamp(y, 0, screen.cy - 1)};
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return kDoubleClickTime;
}

HWND WindowFromPoint(POINT point)
{
    Guard guard(Lock());
    return HitTest(point, true);
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    Guard guard(Lock());
    Window* w = CheckWindow(parent);
    if (!w)
        return nullptr;
    // The point is in the parent's client coordinates, the same ones the children's rectangles
    // use, so no conversion is needed.
    const RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    if (!PtInRect(&client, point))
        return nullptr;
    for (HWND child : w->children) {
        Window* c = FindWindowObject(child);
        // Direct children alone are tried, and hidden, disabled or mouse-transparent ones count
        // too, unlike in HitTest.
        if (PtInRect(&c->rect, point))
            return child;
    }
    return parent;
}

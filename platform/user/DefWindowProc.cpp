// What a window does with a message its own procedure leaves alone.
#include "user/MenuWindows.h"
#include "user/Window.h"
#include "user/WindowSurface.h"

#include "user/WindowSeams.h"

#include <algorithm>
#include <cstring>

using namespace vl::user;


namespace {

// `size` counts the terminator, the result does not: "Hello" with a size of 4 gives "Hel" and 3. A
// size of 0 is refused first, as size - 1 would wrap round.
LRESULT CopyText(HWND hwnd, WPARAM size, LPSTR buffer)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w || !buffer || size == 0)
        return 0;
    const size_t n = std::min(w->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

bool SetText(HWND hwnd, LPCSTR text)
{
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return false;
        // Null text counts as empty. The lock ends with this block, so listeners are told without
        // it and may read the new text.
        w->text = text ? text : "";
    }
    NotifyListeners(hwnd, WindowChange::Text);
    return true;
}

// Null for a window without WS_CHILD, so messages passed upwards stop at the top-level window and
// do not go on to an owner.
HWND ParentOfChild(HWND hwnd)
{
    Guard guard(Lock());
    Window* w = FindWindowObject(hwnd);
    return w && (w->style & WS_CHILD) ? w->parent : nullptr;
}

// The parent may choose first, and keeps its choice by answering TRUE; otherwise the class's
// cursor shows over the client area (a child's own, when it has one, replaces its parent's)
// and the arrow over the frame.
bool ChooseCursor(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A parent that also ends in DefWindowProcA asks its own parent first, so the outermost window
    // chooses first and each inner one may replace the cursor it set.
    if (HWND parent = ParentOfChild(hwnd)) {
        if (SendMessageA(parent, WM_SETCURSOR, wParam, lParam))
            return true;
    }
    HCURSOR cursor = nullptr;
    if (LOWORD(lParam) == HTCLIENT) {
        Guard guard(Lock());
        if (Window* w = FindWindowObject(hwnd))
            cursor = w->cls->cursor;
    } else {
        cursor = LoadCursorA(nullptr, IDC_ARROW);
    }
    // A class without a cursor leaves the one that a parent has just set.
    if (cursor)
        SetCursor(cursor);
    return false;
}

// WM_SIZE and WM_MOVE follow from WM_WINDOWPOSCHANGED, as on the platform.
void ReportPosition(HWND hwnd, const WINDOWPOS& pos)
{
    // The values are copied under the lock and the messages sent after it. The WM_MOVE handler may
    // move or destroy the window, and WM_SIZE still reports the size as copied here.
    RECT client{};
    POINT origin{};
    DWORD style = 0;
    {
        Guard guard(Lock());
        Window* w = FindWindowObject(hwnd);
        if (!w)
            return;
        client = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        origin = ClientOriginInParent(*w);
        style = w->style;
    }
    if (!(pos.flags & SWP_NOMOVE))
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    // A changed frame can alter the client area while the window keeps its size, so it reports
    // WM_SIZE even with SWP_NOSIZE.
    if (!(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED)) {
        // Minimized is tested first, so it wins when both style bits are set.
        const WPARAM kind = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
}

LRESULT HitTest(HWND hwnd, LPARAM lParam)
{
    // The macros keep the sign, which LOWORD would lose; screen coordinates can be negative.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT window;
    if (!GetWindowRect(hwnd, &window) || !PtInRect(&window, p))
        return HTNOWHERE;
    ScreenToClient(hwnd, &p);
    RECT client;
    GetClientRect(hwnd, &client);
    if (PtInRect(&client, p))
        return HTCLIENT;
    // Here the point is inside the window but outside its client area, so a negative y lies above
    // the client. WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is
    // compared; a window with just a border gives HTBORDER.
    return p.y < 0 && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ? HTCAPTION : HTBORDER;
}

void ContextMenuFromKeyboard(HWND hwnd)
{
    // A position of -1 tells the receiver that the menu was asked for by key, with no mouse point.
    SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
}

} // namespace

// Blocks that touch a Window hold the lock, and most steps that send messages or draw come after
// it is released, since those can run window procedures.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName)
            SetText(hwnd, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // With wParam zero, lParam points to a single RECT: the window's rectangle on entry, the
        // client's on return.
        if (rect && !wParam) {
            Guard guard(Lock());
            if (Window* w = FindWindowObject(hwnd)) {
                RECT client = ClientFromStyle(w->style, w->exStyle, *rect);
                // A child's menu field is its control identifier, so it gets no menu bar. The
                // minimum keeps a low window's client from turning over: a top of 20, a bottom of
                // 30 and a bar of 19 give a top of 30, not 39.
                if (w->menu && !(w->style & WS_CHILD))
                    client.top = std::min(client.bottom, client.top + GetSystemMetrics(SM_CYMENU));
                // The client rectangle was worked out from the window's own corner; this moves it
                // into the coordinates of the rectangle passed in.
                OffsetRect(&client, rect->left, rect->top);
                *rect = client;
            }
        }
        return 0;
    }
    case WM_SETTEXT: {
        const bool set = SetText(hwnd, reinterpret_cast<LPCSTR>(lParam));
        // Only a window with a full caption shows its text in the frame, so others need no
        // redrawing.
        if (set && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
            DrawFrame(hwnd);
        return set;
    }
    case WM_GETTEXT:
        return CopyText(hwnd, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_SETFONT: {
        // Only the handle is kept: the font stays the sender's, and must outlive its use by the
        // window.
        Guard guard(Lock());
        if (Window* w = CheckWindow(hwnd))
            w->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    }
    case WM_GETFONT: {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        return w ? reinterpret_cast<LRESULT>(w->font) : 0;
    }
    case WM_CLOSE:
        // A window that wants to ask or refuse must handle WM_CLOSE itself and not pass it on.
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are the system's own and are masked off: 0xF061 is still SC_CLOSE,
        // 0xF060.
        switch (wParam & 0xFFF0) {
        // Goes through WM_CLOSE, not straight to DestroyWindow, so the window's procedure can
        // still refuse.
        case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_ACTIVATE:
        // The high word is set for a minimized window, which is activated without getting the
        // focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE: {
        {
            Guard guard(Lock());
            // Stored before DrawFrame, which then paints the caption in its new state.
            if (Window* w = FindWindowObject(hwnd))
                w->captionActive = wParam != FALSE;
        }
        DrawFrame(hwnd);
        // TRUE lets the change of activation go ahead.
        return TRUE;
    }
    case WM_NCPAINT:
        DrawFrame(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return DefEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return DefControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_MOUSEACTIVATE:
        // The parent decides first, and a zero answer leaves the decision here. Through nested
        // children the question climbs to the top-level window.
        if (HWND parent = ParentOfChild(hwnd)) {
            if (const LRESULT answer = SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        }
        return MA_ACTIVATE;
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            ReportPosition(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Nothing is drawn, but the pair marks the update region as painted; without it WM_PAINT
        // would keep coming.
        if (BeginPaint(hwnd, &paint))
            EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_NCHITTEST:
        return HitTest(hwnd, lParam);
    case WM_SETCURSOR:
        return ChooseCursor(hwnd, wParam, lParam);
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_CONTEXTMENU carries screen coordinates, while the button message has client ones.
        ClientToScreen(hwnd, &p);
        SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_KEYUP:
        if (wParam == VK_APPS)
            ContextMenuFromKeyboard(hwnd);
        return 0;
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        MenuBarKey(hwnd, message, wParam);
        return 0;
    case WM_LBUTTONDOWN: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        MenuBarClick(hwnd, p);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (message == WM_SYSKEYDOWN)
            MenuBarKey(hwnd, message, wParam);
        // The high bit of GetKeyState tells that Shift is down now. F10 normally comes as
        // WM_SYSKEYDOWN, which is why both key messages share this code.
        if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000))
            ContextMenuFromKeyboard(hwnd);
        else if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (1 << 29))) {
            // Bit 29 of lParam tells that Alt was down. The command goes to the top-level window
            // even when a child has the focus, and is posted so that closing starts from the
            // message loop and not inside this key message.
            Guard guard(Lock());
            const HWND top = TopLevelOf(hwnd);
            PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_CONTEXTMENU:
        // Climbs from parent to parent until a window handles it; wParam still names the window
        // where it began.
        if (HWND parent = ParentOfChild(hwnd))
            SendMessageA(parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        // Consent: a window that wants to prevent the end of the session or its own restoring must
        // answer for itself.
        return TRUE;
    case WM_GETDLGCODE:
    default:
        return 0;
    }
}

// The button control: push buttons, check boxes, three-state boxes, radio buttons, group
// boxes and owner-drawn buttons.
//
// BM_SETCHECK takes 0 as unchecked; a three-state box takes BST_INDETERMINATE as such; any
// other value checks the button, so a two-state box or a radio button given 2 (or any
// value above 2) is checked, never left in a state it cannot show.
#include "user/controls/Control.h"

#include "user/DialogState.h"

namespace {

using namespace vl::user::controls;

// Window extra bytes: the state (the BST_ bits and the two below), then the image.
constexpr int kState = 0;
constexpr int kImage = sizeof(LONG_PTR);
constexpr LONG_PTR kMouseDown = 0x100;  // pressed by the mouse, which is captured
constexpr LONG_PTR kSpaceDown = 0x200;  // pressed by the space bar
// The low two bits hold a number, not flags: 0 unchecked, 1 checked, 2 indeterminate.
constexpr LONG_PTR kCheckMask = 0x3;

// The button types are numbers within the mask, so they are compared whole and never tested bit by
// bit.
DWORD Kind(HWND hwnd)
{
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsPush(DWORD kind)
{
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool IsRadio(DWORD kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool IsCheckable(DWORD kind)
{
    return IsRadio(kind) || kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

LONG_PTR State(HWND hwnd)
{
    return GetWindowLongPtrA(hwnd, kState);
}

// The one place in this code that writes the state word, so each real change repaints and a
// repeated value does not flicker.
void SetState(HWND hwnd, LONG_PTR state)
{
    if (State(hwnd) == state)
        return;
    SetWindowLongPtrA(hwnd, kState, state);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void SetFlag(HWND hwnd, LONG_PTR flag, bool on)
{
    const LONG_PTR state = State(hwnd);
    SetState(hwnd, on ? state | flag : state & ~flag);
}

LONG_PTR NormalCheck(DWORD kind, WPARAM value)
{
    if (value == BST_UNCHECKED)
        return BST_UNCHECKED;
    if (value == BST_INDETERMINATE && (kind == BS_3STATE || kind == BS_AUTO3STATE))
        return BST_INDETERMINATE;
    return BST_CHECKED;
}

void SetCheck(HWND hwnd, WPARAM value)
{
    const DWORD kind = Kind(hwnd);
    if (!IsCheckable(kind))
        return;
    const LONG_PTR check = NormalCheck(kind, value);
    // Only the check bits are replaced; focus and press bits stay. A focused, checked box (0x9)
    // set to 0 becomes 0x8.
    SetState(hwnd, (State(hwnd) & ~kCheckMask) | check);
    if (IsRadio(kind)) {
        // The checked radio button of a group is the one Tab lands on.
        const DWORD style = StyleOf(hwnd);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(check ? style | WS_TABSTOP : style & ~WS_TABSTOP));
    }
}

// What a completed press does: the automatic kinds change their check, then the parent
// hears BN_CLICKED.
void Clicked(HWND hwnd)
{
    const LONG_PTR check = State(hwnd) & kCheckMask;
    switch (Kind(hwnd)) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, check ? BST_UNCHECKED : BST_CHECKED); break;
    // Goes round 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: SetCheck(hwnd, (check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        // The others are cleared through messages, so each also gives up its WS_TABSTOP in its own
        // SetCheck. Asking for the dialog code leaves group members that are not radio buttons
        // alone.
        for (HWND other : vl::user::GroupOf(hwnd)) {
            if (other != hwnd && (SendMessageA(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        SetCheck(hwnd, BST_CHECKED);
        break;
    default: break;
    }
    // Sent after the check has changed, so a parent that reads BM_GETCHECK here sees the new
    // value. It stays last because the handler may destroy the button.
    Notify(hwnd, BN_CLICKED);
}

// Ends a press; true when it was still pushed, i.e. it completes as a click.
bool Release(HWND hwnd, LONG_PTR how)
{
    const LONG_PTR state = State(hwnd);
    // No press of this kind is under way, so ending it twice does nothing.
    if (!(state & how))
        return false;
    // Mouse and space presses share BST_PUSHED, so the one that ends first takes the click. If the
    // mouse is clicked while space is held, the later key release finds the bit clear and returns
    // false.
    SetState(hwnd, state & ~(how | BST_PUSHED));
    return (state & BST_PUSHED) != 0;
}

// Tells the dialog manager how to treat the button; the default and non-default codes let it move
// the default look from one push button to another.
UINT DialogCode(DWORD kind)
{
    if (IsRadio(kind))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    switch (kind) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

// ---- Painting -----------------------------------------------------------------------

void DrawFocus(HWND hwnd, HDC dc, RECT r)
{
    if (State(hwnd) & BST_FOCUS)
        DrawFocusRect(dc, &r);
}

void PaintPush(HWND hwnd, HDC dc, RECT r)
{
    const LONG_PTR state = State(hwnd);
    // Called without using the brush it returns: the face is filled with COLOR_BTNFACE, and the
    // text colour is set again further down.
    ControlBrush(hwnd, dc, WM_CTLCOLORBTN, COLOR_BTNFACE);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (Kind(hwnd) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The default button's frame takes one pixel, and all that follows moves inward. At 75 by
        // 23 the edge is {1,1,74,22}, the text {3,3,72,20}, or {4,4,73,21} when pushed, and the
        // focus rectangle {5,5,70,18}.
        InflateRect(&r, -1, -1);
    }
    RECT edge = r;
    DrawEdge(dc, &edge, (state & BST_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    RECT text = r;
    InflateRect(&text, -2, -2);
    if (state & BST_PUSHED)
        OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawControlText(hwnd, dc, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    InflateRect(&r, -4, -4);
    DrawFocus(hwnd, dc, r);
}

// The tick in PaintMark is drawn for this size: 13 less 2 on each side leaves 9 pixels, and its
// points reach at most 8 across and 7 down.
constexpr int kBoxSize = 13;

void PaintMark(HWND hwnd, HDC dc, const RECT& box, LONG_PTR state)
{
    const LONG_PTR check = state & kCheckMask;
    RECT inner = box;
    InflateRect(&inner, -2, -2);
    const bool radio = IsRadio(Kind(hwnd));
    // The grey ground shows a press in progress as well as a disabled button.
    HBRUSH ground = GetSysColorBrush((state & BST_PUSHED) || !IsWindowEnabled(hwnd) ? COLOR_BTNFACE : COLOR_WINDOW);
    if (radio) {
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, ground);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (check) {
            SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
            Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        }
        // The caller's pen and brush go back before returning; the stock and system objects used
        // here are not deleted.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        return;
    }
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    FillRect(dc, &inner, ground);
    if (!check)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(check == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    // Three one-pixel ticks, each a pixel lower than the last, make one thick stroke.
    for (int line = 0; line < 3; ++line) {
        const POINT tick[] = {{inner.left + 1, inner.top + 3 + line},
                              {inner.left + 3, inner.top + 5 + line},
                              {inner.left + 8, inner.top + line}};
        Polyline(dc, tick, 3);
    }
    // The old pen goes back first, since a pen must not be deleted while selected into a device
    // context.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void PaintCheck(HWND hwnd, HDC dc, RECT r)
{
    FillRect(dc, &r, ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
    const bool leftText = StyleOf(hwnd) & BS_LEFTTEXT;
    // Centres the box in the row: a height of 20 puts it 3 pixels down.
    const int top = r.top + (r.bottom - r.top - kBoxSize) / 2;
    const int left = leftText ? r.right - kBoxSize : r.left;
    PaintMark(hwnd, dc, {left, top, left + kBoxSize, top + kBoxSize}, State(hwnd));
    RECT text = r;
    if (leftText)
        text.right -= kBoxSize + 4;
    else
        text.left += kBoxSize + 4;
    DrawControlText(hwnd, dc, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    RECT measured = text;
    DrawTextA(dc, TextOf(hwnd).c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    // DT_CALCRECT shrinks the rectangle to the text. The width is wanted for the focus rectangle,
    // but the height goes back to the full row.
    measured.top = text.top, measured.bottom = text.bottom;
    InflateRect(&measured, 1, -1);
    DrawFocus(hwnd, dc, measured);
}

void PaintGroupBox(HWND hwnd, HDC dc, RECT r)
{
    HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    TEXTMETRICA tm{};
    HGDIOBJ old = SelectObject(dc, FontOf(hwnd));
    GetTextMetricsA(dc, &tm);
    RECT text{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    DrawTextA(dc, TextOf(hwnd).c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    // The top line runs through the middle of the title: with text 16 high the frame starts 8
    // down.
    RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.right > text.left) {
        // The frame is already drawn, so this wipes a gap in it, two pixels wider than the title
        // at each end, before the text goes in. Without a title the frame stays whole.
        InflateRect(&text, 2, 0);
        FillRect(dc, &text, brush);
        InflateRect(&text, -2, 0);
        DrawControlText(hwnd, dc, &text, DT_LEFT | DT_SINGLELINE);
    }
}

void PaintOwnerDrawn(HWND hwnd, HDC dc, const RECT& r)
{
    const LONG_PTR state = State(hwnd);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ((state & BST_PUSHED) ? ODS_SELECTED : 0) | ((state & BST_FOCUS) ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = r;
    // SendMessageA returns only after the parent has drawn, so passing a local structure is fine.
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// Kinds not named here, check boxes and radio buttons among them, go to PaintCheck.
void Paint(HWND hwnd, HDC dc)
{
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD kind = Kind(hwnd);
    if (IsPush(kind))
        PaintPush(hwnd, dc, r);
    else if (kind == BS_GROUPBOX)
        PaintGroupBox(hwnd, dc, r);
    else if (kind == BS_OWNERDRAW)
        PaintOwnerDrawn(hwnd, dc, r);
    else
        PaintCheck(hwnd, dc, r);
}

// ---- Messages -----------------------------------------------------------------------

void MouseDown(HWND hwnd)
{
    if (Kind(hwnd) == BS_GROUPBOX)
        return;
    SetFocus(hwnd);
    SetCapture(hwnd);
    // The state is read again here, after SetFocus, because WM_SETFOCUS has set BST_FOCUS
    // meanwhile; a copy taken earlier would wipe it.
    SetState(hwnd, State(hwnd) | kMouseDown | BST_PUSHED);
}

void MouseMove(HWND hwnd, LPARAM lParam)
{
    if (!(State(hwnd) & kMouseDown))
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    // Dragging off the button lifts it without ending the press, and dragging back pushes it
    // again. Under capture the coordinates can be negative, hence the signed macros.
    SetFlag(hwnd, BST_PUSHED, PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE);
}

void MouseUp(HWND hwnd)
{
    // The press ends before the capture is let go. ReleaseCapture sends WM_CAPTURECHANGED, which
    // would otherwise cancel the press and lose the click.
    const bool click = Release(hwnd, kMouseDown);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (click)
        Clicked(hwnd);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HandlePaint(hwnd, message, wParam, Paint))
        return 0;
    switch (message) {
    case WM_GETDLGCODE:
        return DialogCode(Kind(hwnd));
    case BM_GETCHECK:
        return IsCheckable(Kind(hwnd)) ? State(hwnd) & kCheckMask : 0;
    case BM_SETCHECK:
        SetCheck(hwnd, wParam);
        return 0;
    case BM_GETSTATE:
        // The bits that tell a mouse press from a space press are kept from the caller.
        return State(hwnd) & (kCheckMask | BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE:
        // Changes only the look: with neither press flag set, a later mouse or key release gives
        // no click.
        SetFlag(hwnd, BST_PUSHED, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = StyleOf(hwnd);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd)) {
            // Runs the real mouse path, so the button also takes the focus and capture for a
            // moment before BN_CLICKED goes out.
            SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case BM_SETIMAGE: {
        const LONG_PTR previous = GetWindowLongPtrA(hwnd, kImage);
        // The image stays the caller's; nothing here deletes the old or the new one.
        SetWindowLongPtrA(hwnd, kImage, lParam);
        return previous;
    }
    case BM_GETIMAGE:
        return GetWindowLongPtrA(hwnd, kImage);
    // The second press of a double click counts as a press of its own, so two quick clicks toggle
    // a check box twice.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, lParam);
        return 0;
    case WM_LBUTTONUP:
        MouseUp(hwnd);
        return 0;
    // When something else takes the capture, the press is dropped without a click.
    case WM_CAPTURECHANGED:
        Release(hwnd, kMouseDown);
        return 0;
    case WM_KEYDOWN:
        // A held key repeats WM_KEYDOWN; the kSpaceDown test keeps the repeats from starting the
        // press again.
        if (wParam == VK_SPACE && !(State(hwnd) & (kMouseDown | kSpaceDown)) && Kind(hwnd) != BS_GROUPBOX)
            SetState(hwnd, State(hwnd) | kSpaceDown | BST_PUSHED);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && Release(hwnd, kSpaceDown))
            Clicked(hwnd);
        return 0;
    case WM_SETFOCUS:
        SetFlag(hwnd, BST_FOCUS, true);
        if (StyleOf(hwnd) & BS_NOTIFY)
            Notify(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels a space press without a click. A mouse press is cancelled by
        // the ReleaseCapture below, through WM_CAPTURECHANGED.
        Release(hwnd, kSpaceDown);
        SetFlag(hwnd, BST_FOCUS, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (StyleOf(hwnd) & BS_NOTIFY)
            Notify(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFONT:
        return DefaultThenRepaint(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Runs during static initialisation, so the class is registered without anyone calling in; the
// variable itself is never read.
[[maybe_unused]] const bool g_registered = RegisterControlClass("Button", ButtonProc, 2);

} // namespace

// The toolbar window: its messages, the mouse, painting, and the tooltip that names its
// buttons.
#include "comctl/ControlClass.h"
#include "comctl/toolbar/ButtonRow.h"
#include "comctl/toolbar/ImageStrip.h"

#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"

#include <algorithm>
#include <cstring>

namespace vl::comctl {

namespace {

using vl::user::controls::StyleOf;

// The halves are read as unsigned, so a size is never negative; the message handlers refuse a zero
// half before calling this.
SIZE SizeFrom(LPARAM lParam)
{
    return {static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
}

// One object serves one window, and Handle is its only way in. Buttons live in m_row and pictures
// in m_images, while the tooltip holds a second list of the button rectangles. A change that can
// move, add or remove buttons must therefore end in Changed, which refreshes that list; a change
// of looks needs only a repaint.
class Toolbar {
public:
    Toolbar(HWND hwnd, const CREATESTRUCTA& cs) : m_hwnd(hwnd), m_owner(cs.hwndParent) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The button a command names, or null.
    TBBUTTON* ByCommand(WPARAM command) { return m_row.At(m_row.IndexOf(static_cast<int>(command))); }
    LRESULT SetStateBit(WPARAM command, BYTE bit, bool on);
    LRESULT StateBit(WPARAM command, BYTE bit);
    bool InsertButtons(int index, int count, const BYTE* buttons);
    LRESULT AddBitmap(int count, const TBADDBITMAP* add);
    void Changed();
    void AutoSize();
    void SyncTools();
    void Relay(UINT message, WPARAM wParam, LPARAM lParam);
    void MouseDown(POINT at);
    void MouseMove(POINT at);
    void MouseUp(POINT at);
    void Paint(HDC dc);
    void PaintButton(HDC dc, const TBBUTTON& button, RECT r);

    HWND m_hwnd;
    // Gets WM_COMMAND and the tooltip's WM_NOTIFY. It starts as the parent but TB_SETPARENT can
    // replace it, while AutoSize goes on measuring the real parent window.
    HWND m_owner;
    // The tooltip in use, made here or given by TB_SETTOOLTIPS; while it is null, SyncTools and
    // Relay do nothing.
    HWND m_tooltip = nullptr;
    HWND m_ownTooltip = nullptr;  // the tooltip this toolbar made, destroyed with it
    ButtonRow m_row;
    ImageStrip m_images;
    SIZE m_bitmapSize{16, 15};
    // The distance between buttons in the caller's arrays, which may differ from our own struct
    // size.
    UINT m_structSize = sizeof(TBBUTTON);
    int m_tracking = -1;  // the button the mouse pressed, while captured
    // The ids added at the last SyncTools, kept so that they can be deleted from the tooltip after
    // their buttons have gone.
    std::vector<UINT_PTR> m_tools;
};

LRESULT Toolbar::SetStateBit(WPARAM command, BYTE bit, bool on)
{
    TBBUTTON* button = ByCommand(command);
    if (!button)
        return FALSE;
    // Checking goes through the row because it may also have to uncheck the rest of a group; the
    // other bits concern this button alone.
    if (bit == TBSTATE_CHECKED)
        m_row.SetChecked(m_row.IndexOf(static_cast<int>(command)), on);
    else
        button->fsState = static_cast<BYTE>(on ? button->fsState | bit : button->fsState & ~bit);
    // Hiding or showing a button shifts those to its right, so the tool rectangles must follow.
    if (bit == TBSTATE_HIDDEN)
        Changed();
    else
        InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Toolbar::StateBit(WPARAM command, BYTE bit)
{
    const TBBUTTON* button = ByCommand(command);
    return button && (button->fsState & bit) ? TRUE : FALSE;
}

// `buttons` are laid out as the caller's TB_BUTTONSTRUCTSIZE says; fields past it stay 0.
bool Toolbar::InsertButtons(int index, int count, const BYTE* buttons)
{
    if (!buttons || count < 0 || index < 0 || index > m_row.Count())
        return false;
    // On a 64-bit build TBBUTTON is 32 bytes. A caller size of 16 steps by 16 and copies 16,
    // leaving dwData and iString at 0; a size of 40 steps by 40 and copies the first 32.
    const size_t copied = std::min<size_t>(m_structSize, sizeof(TBBUTTON));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        std::memcpy(&button, buttons + static_cast<size_t>(i) * m_structSize, copied);
        // Each insert lengthens the row by one, so `index + i` stays in range and the caller's
        // order is kept.
        m_row.Insert(index + i, button);
    }
    // Called once after the loop, so that the tooltip is not rebuilt for each button.
    Changed();
    return true;
}

LRESULT Toolbar::AddBitmap(int count, const TBADDBITMAP* add)
{
    if (!add)
        return -1;
    // The count may be 0 here; the strip then works it out from the current bitmap size, which is
    // why TB_SETBITMAPSIZE should come before such a call.
    if (!add->hInst)
        return m_images.Add(reinterpret_cast<HBITMAP>(add->nID), count, m_bitmapSize);
    return m_images.AddResource(add->hInst, add->nID, count, m_bitmapSize);
}

void Toolbar::Changed()
{
    SyncTools();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// Along the top (or with CCS_BOTTOM the bottom) of the parent, as wide as it, as high as a
// button with its margins.
void Toolbar::AutoSize()
{
    const DWORD style = StyleOf(m_hwnd);
    if (style & CCS_NORESIZE)
        return;
    HWND parent = GetParent(m_hwnd);
    RECT client{}, window{};
    GetClientRect(parent, &client);
    GetWindowRect(m_hwnd, &window);
    // SetWindowPos places a child in its parent's client coordinates, so the screen position is
    // converted. It is used where the style says to keep x or y.
    POINT at{window.left, window.top};
    ScreenToClient(parent, &at);
    const int height = m_row.Height();
    if (!(style & CCS_NOPARENTALIGN)) {
        // The two low bits say where: top, bottom, or keep the height (CCS_NOMOVEY).
        at.x = 0;
        // CCS_BOTTOM has both low bits set and so serves as the mask too. With 22-pixel buttons
        // the height is 2 + 22 + 2 = 26, and in a parent 300 high a bottom bar starts at y = 274.
        const DWORD where = style & CCS_BOTTOM;
        if (where != CCS_NOMOVEY)
            at.y = where == CCS_BOTTOM ? client.bottom - height : 0;
    }
    SetWindowPos(m_hwnd, nullptr, at.x, at.y, client.right - at.x, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each shown button is a tool of the tooltip, named by its command.
void Toolbar::SyncTools()
{
    if (!m_tooltip)
        return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_hwnd;
    // The old tools go first, by the remembered ids, since the row may no longer hold the buttons
    // they came from.
    for (UINT_PTR id : m_tools) {
        tool.uId = id;
        SendMessageA(m_tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    m_tools.clear();
    for (int i = 0; i < m_row.Count(); ++i) {
        const TBBUTTON& b = *m_row.At(i);
        const std::optional<RECT> r = m_row.Rect(i);
        // Rect gives nothing for a hidden button, so it gets no tool and cannot show a tip.
        if ((b.fsStyle & TBSTYLE_SEP) || !r)
            continue;
        // The command serves as the id, so the owner finds it in idFrom when asked for the text.
        tool.uId = static_cast<UINT_PTR>(b.idCommand);
        tool.rect = *r;
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        m_tools.push_back(tool.uId);
    }
}

void Toolbar::Relay(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_tooltip)
        return;
    // A window procedure gets no MSG, so one is rebuilt for the tooltip, which finds the tool from
    // the window and the client point in lParam.
    MSG msg{m_hwnd, message, wParam, lParam, GetMessageTime(), {}};
    SendMessageA(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void Toolbar::MouseDown(POINT at)
{
    const int index = m_row.HitTest(at);
    TBBUTTON* button = m_row.At(index);
    // HitTest's -1 becomes null through At, so a press on bare toolbar ends here, as does one on a
    // separator or a disabled button.
    if (!button || (button->fsStyle & TBSTYLE_SEP) || !(button->fsState & TBSTATE_ENABLED))
        return;
    m_tracking = index;
    // With the capture, moves and the release reach this window even when the mouse has left it;
    // otherwise the button could stay pressed.
    SetCapture(m_hwnd);
    button->fsState |= TBSTATE_PRESSED;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Toolbar::MouseMove(POINT at)
{
    // Without a press m_tracking is -1 and there is no button, so plain hovering changes nothing.
    TBBUTTON* button = m_row.At(m_tracking);
    if (!button)
        return;
    // The button rises when the mouse is dragged off it and sinks again on return; only a real
    // change repaints.
    const bool inside = m_row.HitTest(at) == m_tracking;
    const BYTE state = static_cast<BYTE>(inside ? button->fsState | TBSTATE_PRESSED : button->fsState & ~TBSTATE_PRESSED);
    if (state != button->fsState) {
        button->fsState = state;
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

// A press released on its own button is a click: a check button toggles (a check group's
// stays checked), then the owner hears the command.
void Toolbar::MouseUp(POINT at)
{
    const int index = m_tracking;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and that handler must find no press to cancel.
    m_tracking = -1;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    TBBUTTON* button = m_row.At(index);
    if (!button)
        return;
    button->fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    // The enabled bit is tested again because the owner may have disabled the button while it was
    // held down.
    if (m_row.HitTest(at) != index || !(button->fsState & TBSTATE_ENABLED))
        return;
    if (button->fsStyle & TBSTYLE_CHECK) {
        const bool group = (button->fsStyle & TBSTYLE_GROUP) != 0;
        // In a group the value is true whatever the old state, so clicking the checked button
        // leaves it checked. A lone check button gets the opposite of its state.
        m_row.SetChecked(index, group || !(button->fsState & TBSTATE_CHECKED));
    }
    const int command = button->idCommand;
    // Sent last, with the command already copied: the owner may add or delete buttons while
    // handling it, which would leave `button` dangling.
    SendMessageA(m_owner, WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(m_hwnd));
}

void Toolbar::PaintButton(HDC dc, const TBBUTTON& button, RECT r)
{
    const bool down = button.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED);
    // A checked button at rest gets a lighter ground, which tells it from one being pressed, as
    // both have the sunken edge.
    if ((button.fsState & TBSTATE_CHECKED) && !(button.fsState & TBSTATE_PRESSED))
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    RECT edge = r;
    DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    const int offset = down ? 1 : 0;
    // Centres the picture, then moves it one pixel right and down with a sunken button. A 16 by 15
    // image in a 24 by 22 button at (0, 2) lands at (4, 5), or at (5, 6) when down.
    const int x = r.left + (r.right - r.left - m_bitmapSize.cx) / 2 + offset;
    const int y = r.top + (r.bottom - r.top - m_bitmapSize.cy) / 2 + offset;
    // An indeterminate button looks disabled but still takes clicks, as MouseDown tests only the
    // enabled bit.
    const bool disabled = !(button.fsState & TBSTATE_ENABLED) || (button.fsState & TBSTATE_INDETERMINATE);
    m_images.Draw(dc, button.iBitmap, x, y, m_bitmapSize, disabled);
}

void Toolbar::Paint(HDC dc)
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!(StyleOf(m_hwnd) & CCS_NODIVIDER)) {
        // Two pixels high, the same as the row's top margin, so the buttons begin just below it.
        RECT divider{client.left, 0, client.right, 2};
        DrawEdge(dc, &divider, EDGE_ETCHED, BF_TOP);
    }
    for (int i = 0; i < m_row.Count(); ++i) {
        const std::optional<RECT> r = m_row.Rect(i);
        // Separators are left as plain face colour, where a child window may lie.
        if (r && !(m_row.At(i)->fsStyle & TBSTYLE_SEP))
            PaintButton(dc, *m_row.At(i), *r);
    }
}

LRESULT Toolbar::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (vl::user::controls::HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Paint(dc); }))
        return 0;
    // Taken from lParam for each message, but a real point only in the mouse cases.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE:
        // The row is still empty here, so the new tooltip needs no tools yet; later inserts add
        // them through Changed.
        if (StyleOf(m_hwnd) & TBSTYLE_TOOLTIPS) {
            m_ownTooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP, 0, 0, 0, 0, m_hwnd, nullptr, nullptr, nullptr);
            m_tooltip = m_ownTooltip;
        }
        AutoSize();
        return 0;
    case WM_DESTROY:
        // Only the tooltip made here is destroyed; one given by TB_SETTOOLTIPS is left to its
        // giver. The check covers an own tooltip that has already gone.
        if (IsWindow(m_ownTooltip))
            DestroyWindow(m_ownTooltip);
        m_tooltip = m_ownTooltip = nullptr;
        return 0;
    case WM_NOTIFY: {
        // The tooltip asks this window for its texts; the owner knows them.
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // The same lParam is passed on, so the owner writes its answer straight into the tooltip's
        // structure.
        if (header && header->hwndFrom == m_tooltip)
            return SendMessageA(m_owner, WM_NOTIFY, wParam, lParam);
        return 0;
    }
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only cause flicker.
        return 1;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses comes as a double click;
    // treated as a press, it still gives its own command.
    case WM_LBUTTONDBLCLK:
        Relay(message, wParam, lParam);
        MouseDown(at);
        return 0;
    case WM_MOUSEMOVE:
        Relay(message, wParam, lParam);
        MouseMove(at);
        return 0;
    case WM_LBUTTONUP:
        Relay(message, wParam, lParam);
        MouseUp(at);
        return 0;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere in mid-press: the button rises and no command is sent.
        if (TBBUTTON* button = m_row.At(m_tracking)) {
            button->fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        m_tracking = -1;
        return 0;
    case TB_BUTTONSTRUCTSIZE:
        // The least size accepted is 10 bytes, covering iBitmap, idCommand, fsState and fsStyle. A
        // smaller one is ignored and the former size stays.
        if (wParam >= offsetof(TBBUTTON, bReserved))
            m_structSize = static_cast<UINT>(wParam);
        return 0;
    case TB_SETBITMAPSIZE:
        if (LOWORD(lParam) == 0 || HIWORD(lParam) == 0)
            return FALSE;
        m_bitmapSize = SizeFrom(lParam);
        // The layout depends on the button size alone, so a repaint is enough here, while
        // TB_SETBUTTONSIZE has to go through Changed.
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case TB_SETBUTTONSIZE:
        if (LOWORD(lParam) == 0 || HIWORD(lParam) == 0)
            return FALSE;
        m_row.SetButtonSize(SizeFrom(lParam));
        Changed();
        return TRUE;
    case TB_GETBUTTONSIZE:
        return MAKELONG(m_row.ButtonSize().cx, m_row.ButtonSize().cy);
    case TB_ADDBITMAP:
        return AddBitmap(static_cast<int>(wParam), reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_ADDBUTTONSA:
        return InsertButtons(m_row.Count(), static_cast<int>(wParam), reinterpret_cast<const BYTE*>(lParam));
    case TB_INSERTBUTTONA:
        return InsertButtons(static_cast<int>(wParam), 1, reinterpret_cast<const BYTE*>(lParam));
    case TB_DELETEBUTTON:
        if (!m_row.Erase(static_cast<int>(wParam)))
            return FALSE;
        if (m_tracking >= m_row.Count() || m_tracking == static_cast<int>(wParam))
            m_tracking = -1;
        Changed();
        return TRUE;
    case TB_GETBUTTON: {
        const TBBUTTON* button = m_row.At(static_cast<int>(wParam));
        if (!button || !lParam)
            return FALSE;
        // Writes no more than the size the caller declared, so a shorter structure is not overrun.
        std::memcpy(reinterpret_cast<void*>(lParam), button, std::min<size_t>(m_structSize, sizeof(TBBUTTON)));
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return m_row.Count();
    case TB_COMMANDTOINDEX:
        return m_row.IndexOf(static_cast<int>(wParam));
    case TB_GETITEMRECT: {
        const std::optional<RECT> r = m_row.Rect(static_cast<int>(wParam));
        if (!r || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = *r;
        return TRUE;
    }
    // These messages name the button by command, whereas TB_GETBUTTON, TB_DELETEBUTTON and
    // TB_GETITEMRECT take an index.
    case TB_ENABLEBUTTON: return SetStateBit(wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON: return SetStateBit(wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON: return SetStateBit(wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_HIDEBUTTON: return SetStateBit(wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED: return StateBit(wParam, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED: return StateBit(wParam, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED: return StateBit(wParam, TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN: return StateBit(wParam, TBSTATE_HIDDEN);
    case TB_GETSTATE: {
        const TBBUTTON* button = ByCommand(wParam);
        // -1 tells an unknown command from a button whose state is 0.
        return button ? button->fsState : -1;
    }
    case TB_SETSTATE: {
        TBBUTTON* button = ByCommand(wParam);
        if (!button)
            return FALSE;
        // The exclusive or keeps the bits that differ: going from 0x04 to 0x0C gives 0x08, the
        // hidden bit, so the layout has changed.
        const bool hiddenChanged = ((button->fsState ^ LOWORD(lParam)) & TBSTATE_HIDDEN) != 0;
        button->fsState = static_cast<BYTE>(LOWORD(lParam));
        if (hiddenChanged)
            Changed();
        else
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TB_AUTOSIZE:
        AutoSize();
        return 0;
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(m_tooltip);
    case TB_SETTOOLTIPS:
        // The remembered ids belong to the former tooltip; dropping them keeps SyncTools from
        // sending deletions for them to the new one.
        m_tools.clear();
        m_tooltip = reinterpret_cast<HWND>(wParam);
        SyncTools();
        return 0;
    case TB_SETPARENT: {
        HWND previous = m_owner;
        m_owner = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

// Exists for its initialiser, which registers the class during static initialisation; nothing
// reads the value.
[[maybe_unused]] const bool g_registered =
    RegisterCommonClass(TOOLBARCLASSNAMEA, vl::user::controls::ControlProc<Toolbar>, CS_DBLCLKS);

} // namespace

} // namespace vl::comctl

HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmapCount, HINSTANCE bitmapInstance,
                     UINT_PTR bitmapId, LPCTBBUTTON buttons, int buttonCount, int buttonWidth,
                     int buttonHeight, int bitmapWidth, int bitmapHeight, UINT buttonStructSize)
{
    HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style | WS_CHILD, 0, 0, 0, 0, parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    if (!toolbar)
        return nullptr;
    // Must come before the buttons are added, since TB_ADDBUTTONSA steps through the array by this
    // size.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, buttonStructSize, 0);
    // A size that is not positive is skipped, which leaves the defaults: 16 by 15 for images and,
    // below, 24 by 22 for buttons.
    if (bitmapWidth > 0 && bitmapHeight > 0)
        SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(bitmapWidth, bitmapHeight));
    if (buttonWidth > 0 && buttonHeight > 0)
        SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELONG(buttonWidth, buttonHeight));
    const TBADDBITMAP strip{bitmapInstance, bitmapId};
    // The two replies are tested differently: TB_ADDBITMAP returns the first image's index, so 0
    // is success and -1 failure, while TB_ADDBUTTONSA returns TRUE or FALSE. A count of 0 or less
    // skips its step.
    const bool ok = (bitmapCount <= 0 || SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(bitmapCount),
                                                      reinterpret_cast<LPARAM>(&strip)) >= 0) &&
                    (buttonCount <= 0 || SendMessageA(toolbar, TB_ADDBUTTONSA, static_cast<WPARAM>(buttonCount),
                                                      reinterpret_cast<LPARAM>(buttons)));
    if (!ok) {
        DestroyWindow(toolbar);
        return nullptr;
    }
    // The sizing done in WM_CREATE used the default button height, so it is repeated with the
    // final one.
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    return toolbar;
}

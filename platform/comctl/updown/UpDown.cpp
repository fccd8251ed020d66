// The up-down window: a position in a range, stepped by its arrows (and with UDS_ARROWKEYS
// by the Up and Down keys, its buddy's too), the parent asked first and told after.
#include "comctl/ControlClass.h"
#include "comctl/updown.h"
#include "comctl/updown/BuddyKeys.h"

#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace vl::comctl {

namespace {

using vl::user::controls::StyleOf;

constexpr int kArrowHeight = 4;

// The decimal text of a position, in groups of three digits unless UDS_NOTHOUSANDS.
std::string PositionText(int pos, bool thousands)
{
    // Widened before taking the absolute value, since the lowest int has no positive counterpart.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(pos)));
    std::string text = pos < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 12345 has three left at i =
        // 2 and becomes 12,345. The i > 0 test keeps 123 from starting with a comma.
        if (thousands && i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// Accepts a whole decimal number, sign allowed, from UD_MINVAL to UD_MAXVAL. Commas are dropped
// wherever they stand, so 1,234 reads back as 1234.
std::optional<int> ParsePosition(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    // strtol would turn empty text into 0 with nothing left over, so it has to be ruled out first.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Leftover characters such as the x in 12x reject the text. A number too long for a long comes
    // back as its limit and fails the range test.
    if (*end != '\0' || value < UD_MINVAL || value > UD_MAXVAL)
        return std::nullopt;
    return static_cast<int>(value);
}

// Holds the state of one control window. The range ends stay in the order the caller gave, so
// m_upper may be less than m_lower; m_pos is kept between them whichever is larger.
class UpDown {
public:
    UpDown(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Horizontal() const { return StyleOf(m_hwnd) & UDS_HORZ; }
    int Clamp(int pos) const { return std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper)); }
    void ReadBuddy();
    void WriteBuddy();
    HWND SetBuddy(HWND buddy);
    void Align();
    void Step(int direction);
    void Scrolled(WORD code);
    void Paint(HDC dc);
    void PaintArrow(HDC dc, RECT r, int direction);
    RECT Half(int direction) const;

    HWND m_hwnd;
    HWND m_buddy = nullptr;
    int m_lower = 100;  // the platform's default range runs from 100 down to 0
    int m_upper = 0;
    int m_pos = 0;
    int m_pressed = 0;  // +1 the up arrow, -1 the down arrow, while the mouse holds it
};

// Takes over what the user typed into the buddy. Unreadable text leaves m_pos as it is, while a
// number outside the range is pulled to its nearer end: 500 in 0 to 100 gives 100.
void UpDown::ReadBuddy()
{
    if (!(StyleOf(m_hwnd) & UDS_SETBUDDYINT) || !IsWindow(m_buddy))
        return;
    if (const std::optional<int> pos = ParsePosition(vl::user::controls::TextOf(m_buddy)))
        m_pos = Clamp(*pos);
}

void UpDown::WriteBuddy()
{
    if (!(StyleOf(m_hwnd) & UDS_SETBUDDYINT) || !IsWindow(m_buddy))
        return;
    SetWindowTextA(m_buddy, PositionText(m_pos, !(StyleOf(m_hwnd) & UDS_NOTHOUSANDS)).c_str());
}

// Unhooks before hooking, so passing the present buddy again leaves it hooked. An invalid handle
// clears the buddy. The caller gets the previous one back.
HWND UpDown::SetBuddy(HWND buddy)
{
    HWND previous = m_buddy;
    if (StyleOf(m_hwnd) & UDS_ARROWKEYS)
        UnhookBuddyKeys(previous);
    m_buddy = IsWindow(buddy) ? buddy : nullptr;
    if (m_buddy && (StyleOf(m_hwnd) & UDS_ARROWKEYS))
        HookBuddyKeys(m_buddy, m_hwnd);
    Align();
    return previous;
}

// UDS_ALIGNRIGHT (or LEFT) puts the control against that side of its buddy, as high as the
// buddy, which gives up the room it takes.
void UpDown::Align()
{
    const DWORD align = StyleOf(m_hwnd) & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT);
    if (!align || !m_buddy)
        return;
    RECT buddy{}, self{};
    GetWindowRect(m_buddy, &buddy);
    GetWindowRect(m_hwnd, &self);
    HWND parent = GetParent(m_buddy);
    // SetWindowPos places a child in its parent's client coordinates, but GetWindowRect gives
    // screen ones. Both corners are mapped as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy), 2);
    int width = self.right - self.left;
    if (width <= 0)
        width = GetSystemMetrics(SM_CXVSCROLL);
    const int height = buddy.bottom - buddy.top;
    // With a buddy 100 wide and a control 16 wide the buddy keeps 84, and the two together fill
    // the old 100. A buddy narrower than the control ends at width 0.
    const int buddyWidth = std::max(0, static_cast<int>(buddy.right - buddy.left) - width);
    if (align & UDS_ALIGNRIGHT) {
        SetWindowPos(m_buddy, nullptr, buddy.left, buddy.top, buddyWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_hwnd, nullptr, buddy.left + buddyWidth, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(m_buddy, nullptr, buddy.left + width, buddy.top, buddyWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_hwnd, nullptr, buddy.left, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// One step of an arrow: "up" moves towards the upper end of the range, whichever way it
// runs. The parent may refuse or change the step through UDN_DELTAPOS.
void UpDown::Step(int direction)
{
    ReadBuddy();
    NMUPDOWN change{};
    change.iPos = m_pos;
    // The default range has upper 0 below lower 100, so the up arrow gives -1 there and moves 50
    // to 49.
    change.iDelta = m_upper >= m_lower ? direction : -direction;
    HWND parent = GetParent(m_hwnd);
    if (SendNotify(m_hwnd, parent, UDN_DELTAPOS, &change.hdr))
        return;
    const int low = std::min(m_lower, m_upper), high = std::max(m_lower, m_upper);
    int pos = m_pos + change.iDelta;
    // An overshoot wraps to the far end, however large: in 0 to 10, 8 plus a step of 5 gives 0,
    // not 2. Without UDS_WRAP the Clamp below stops it at 10.
    if (StyleOf(m_hwnd) & UDS_WRAP)
        pos = pos > high ? low : pos < low ? high : pos;
    pos = Clamp(pos);
    // Nothing moved, as at an end without wrapping, so the parent gets no scroll message.
    if (pos == m_pos)
        return;
    m_pos = pos;
    WriteBuddy();
    Scrolled(SB_THUMBPOSITION);
}

// The position goes in the high word of wParam as 16 bits, so the parent must read it as a signed
// short to get negatives back.
void UpDown::Scrolled(WORD code)
{
    SendMessageA(GetParent(m_hwnd), Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hwnd));
}

// The up arrow is the top half, or with UDS_HORZ the right half.
RECT UpDown::Half(int direction) const
{
    RECT r{};
    GetClientRect(m_hwnd, &r);
    if (Horizontal()) {
        // An odd pixel falls to the second half: a width of 17 splits into 8 and 9.
        const LONG middle = r.right / 2;
        return direction > 0 ? RECT{middle, 0, r.right, r.bottom} : RECT{0, 0, middle, r.bottom};
    }
    const LONG middle = r.bottom / 2;
    return direction > 0 ? RECT{0, 0, r.right, middle} : RECT{0, middle, r.right, r.bottom};
}

void UpDown::PaintArrow(HDC dc, RECT r, int direction)
{
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    DrawEdge(dc, &edge, m_pressed == direction ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(IsWindowEnabled(m_hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    for (int i = 0; i < kArrowHeight; ++i) {
        // Row i of the triangle, its tip towards `direction`.
        const int reach = kArrowHeight - 1 - i;
        const int offset = i - kArrowHeight / 2;
        if (Horizontal()) {
            const int x = cx + (direction > 0 ? offset : -offset);
            MoveToEx(dc, x, cy - reach, nullptr);
            // LineTo leaves out its end point, so the extra 1 keeps the row symmetrical: 7, 5, 3
            // and 1 pixels as i rises.
            LineTo(dc, x, cy + reach + 1);
        } else {
            const int y = cy + (direction > 0 ? -offset : offset);
            MoveToEx(dc, cx - reach, y, nullptr);
            LineTo(dc, cx + reach + 1, y);
        }
    }
    // The pen must be out of the device context before DeleteObject can free it.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void UpDown::Paint(HDC dc)
{
    PaintArrow(dc, Half(+1), +1);
    PaintArrow(dc, Half(-1), -1);
}

LRESULT UpDown::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (vl::user::controls::HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Paint(dc); }))
        return 0;
    switch (message) {
    case WM_CREATE:
        if (StyleOf(m_hwnd) & UDS_AUTOBUDDY)
            SetBuddy(GetWindow(m_hwnd, GW_HWNDPREV));
        return 0;
    case WM_DESTROY:
        // Otherwise the buddy would go on sending its arrow keys to a window that is gone.
        UnhookBuddyKeys(m_buddy);
        return 0;
    case UDM_SETRANGE:
        // Both ends are signed 16-bit values; without the cast to short, -5 would arrive as 65531.
        m_upper = static_cast<short>(LOWORD(lParam));
        m_lower = static_cast<short>(HIWORD(lParam));
        m_pos = Clamp(m_pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
    case UDM_SETPOS: {
        const int previous = m_pos;
        m_pos = Clamp(static_cast<short>(LOWORD(lParam)));
        WriteBuddy();
        return previous;
    }
    case UDM_GETPOS:
        // A buddy whose text is no number in the range leaves the position as it was and says so.
        if ((StyleOf(m_hwnd) & UDS_SETBUDDYINT) && IsWindow(m_buddy)) {
            const std::optional<int> pos = ParsePosition(vl::user::controls::TextOf(m_buddy));
            // Stricter than ReadBuddy, which clamps: here a number outside the range counts as an
            // error, told by 1 in the high word.
            if (!pos || Clamp(*pos) != *pos)
                return MAKELONG(static_cast<WORD>(m_pos), 1);
            m_pos = *pos;
        }
        return MAKELONG(static_cast<WORD>(m_pos), 0);
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(m_hwnd))
            return 0;
        const RECT up = Half(+1);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        m_pressed = PtInRect(&up, at) ? +1 : -1;
        SetCapture(m_hwnd);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        Step(m_pressed);
        return 0;
    }
    case WM_LBUTTONUP:
        if (!m_pressed)
            return 0;
        // ReleaseCapture sends WM_CAPTURECHANGED at once, which clears m_pressed, so the test for
        // a held arrow has to come before it.
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        m_pressed = 0;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        Scrolled(SB_ENDSCROLL);
        return 0;
    case WM_CAPTURECHANGED:
        m_pressed = 0;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        // Keys arrive here from the control's own focus and from BuddyProc, which forwards the
        // buddy's.
        if ((StyleOf(m_hwnd) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN))
            Step(wParam == VK_UP ? +1 : -1);
        return 0;
    case WM_ENABLE:
        return vl::user::controls::DefaultThenRepaint(m_hwnd, message, wParam, lParam);
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

[[maybe_unused]] const bool g_registered =
    RegisterCommonClass(UPDOWN_CLASSA, vl::user::controls::ControlProc<UpDown>, 0);

} // namespace

} // namespace vl::comctl

HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                         HWND buddy, int upper, int lower, int pos)
{
    HWND updown = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, style, x, y, cx, cy, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!updown)
        return nullptr;
    // The order matters: the buddy comes first so that UDM_SETPOS can write into it, and the range
    // before the position, which would otherwise be clamped to the default 0 to 100.
    if (buddy)
        SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    SendMessageA(updown, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    SendMessageA(updown, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(pos), 0));
    return updown;
}

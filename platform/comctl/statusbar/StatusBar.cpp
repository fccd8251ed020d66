// The status bar window: parts given by their right edges (-1 reaching the bar's end), a
// text and a drawing type per part, and the simple mode with a text of its own.
#include "comctl/ControlClass.h"
#include "comctl/statusbar.h"

#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vl::comctl {

namespace {

using vl::user::controls::StyleOf;

constexpr int kMaxParts = 256;
constexpr int kVerticalBorder = 2;
constexpr int kBetweenParts = 2;
constexpr int kTextIndent = 3;
constexpr int kGripSize = 12;

struct Part {
    std::string text;
    UINT type = 0;  // SBT_ drawing type
};

class StatusBar {
public:
    StatusBar(HWND hwnd, const CREATESTRUCTA& cs) : m_hwnd(hwnd)
    {
        // The window text given at creation becomes the text of the first part.
        if (cs.lpszName)
            m_parts[0].text = cs.lpszName;
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    Part* PartAt(WPARAM index);
    // The length goes in the low word and the drawing type in the high word: "Ready" with
    // SBT_POPOUT gives 0x02000005.
    LRESULT TextResult(const Part& part) const
    {
        return MAKELONG(static_cast<WORD>(part.text.size()), static_cast<WORD>(part.type));
    }
    bool SetParts(int count, const int* edges);
    RECT PartRect(size_t index) const;
    int Height() const;
    void Place();
    void Paint(HDC dc);
    void PaintPart(HDC dc, const Part& part, RECT r);

    HWND m_hwnd;
    // One right edge for each entry of m_parts; SetParts changes both together. There is always at
    // least one part, which lets the handlers use m_parts[0] unchecked.
    std::vector<int> m_edges{-1};
    std::vector<Part> m_parts{Part{}};
    Part m_simple;
    bool m_isSimple = false;
    int m_minHeight = 0;
    // True while Place is resizing the bar, so that the WM_SIZE this causes does not start another
    // placement.
    bool m_placing = false;
};

Part* StatusBar::PartAt(WPARAM index)
{
    // The low byte is the part and the bits above it are the drawing type: 0x0201 names part 1,
    // drawn with SBT_POPOUT. The value 0xFF selects the simple mode's text, whatever the number of
    // parts.
    const size_t i = index & 0xFF;
    if (i == SB_SIMPLEID)
        return &m_simple;
    return i < m_parts.size() ? &m_parts[i] : nullptr;
}

bool StatusBar::SetParts(int count, const int* edges)
{
    // A refused call leaves the present parts as they were. Refusing zero also keeps the first
    // part in existence.
    if (count <= 0 || count > kMaxParts || !edges)
        return false;
    m_edges.assign(edges, edges + count);
    // Parts that remain keep their text and type, added ones start empty, and those beyond the new
    // count lose theirs.
    m_parts.resize(static_cast<size_t>(count));
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}

// A part starts kBetweenParts after the previous edge. With edges 100, 200, -1 in a client area of
// 300 by 20, part 1 spans 102 to 200 and part 2 spans 202 to 300, both from 2 down to 18.
RECT StatusBar::PartRect(size_t index) const
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int left = index == 0 ? 0 : m_edges[index - 1] + kBetweenParts;
    const int right = m_edges[index] < 0 ? client.right : m_edges[index];
    // Both sides are held to the client width, so a part lying wholly beyond it becomes empty. The
    // bottom never rises above the top, even when the bar has no height yet.
    return {std::min(left, static_cast<int>(client.right)), kVerticalBorder, std::min(right, static_cast<int>(client.right)),
            std::max(kVerticalBorder, static_cast<int>(client.bottom) - kVerticalBorder)};
}

int StatusBar::Height() const
{
    const vl::user::controls::TextMeasure measure(vl::user::controls::FontOf(m_hwnd));
    // The minimum applies before the borders are added: a font height of 13 gives 15 + 4 = 19, and
    // a minimum of 20 gives 24.
    return std::max(measure.Height() + 2, m_minHeight) + 2 * kVerticalBorder;
}

// Along the bottom (CCS_TOP: the top) of the parent, as wide as its client area.
void StatusBar::Place()
{
    const DWORD style = StyleOf(m_hwnd);
    HWND parent = GetParent(m_hwnd);
    if (m_placing || !parent || (style & CCS_NORESIZE))
        return;
    m_placing = true;
    RECT client{};
    GetClientRect(parent, &client);
    const int height = Height();
    // In this mode the bar keeps its position and width, and only its height follows the font and
    // the minimum.
    if (style & CCS_NOPARENTALIGN) {
        RECT window{};
        GetWindowRect(m_hwnd, &window);
        SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    } else {
        // CCS_BOTTOM serves as the mask for the alignment bits, since it contains the CCS_TOP bit;
        // testing that bit alone would take a bottom bar for a top one. With neither style the bar
        // goes to the bottom: a height of 19 in a parent 400 high gives y = 381.
        const int y = (style & CCS_BOTTOM) == CCS_TOP ? 0 : client.bottom - height;
        SetWindowPos(m_hwnd, nullptr, 0, y, client.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_placing = false;
}

void StatusBar::PaintPart(HDC dc, const Part& part, RECT r)
{
    if (!(part.type & SBT_NOBORDERS)) {
        RECT edge = r;
        DrawEdge(dc, &edge, (part.type & SBT_POPOUT) ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, BF_RECT);
    }
    // The rectangle is the function's own copy. Text begins 4 pixels in from the part's left side,
    // one for the edge and kTextIndent after it.
    InflateRect(&r, -1, -1);
    r.left += kTextIndent;
    HGDIOBJ old = SelectObject(dc, vl::user::controls::FontOf(m_hwnd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, part.text.c_str(), static_cast<int>(part.text.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
}

void StatusBar::Paint(HDC dc)
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // The whole client area is filled here because WM_ERASEBKGND reports the background as done
    // without drawing; otherwise old text would show through.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (m_isSimple) {
        PaintPart(dc, m_simple, {0, kVerticalBorder, client.right, client.bottom - kVerticalBorder});
    } else {
        for (size_t i = 0; i < m_parts.size(); ++i)
            PaintPart(dc, m_parts[i], PartRect(i));
    }
    if (StyleOf(m_hwnd) & SBARS_SIZEGRIP) {
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ old = SelectObject(dc, pen);
        // Draws three diagonal strokes in the lower right corner, at distances 3, 7 and 11.
        for (int d = 3; d < kGripSize; d += 4) {
            MoveToEx(dc, client.right - d, client.bottom - 1, nullptr);
            LineTo(dc, client.right, client.bottom - 1 - d);
        }
        // The pen must be out of the device context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

LRESULT StatusBar::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (vl::user::controls::HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Paint(dc); }))
        return 0;
    switch (message) {
    case WM_CREATE:
        Place();
        return 0;
    case WM_SIZE:
        // The parent passes its own WM_SIZE on; the bar follows the parent's new size.
        Place();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT:
        m_parts[0].text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        DefWindowProcA(m_hwnd, message, wParam, lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    // placeholder
    case WM_SETFONT:
        vl::user::controls::DefaultThenRepaint(m_hwnd, message, wParam, lParam);
        Place();
        return 0;
    case SB_SETTEXTA: {
        Part* part = PartAt(wParam);
        if (!part)
            return FALSE;
        part->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        part->type = static_cast<UINT>(wParam & (SBT_NOBORDERS | SBT_POPOUT));
        if (part == &m_parts[0])
            DefWindowProcA(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(part->text.c_str()));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case SB_GETTEXTA: {
        const Part* part = PartAt(wParam);
        if (!part)
            return 0;
        if (lParam) {
            LPSTR buffer = reinterpret_cast<LPSTR>(lParam);
            part->text.copy(buffer, part->text.size());
            buffer[part->text.size()] = '\0';
        }
        return TextResult(*part);
    }
    case SB_GETTEXTLENGTHA: {
        const Part* part = PartAt(wParam);
        return part ? TextResult(*part) : 0;
    }
    case SB_SETPARTS:
        return SetParts(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
    case SB_GETPARTS:
        if (int* edges = reinterpret_cast<int*>(lParam))
            std::copy_n(m_edges.begin(), std::min(m_edges.size(), static_cast<size_t>(wParam)), edges);
        return static_cast<LRESULT>(m_edges.size());
    case SB_GETBORDERS:
        if (int* borders = reinterpret_cast<int*>(lParam)) {
            borders[0] = 0;
            borders[1] = kVerticalBorder;
            borders[2] = kBetweenParts;
            return TRUE;
        }
        return FALSE;
    case SB_SETMINHEIGHT:
        m_minHeight = std::max(0, static_cast<int>(wParam));
        return 0;
    case SB_SIMPLE:
        m_isSimple = wParam != 0;
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case SB_ISSIMPLE:
        return m_isSimple;
    case SB_GETRECT:
        if (!lParam || wParam >= m_parts.size())
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = PartRect(wParam);
        return TRUE;
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

[[maybe_unused]] const bool g_registered =
    RegisterCommonClass(STATUSCLASSNAMEA, vl::user::controls::ControlProc<StatusBar>, CS_DBLCLKS);

} // namespace

} // namespace vl::comctl

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id)
{
    return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// The tooltip window: tools are rectangles of windows (or whole windows, TTF_IDISHWND); the
// tool window relays its mouse messages, and once the mouse has rested on one tool for the
// initial delay the tip shows its text under the cursor until the mouse leaves, a button
// goes down or the auto-pop delay ends.
#include "comctl/ControlClass.h"
#include "comctl/toolbar.h"

#include "kernel/modules.h"
#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"

#include <string>
#include <vector>

namespace vl::comctl {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kPadding = 2;
constexpr int kCursorGap = 20;  // the tip shows this far below the hot spot

// A tool is known by its window and id together; several windows may use the same id.
struct Tool {
    UINT flags;
    HWND hwnd;
    UINT_PTR id;
    RECT rect;
    HINSTANCE hinst;
    LPSTR text;  // LPSTR_TEXTCALLBACKA, a string id with hinst, or null
    // A copy of a plain string, so the caller's buffer may go; when empty, `text` decides.
    std::string ownText;
};

// Relay, Show and Pop pass the tip through its states: a move onto a tool starts the show timer,
// Show puts up the text and starts the pop timer, and Pop stops both and hides the window.
class Tooltip {
public:
    Tooltip(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    Tool* Find(const TOOLINFOA* info);
    int ToolAt(const MSG& msg) const;
    void AddTool(const TOOLINFOA& info);
    void Relay(const MSG& msg);
    std::string TextOf(const Tool& tool);
    void Show();
    void Pop();
    void Paint(HDC dc);

    HWND m_hwnd;
    std::vector<Tool> m_tools;
    bool m_active = true;
    // An index into m_tools, or -1. It stays set while the tip is up and goes back to -1 in Pop,
    // so after an auto-pop the next move over the tool starts a new wait.
    int m_hot = -1;  // the tool the mouse rests on
    UINT m_initial = 500;
    UINT m_autoPop = 5000;
};

Tool* Tooltip::Find(const TOOLINFOA* info)
{
    if (!info)
        return nullptr;
    for (Tool& tool : m_tools) {
        if (tool.hwnd == info->hwnd && tool.id == info->uId)
            return &tool;
    }
    return nullptr;
}

void Tooltip::AddTool(const TOOLINFOA& info)
{
    Tool tool{info.uFlags, info.hwnd, info.uId, info.rect, info.hinst, info.lpszText, {}};
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(info.lpszText)) {
        tool.ownText = info.lpszText;
        tool.text = nullptr;
    }
    // Adding a known window and id replaces that tool, so the list holds no duplicates.
    if (Tool* existing = Find(&info))
        *existing = std::move(tool);
    else
        m_tools.push_back(std::move(tool));
}

int Tooltip::ToolAt(const MSG& msg) const
{
    const POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& tool = m_tools[i];
        // With TTF_IDISHWND the id is itself a window handle, and the rectangle is not looked at.
        const bool whole = (tool.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(tool.id) == msg.hwnd;
        if (whole || (tool.hwnd == msg.hwnd && !(tool.flags & TTF_IDISHWND) && PtInRect(&tool.rect, at)))
            return static_cast<int>(i);
    }
    return -1;
}

void Tooltip::Relay(const MSG& msg)
{
    if (msg.message != WM_MOUSEMOVE) {
        Pop();
        return;
    }
    const int tool = m_active ? ToolAt(msg) : -1;
    // Moving within one tool neither restarts the wait nor hides the tip.
    if (tool == m_hot)
        return;
    // Pop comes before the assignment because it sets m_hot to -1.
    Pop();
    m_hot = tool;
    if (tool >= 0)
        SetTimer(m_hwnd, kShowTimer, m_initial, nullptr);
}

// The tool's own text, or the one its window gives when asked.
std::string Tooltip::TextOf(const Tool& tool)
{
    if (!tool.ownText.empty())
        return tool.ownText;
    HINSTANCE hinst = tool.hinst;
    LPSTR text = tool.text;
    TOOLTIPTEXTA ask{};
    if (text == LPSTR_TEXTCALLBACKA) {
        ask.hdr = {m_hwnd, tool.id, TTN_NEEDTEXTA};
        // Points at the built-in buffer beforehand, so an owner that only fills szText is
        // understood too.
        ask.lpszText = ask.szText;
        ask.uFlags = tool.flags;
        SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&ask));
        hinst = ask.hinst;
        text = ask.lpszText;
        // An owner may fill all 80 characters; the last is cut to end the string.
        ask.szText[sizeof ask.szText - 1] = '\0';
    }
    // A pointer value that fits in 16 bits is a resource id, not an address, and must not be read
    // as text.
    if (text && hinst && IS_INTRESOURCE(text)) {
        // Zeroed, so a string that fails to load gives an empty text and no tip.
        char buffer[256] = {};
        LoadStringA(hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)), buffer, sizeof buffer);
        return buffer;
    }
    return text && !IS_INTRESOURCE(text) ? text : "";
}

void Tooltip::Show()
{
    // A timer repeats until killed, and this one should fire once.
    KillTimer(m_hwnd, kShowTimer);
    if (m_hot < 0 || m_hot >= static_cast<int>(m_tools.size()))
        return;
    // A copy: the owner may change the tools while it is asked for the text.
    const Tool tool = m_tools[static_cast<size_t>(m_hot)];
    const std::string text = TextOf(tool);
    // m_hot stays set, so the owner is not asked again while the mouse stays on this tool.
    if (text.empty())
        return;
    SetWindowTextA(m_hwnd, text.c_str());
    const vl::user::controls::TextMeasure measure(vl::user::controls::FontOf(m_hwnd));
    POINT cursor{};
    GetCursorPos(&cursor);
    // Text 50 wide and 13 high gives a window of 56 by 17. It is shown without activation, so the
    // focus stays where it was.
    SetWindowPos(m_hwnd, HWND_TOPMOST, cursor.x, cursor.y + kCursorGap, measure.Width(text) + 2 * kPadding + 2,
                 measure.Height() + 2 * kPadding, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(m_hwnd, kPopTimer, m_autoPop, nullptr);
}

void Tooltip::Pop()
{
    KillTimer(m_hwnd, kShowTimer);
    KillTimer(m_hwnd, kPopTimer);
    m_hot = -1;
    if (IsWindowVisible(m_hwnd))
        ShowWindow(m_hwnd, SW_HIDE);
}

void Tooltip::Paint(HDC dc)
{
    RECT r{};
    GetClientRect(m_hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -kPadding, -kPadding);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    vl::user::controls::DrawControlText(m_hwnd, dc, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

LRESULT Tooltip::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (vl::user::controls::HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Paint(dc); }))
        return 0;
    const TOOLINFOA* info = reinterpret_cast<const TOOLINFOA*>(lParam);
    switch (message) {
    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active)
            Pop();
        return 0;
    case TTM_SETDELAYTIME: {
        const UINT delay = LOWORD(lParam);
        // The automatic setting fixes both delays: 300 gives 300 ms before the tip and 3000 ms
        // until it goes. TTDT_RESHOW changes nothing.
        if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC)
            m_initial = delay;
        if (wParam == TTDT_AUTOPOP || wParam == TTDT_AUTOMATIC)
            m_autoPop = wParam == TTDT_AUTOMATIC ? delay * 10 : delay;
        return 0;
    }
    case TTM_ADDTOOLA:
        if (!info)
            return FALSE;
        AddTool(*info);
        return TRUE;
    case TTM_DELTOOLA:
        if (Tool* tool = Find(info)) {
            // Erasing shifts the later tools, so m_hot is reset first; the pointer stays good, as
            // Pop leaves the list alone.
            Pop();
            m_tools.erase(m_tools.begin() + (tool - m_tools.data()));
        }
        return 0;
    case TTM_NEWTOOLRECTA:
        if (Tool* tool = Find(info))
            tool->rect = info->rect;
        return 0;
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_POP:
        Pop();
        return 0;
    case WM_TIMER:
        if (wParam == kShowTimer)
            Show();
        else if (wParam == kPopTimer)
            Pop();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        // Lets the mouse through to the window beneath, so the tip does not take its messages.
        return HTTRANSPARENT;
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

[[maybe_unused]] const bool g_registered =
    RegisterCommonClass(TOOLTIPS_CLASSA, vl::user::controls::ControlProc<Tooltip>, CS_SAVEBITS);

} // namespace

} // namespace vl::comctl

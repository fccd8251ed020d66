/*
 * Helpers that control procedures share for talking to the parent, sizing the client area,
 * answering text requests and measuring text. Colours and notifications go to the parent as sent
 * messages, so its handler runs before the helper returns. A TextMeasure owns a memory DC for its
 * lifetime but only borrows the font, which must outlive it.
 */
#include "user/controls/ControlKit.h"

#include "kernel/AsciiCase.h"

#include <algorithm>

namespace vl::user::controls {

void Notify(HWND hwnd, WORD code, HWND to)
{
    if (!to)
        to = GetParent(hwnd);
    if (to)
        SendMessageA(to, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

bool IsClass(HWND hwnd, const char* name)
{
    // A class name longer than 31 characters is cut to fit; a failed call returns 0 and counts as
    // no match.
    char actual[32] = {};
    return GetClassNameA(hwnd, actual, sizeof actual) && kernel::EqualsIgnoringAsciiCase(actual, name);
}

HFONT FontOf(HWND hwnd)
{
    if (auto font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)))
        return font;
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int ClientWidth(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.right;
}

int ClientHeight(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.bottom;
}

LRESULT CalcControlClient(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // With a nonzero wParam the window rectangle is the first of the three in NCCALCSIZE_PARAMS;
    // otherwise lParam points straight at it.
    RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (!rect)
        return 0;
    const RECT window = *rect;
    const DWORD style = StyleOf(hwnd);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    RECT client = window;
    if (style & WS_BORDER)
        InflateRect(&client, -GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
    if (exStyle & WS_EX_CLIENTEDGE)
        InflateRect(&client, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    if (style & WS_VSCROLL)
        client.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window narrower than its frame gets an empty client area, not an inverted one: 0 to 10
    // less a 17-pixel bar gives -7, raised to 0.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    *rect = client;
    return 0;
}

LRESULT CopyText(std::string_view text, WPARAM size, LPSTR buffer)
{
    if (!buffer || size == 0)
        return 0;
    // One byte is kept for the terminator: "hello" with a size of 4 copies "hel" and returns 3.
    const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT ctlColor, int defaultColor)
{
    // The default colours are set before the parent is asked, so that its handler can override
    // them.
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(defaultColor));
    if (HWND parent = GetParent(hwnd)) {
        if (auto brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, ctlColor, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd))))
            return brush;
    }
    return GetSysColorBrush(defaultColor);
}

TextMeasure::TextMeasure(HFONT font)
    : m_dc(CreateCompatibleDC(nullptr))
    , m_old(SelectObject(m_dc, font))
{
    GetTextMetricsA(m_dc, &m_metrics);
}

TextMeasure::~TextMeasure()
{
    // The DC's first object goes back in before the DC is deleted, which leaves the caller's font
    // unselected.
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
}

int TextMeasure::Width(std::string_view text) const
{
    SIZE size{};
    if (!text.empty())
        GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

size_t TextMeasure::IndexAt(std::string_view text, int x) const
{
    int left = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int right = Width(text.substr(0, i + 1));
        // The split is the character's middle, rounded up: for one spanning 10 to 15 it is 13, so
        // x = 12 lands before it and x = 13 after.
        if (x < (left + right + 1) / 2)
            return i;
        left = right;
    }
    return text.size();
}

} // namespace vl::user::controls

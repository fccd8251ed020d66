/*
 * Helpers for window-class registration, paint dispatch and control text. A control procedure can
 * offer each message to HandlePaint and go on only when it answers false. DrawControlText builds
 * on TextOf and the kit's FontOf, and puts back each DC setting it changes.
 */
#include "user/controls/Control.h"

#include <string>

namespace vl::user::controls {

bool RegisterControlClass(LPCSTR name, WNDPROC proc, int extraSlots)
{
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraSlots * static_cast<int>(sizeof(LONG_PTR));
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

bool HandlePaint(HWND hwnd, UINT message, WPARAM wParam, const std::function<void(HWND, HDC)>& paint)
{
    if (message == WM_PRINTCLIENT) {
        // WM_PRINTCLIENT brings its own DC, so there is no BeginPaint here. A null DC paints
        // nothing but still counts as handled.
        if (HDC dc = reinterpret_cast<HDC>(wParam))
            paint(hwnd, dc);
        return true;
    }
    if (message != WM_PAINT)
        return false;
    PAINTSTRUCT ps{};
    if (HDC dc = BeginPaint(hwnd, &ps)) {
        paint(hwnd, dc);
        EndPaint(hwnd, &ps);
    }
    return true;
}

LRESULT DefaultThenRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
    // Comes after the default handling, so that the repaint shows the changed state.
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

std::string TextOf(HWND hwnd)
{
    // The extra byte is for the terminator: five characters need six bytes, and the resize then
    // trims to the count really copied.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void DrawControlText(HWND control, HDC dc, RECT* rect, UINT format)
{
    const std::string text = TextOf(control);
    HGDIOBJ old = SelectObject(dc, FontOf(control));
    const int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF color = 0;
    const bool disabled = !IsWindowEnabled(control);
    if (disabled)
        color = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), rect, format);
    if (disabled)
        SetTextColor(dc, color);
    SetBkMode(dc, mode);
    SelectObject(dc, old);
}

} // namespace vl::user::controls

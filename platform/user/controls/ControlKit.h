// What the standard controls share: their state object in the window, notifications to
// the parent, the font they draw with and text measurement.
#pragma once

#include "user/user.h"

#include "gdi/gdi.h"

#include <string_view>

namespace vl::user::controls {

// A control's state is a C++ object in the window's first extra slot: made at WM_NCCREATE,
// deleted after WM_NCDESTROY. Only the window's own thread runs its procedure, so only that
// thread touches the object.
constexpr int kStateSlot = 0;
constexpr int kStateBytes = static_cast<int>(sizeof(void*));

template <class T>
T* StateOf(HWND hwnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, kStateSlot));
}

// T has T(HWND, const CREATESTRUCTA&) and LRESULT Handle(UINT, WPARAM, LPARAM).
template <class T>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    T* self = StateOf<T>(hwnd);
    if (message == WM_NCCREATE && !self) {
        self = new T(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        SetWindowLongPtrA(hwnd, kStateSlot, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, kStateSlot, 0);
        delete self;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

// WM_COMMAND with `code` from control `hwnd` to `to` (its parent when null).
void Notify(HWND hwnd, WORD code, HWND to = nullptr);

DWORD StyleOf(HWND hwnd);
// Whether the window is of the class `name` (ignoring case).
bool IsClass(HWND hwnd, const char* name);
// The font set by WM_SETFONT, or the system font.
HFONT FontOf(HWND hwnd);
int ClientWidth(HWND hwnd);
int ClientHeight(HWND hwnd);

// WM_NCCALCSIZE of an edit or list box: the client area lies inside a one-pixel border
// (WS_BORDER), a sunken client edge (WS_EX_CLIENTEDGE) and the window's own scroll bars.
LRESULT CalcControlClient(HWND hwnd, WPARAM wParam, LPARAM lParam);

// WM_GETTEXT's answer: as much of `text` as `size` holds with its terminator.
LRESULT CopyText(std::string_view text, WPARAM size, LPSTR buffer);

// The brush to fill a control with: the parent's answer to `ctlColor` (WM_CTLCOLOREDIT ...),
// which also sets the DC's colours, or else `defaultColor` with the window text colours.
HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT ctlColor, int defaultColor);

// Widths and heights of text in one font, measured on a memory DC.
class TextMeasure {
public:
    explicit TextMeasure(HFONT font);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    int Width(std::string_view text) const;
    int Height() const { return m_metrics.tmHeight; }
    int AverageWidth() const { return m_metrics.tmAveCharWidth; }
    // The index in `text` whose left edge lies nearest to x.
    size_t IndexAt(std::string_view text, int x) const;

private:
    HDC m_dc;
    HGDIOBJ m_old;
    TEXTMETRICA m_metrics{};
};

} // namespace vl::user::controls

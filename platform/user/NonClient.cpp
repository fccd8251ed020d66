// What DefWindowProc paints: the classic frame and caption (WM_NCPAINT), the class
// background (WM_ERASEBKGND) and the colours controls are drawn in (WM_CTLCOLOR*).
#include "user/WindowSurface.h"

#include "user/MenuWindows.h"
#include "user/Window.h"

#include <string>

namespace vl::user {

namespace {

// A copy of what painting needs, taken under Lock() by LookOf so that the drawing itself runs
// without the lock.
struct FrameLook {
    DWORD style;
    DWORD exStyle;
    RECT window;  // window coordinates
    RECT client;
    bool active;
    std::string caption;
};

// The window rectangle is moved to the origin: {100, 50, 500, 350} becomes {0, 0, 400, 300}.
bool LookOf(HWND hwnd, FrameLook* look)
{
    Guard guard(Lock());
    const Window* w = FindWindowObject(hwnd);
    if (!w)
        return false;
    *look = {w->style, w->exStyle, {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}, w->client,
             w->captionActive, w->text};
    return true;
}

// Made once and kept for the process: every caption is drawn with it.
HFONT CaptionFont()
{
    static const HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    return font;
}

// Draws one-pixel frames inside each other and leaves `rect` shrunk by `width` on every side,
// ready for the next part.
void FrameWithColor(HDC hdc, RECT* rect, int colorIndex, int width)
{
    for (int i = 0; i < width; ++i) {
        FrameRect(hdc, rect, GetSysColorBrush(colorIndex));
        InflateRect(rect, -1, -1);
    }
}

// The border the frame metrics leave room for, drawn inward from the window's edge.
void DrawBorder(HDC hdc, const FrameLook& look, RECT* rect)
{
    // The order matters: WS_CAPTION contains both WS_DLGFRAME and WS_BORDER, so the plain border
    // must be tested last. A sizing frame is 2 pixels of edge plus 4 - 2 = 2 of colour, the full
    // SM_CXFRAME.
    if (look.style & WS_THICKFRAME) {
        DrawEdge(hdc, rect, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameWithColor(hdc, rect, look.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER,
                       GetSystemMetrics(SM_CXFRAME) - 2);
    } else if ((look.style & WS_DLGFRAME) || (look.exStyle & WS_EX_DLGMODALFRAME)) {
        DrawEdge(hdc, rect, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
    } else if (look.style & WS_BORDER) {
        FrameWithColor(hdc, rect, COLOR_WINDOWFRAME, GetSystemMetrics(SM_CXBORDER));
    }
}

// In a 400-wide window with a sizing frame the bar is {4, 4, 396, 22}. The old font is selected
// back because CaptionFont's is shared and outlives the DC.
void DrawCaption(HDC hdc, const FrameLook& look, const RECT& inside)
{
    RECT bar{inside.left, inside.top, inside.right, inside.top + GetSystemMetrics(SM_CYCAPTION)};
    FillRect(hdc, &bar, GetSysColorBrush(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    const HGDIOBJ old = SelectObject(hdc, CaptionFont());
    SetTextColor(hdc, GetSysColor(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(hdc, TRANSPARENT);
    RECT text = bar;
    text.left += 4;
    text.right -= 2;
    DrawTextA(hdc, look.caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(hdc, old);
}

} // namespace

void DrawFrame(HWND hwnd)
{
    FrameLook look;
    if (!LookOf(hwnd, &look))
        return;
    HDC hdc = OpenWindowDC(hwnd, false, nullptr);
    if (!hdc)
        return;
    // The client area is WM_PAINT's.
    ExcludeClipRect(hdc, look.client.left, look.client.top, look.client.right, look.client.bottom);
    RECT inside = look.window;
    DrawBorder(hdc, look, &inside);
    // WS_CAPTION is two bits, so both are compared; a plain non-zero test would give a WS_BORDER
    // window a caption.
    if ((look.style & WS_CAPTION) == WS_CAPTION)
        DrawCaption(hdc, look, inside);
    // The sunken edge lies just outside the client area, so the clipping above doesn't cut it.
    if (look.exStyle & WS_EX_CLIENTEDGE) {
        RECT edge = look.client;
        InflateRect(&edge, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    }
    PaintMenuBar(hwnd, hdc);
    CloseWindowDC(hwnd, hdc);
}

// Returns 0 when there is no brush or DC, so the caller knows nothing was erased. The brush is
// read under Lock() and the painting done after it.
LRESULT DefEraseBackground(HWND hwnd, HDC hdc)
{
    HBRUSH brush = nullptr;
    {
        Guard guard(Lock());
        const Window* w = FindWindowObject(hwnd);
        if (w && w->cls)
            brush = w->cls->background;
    }
    if (!brush || !hdc)
        return 0;
    // A class brush of COLOR_x + 1 stands for that system colour.
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    // COLOR_WINDOW is 5, so a class brush of 6 becomes GetSysColorBrush(5); larger values are
    // taken as real brush handles.
    if (value <= COLOR_INFOBK + 1)
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    return 1;
}

// The background colour set for text and the returned brush come from the same index, so text
// blends into the control's fill.
LRESULT DefControlColor(UINT message, HDC hdc)
{
    int back = COLOR_3DFACE;
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX)
        back = COLOR_WINDOW;
    else if (message == WM_CTLCOLORSCROLLBAR)
        back = COLOR_SCROLLBAR;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(back));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

} // namespace vl::user

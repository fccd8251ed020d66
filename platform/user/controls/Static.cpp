// The static control: text, icons, bitmaps, filled rectangles and frames.
#include "user/controls/Control.h"

#include "gdi/Dib.h"
#include "kernel/ModuleResources.h"
#include "kernel/modules.h"

namespace {

using namespace vl::user::controls;

// Window extra bytes: the image handle, then its kind (IMAGE_ICON or IMAGE_BITMAP).
constexpr int kImage = 0;
// The kind follows the handle, which fills one LONG_PTR.
constexpr int kImageKind = sizeof(LONG_PTR);

DWORD Kind(HWND hwnd)
{
    return StyleOf(hwnd) & SS_TYPEMASK;
}

// Stores the handle and its kind together and asks for a repaint. The previous image is returned
// only if it was of the same kind, so a caller setting an icon is never handed a bitmap as one.
// The replaced image is not destroyed here.
HANDLE SetImage(HWND hwnd, LONG_PTR kind, HANDLE image)
{
    const auto previous = reinterpret_cast<HANDLE>(GetWindowLongPtrA(hwnd, kImage));
    const LONG_PTR previousKind = GetWindowLongPtrA(hwnd, kImageKind);
    SetWindowLongPtrA(hwnd, kImage, reinterpret_cast<LONG_PTR>(image));
    SetWindowLongPtrA(hwnd, kImageKind, kind);
    InvalidateRect(hwnd, nullptr, TRUE);
    return previousKind == kind ? previous : nullptr;
}

// Null when the control holds an image of the other kind, so callers can probe for one kind after
// the other as PaintImage does.
HANDLE Image(HWND hwnd, LONG_PTR kind)
{
    return GetWindowLongPtrA(hwnd, kImageKind) == kind ? reinterpret_cast<HANDLE>(GetWindowLongPtrA(hwnd, kImage))
                                                        : nullptr;
}

// An SS_ICON control's text names its icon in the module that made it ("#12" for an id).
HICON IconResource(HINSTANCE module, LPCSTR name)
{
    if (!name || !*name)
        return nullptr;
    const auto data = vl::kernel::FindModuleResource(module, name, RT_ICON);
    return data ? vl::gdi::IconFromIco(data->data, data->size, GetSystemMetrics(SM_CXICON)) : nullptr;
}

// Turns the style into DrawText flags. Plain left, centred and right text wraps; SS_CENTER with
// SS_NOPREFIX, for example, gives DT_EXPANDTABS, DT_CENTER, DT_WORDBREAK and DT_NOPREFIX.
UINT TextFormat(DWORD style)
{
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    // Assigns instead of adding, so simple text also loses the tab expansion.
    case SS_SIMPLE: format = DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: break;
    default: format |= DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

// Draws whichever image the control holds at its top left corner, unscaled; with none set, only
// the background shows.
void PaintImage(HWND hwnd, HDC dc, const RECT& client)
{
    if (HANDLE icon = Image(hwnd, IMAGE_ICON)) {
        // A width and height of 0 without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(dc, 0, 0, static_cast<HICON>(icon), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    HANDLE bitmap = Image(hwnd, IMAGE_BITMAP);
    BITMAP info{};
    // GetObjectA supplies the bitmap's size and returns 0 for a handle it cannot describe, in
    // which case nothing is drawn.
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // Copies no more than fits: a bitmap 64 pixels wide in a client area of 40 shows its left 40
    // columns.
    BitBlt(dc, 0, 0, std::min<int>(info.bmWidth, client.right), std::min<int>(info.bmHeight, client.bottom), source, 0,
           0, SRCCOPY);
    // The bitmap must leave the memory DC before that is deleted, since a bitmap can be selected
    // into only one DC at a time.
    SelectObject(source, old);
    DeleteDC(source);
}

// Rectangles, frames and etched lines are complete after one call and return early, without
// WM_CTLCOLORSTATIC. Only text and images go on to the background fill.
void Paint(HWND hwnd, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD style = StyleOf(hwnd);
    switch (style & SS_TYPEMASK) {
    case SS_BLACKRECT: FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOW)); return;
    case SS_ETCHEDHORZ: DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT); return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT); return;
    default: break;
    }
    // Comes before the text, because a parent answering WM_CTLCOLORSTATIC may set the text colours
    // on this DC.
    FillRect(dc, &client, ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
    const DWORD kind = style & SS_TYPEMASK;
    if (kind == SS_ICON || kind == SS_BITMAP)
        PaintImage(hwnd, dc, client);
    else
        DrawControlText(hwnd, dc, &client, TextFormat(style));
}

// Clicks reach the parent only with SS_NOTIFY.
void NotifyClick(HWND hwnd, WORD code)
{
    if (StyleOf(hwnd) & SS_NOTIFY)
        Notify(hwnd, code);
}

// Painting is offered to HandlePaint first; what it does not take is handled by the switch.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HandlePaint(hwnd, message, wParam, Paint))
        return 0;
    switch (message) {
    case WM_CREATE:
        // The text of an SS_ICON control is a resource name, looked up in the module given at
        // creation. If no icon is found, creation still succeeds and the control stays without an
        // image.
        if (Kind(hwnd) == SS_ICON) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            if (HICON icon = IconResource(cs->hInstance, cs->lpszName))
                SetImage(hwnd, IMAGE_ICON, icon);
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFONT:
        // The text, enabled state and font all affect the drawing, so each change is followed by a
        // repaint.
        return DefaultThenRepaint(hwnd, message, wParam, lParam);
    case STM_SETICON:
        // STM_SETICON carries the handle in wParam, while STM_SETIMAGE has the kind there and the
        // handle in lParam.
        return reinterpret_cast<LRESULT>(SetImage(hwnd, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(Image(hwnd, IMAGE_ICON));
    case STM_SETIMAGE:
        if (wParam != IMAGE_ICON && wParam != IMAGE_BITMAP)
            return 0;
        return reinterpret_cast<LRESULT>(SetImage(hwnd, static_cast<LONG_PTR>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(Image(hwnd, static_cast<LONG_PTR>(wParam)));
    case WM_LBUTTONDOWN:
        NotifyClick(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        NotifyClick(hwnd, STN_DBLCLK);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// The initialiser registers the class during static initialisation; nothing reads the variable.
[[maybe_unused]] const bool g_registered = RegisterControlClass("Static", StaticProc, 2);

} // namespace

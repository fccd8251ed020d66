// The window a pop-up menu shows in: a topmost WS_POPUP of the class "#32768" that lays
// out and paints the items of its copy of the menu.
#include "user/MenuWindows.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

namespace vl::user {

namespace {

constexpr const char* kPopupClass = "#32768";
constexpr int kSeparatorHeight = 8;
constexpr int kMarkWidth = 18;   // left of the text: checks and radio marks
constexpr int kArrowWidth = 16;  // right of the text: the sub-menu arrow
constexpr int kBorder = 3;

// Lives as long as its window (freed on WM_NCDESTROY); touched only by the window's thread.
struct Popup {
    // boxes[i] is the place of view.items[i]; Layout adds one box per item, separators included,
    // to keep the two in step.
    MenuView view;
    std::vector<RECT> boxes;  // client coordinates
    int selected = -1;
};

// Null until OpenPopupWindow has stored the data and again after WM_NCDESTROY, so callers check
// the result.
Popup* PopupOf(HWND hwnd)
{
    return reinterpret_cast<Popup*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

int TextWidth(HDC hdc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Lays the items out top to bottom; the client size the window needs.
SIZE Layout(Popup& p)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    // Measured with the same font that Paint selects, so the widths fit the drawn text.
    const HGDIOBJ old = SelectObject(hdc, MenuFont());
    const int itemHeight = GetSystemMetrics(SM_CYMENU);
    int width = 0;
    int y = kBorder;
    for (const MenuItem& item : p.view.items) {
        const int height = item.IsSeparator() ? kSeparatorHeight : itemHeight;
        // The right edge stays 0 until the widest item is known; the loop at the end fills it in.
        p.boxes.push_back({kBorder, y, 0, y + height});
        y += height;
        if (item.HasText()) {
            const size_t tab = item.text.find('\t');
            int w = TextWidth(hdc, item.text.substr(0, tab));
            // The text after a tab is a second column, set off by two arrow widths. With 30 pixels
            // before the tab and 40 after it, the item needs 30 + 32 + 40 = 102.
            if (tab != std::string::npos)
                w += 2 * kArrowWidth + TextWidth(hdc, item.text.substr(tab + 1));
            width = std::max(width, w);
        }
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    // For a text width of 102 the right edge is 3 + 18 + 102 + 16 = 139, and the client width 142
    // with the border.
    const int right = kBorder + kMarkWidth + width + kArrowWidth;
    for (RECT& box : p.boxes)
        box.right = right;
    return {right + kBorder, y + kBorder};
}

void DrawMark(HDC hdc, const MenuItem& item, const RECT& box, bool selected)
{
    // Selection comes first: a disabled item that is selected takes the highlight text colour, not
    // grey.
    const COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : IsItemEnabled(item) ? COLOR_MENUTEXT : COLOR_GRAYTEXT);
    const HPEN pen = CreatePen(PS_SOLID, 1, ink);
    const HGDIOBJ oldPen = SelectObject(hdc, pen);
    const int cx = box.left + kMarkWidth / 2;
    const int cy = (box.top + box.bottom) / 2;
    if (item.subMenu) {
        const int x = box.right - kArrowWidth / 2;
        // Four vertical strokes of 7, 5, 3 and 1 pixels form a triangle pointing right; LineTo
        // leaves out its end point.
        for (int i = 0; i < 4; ++i) {
            MoveToEx(hdc, x + i - 2, cy - 3 + i, nullptr);
            LineTo(hdc, x + i - 2, cy + 4 - i);
        }
    }
    if (item.state & MFS_CHECKED) {
        if (item.type & MFT_RADIOCHECK) {
            const HBRUSH dot = CreateSolidBrush(ink);
            const HGDIOBJ oldBrush = SelectObject(hdc, dot);
            Ellipse(hdc, cx - 3, cy - 3, cx + 3, cy + 3);
            SelectObject(hdc, oldBrush);
            DeleteObject(dot);
        } else {
            // The tick is drawn twice, one pixel lower the second time, to make it thicker.
            for (int i = 0; i < 2; ++i) {
                MoveToEx(hdc, cx - 3, cy - 1 + i, nullptr);
                LineTo(hdc, cx - 1, cy + 1 + i);
                LineTo(hdc, cx + 4, cy - 4 + i);
            }
        }
    }
    // The old pen goes back first, because GDI does not delete a pen still selected into a DC.
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    Popup* p = PopupOf(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
    DrawEdge(hdc, &client, EDGE_RAISED, BF_RECT);
    const HGDIOBJ old = SelectObject(hdc, MenuFont());
    // Without data only the background and edge are drawn.
    for (size_t i = 0; p && i < p->boxes.size(); ++i) {
        const MenuItem& item = p->view.items[i];
        RECT box = p->boxes[i];
        if (item.IsSeparator()) {
            RECT line{box.left, (box.top + box.bottom) / 2 - 1, box.right, (box.top + box.bottom) / 2 + 1};
            DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
            // Skips the highlight too, so a separator looks the same when its index is selected.
            continue;
        }
        const bool selected = static_cast<int>(i) == p->selected;
        if (selected)
            FillRect(hdc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
        DrawMark(hdc, item, box, selected);
        RECT text{box.left + kMarkWidth, box.top, box.right - kArrowWidth, box.bottom};
        DrawMenuItemText(hdc, item, text, selected);
    }
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on the menu leaves the active window as it was.
        return MA_NOACTIVATE;
    case WM_NCDESTROY:
        delete PopupOf(hwnd);
        // Cleared after the delete so that a later PopupOf gives null, not a dangling pointer.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterPopupClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSA wc{};
        wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = kPopupClass;
        RegisterClassA(&wc);
    });
}

// Keeps the window on the screen, moving it back from the right and bottom edges.
POINT Place(POINT at, SIZE size, UINT flags)
{
    // With x = 500 and a width of 200, centring gives 400 and right alignment 300.
    if (flags & TPM_CENTERALIGN)
        at.x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        at.x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        at.y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        at.y -= size.cy;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a 200-pixel menu asked for at 1800 moves to 1720. The outer max with
    // 0 comes last, so a menu larger than the screen keeps its left edge visible.
    at.x = std::max(0, std::min<int>(at.x, screenWidth - size.cx));
    at.y = std::max(0, std::min<int>(at.y, screenHeight - size.cy));
    return at;
}

} // namespace

HWND OpenPopupWindow(HWND owner, const MenuView& view, POINT at, UINT alignFlags)
{
    RegisterPopupClass();
    auto popup = std::make_unique<Popup>();
    popup->view = view;
    // Must come before the window is made, as it gives the window's size. It appends to the boxes,
    // so it runs once per Popup.
    const SIZE size = Layout(*popup);
    const POINT place = Place(at, size, alignFlags);
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, place.x, place.y, size.cx, size.cy, owner,
                                nullptr, nullptr, nullptr);
    // The unique_ptr still owns the data here and frees it.
    if (!hwnd)
        return nullptr;
    // Ownership passes to the window, and WM_NCDESTROY deletes the data. Messages sent during
    // creation find no Popup.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(popup.release()));
    // Shown only once the data is attached, so that the first paint has items to draw, and without
    // taking activation.
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(hwnd);
    return hwnd;
}

// The pointer leads into the window's own data and is valid only while the window lives.
const MenuView* PopupView(HWND popup)
{
    const Popup* p = PopupOf(popup);
    return p ? &p->view : nullptr;
}

// The result tells whether the point is on the menu window at all; a point on its border gives
// true with an index of -1.
bool PopupItemAt(HWND popup, POINT screen, int* index)
{
    *index = -1;
    RECT window;
    const Popup* p = PopupOf(popup);
    if (!p || !GetWindowRect(popup, &window) || !PtInRect(&window, screen))
        return false;
    ScreenToClient(popup, &screen);
    for (size_t i = 0; i < p->boxes.size(); ++i)
        if (PtInRect(&p->boxes[i], screen))
            *index = static_cast<int>(i);
    return true;
}

int PopupSelection(HWND popup)
{
    const Popup* p = PopupOf(popup);
    return p ? p->selected : -1;
}

void SetPopupSelection(HWND popup, int index)
{
    Popup* p = PopupOf(popup);
    if (!p || p->selected == index)
        return;
    // Only the old and new items are repainted. An index of -1, meaning no selection, has no box
    // and is skipped.
    for (int changed : {p->selected, index})
        if (changed >= 0 && changed < static_cast<int>(p->boxes.size()))
            InvalidateRect(popup, &p->boxes[static_cast<size_t>(changed)], TRUE);
    // Set before UpdateWindow, which paints at once and reads it to choose the highlight.
    p->selected = index;
    UpdateWindow(popup);
}

RECT PopupItemRect(HWND popup, int index)
{
    const Popup* p = PopupOf(popup);
    RECT box{};
    if (p && index >= 0 && index < static_cast<int>(p->boxes.size())) {
        box = p->boxes[static_cast<size_t>(index)];
        // Maps the rectangle to screen coordinates as two points, its corners. A bad index gives
        // an empty rectangle.
        MapWindowPoints(popup, nullptr, reinterpret_cast<POINT*>(&box), 2);
    }
    return box;
}

} // namespace vl::user

// A top-level window's menu bar: kept with the window, laid out along the top of the
// client area's frame, painted with the frame, and opened by a click, Alt, F10 or
// Alt+mnemonic.
#include "user/MenuWindows.h"

#include "user/MenuTable.h"
#include "user/WindowSurface.h"
#include "user/Window.h"

#include <cctype>

namespace vl::user {

namespace {

struct BarLayout {
    RECT bar{};                // window coordinates
    std::vector<RECT> boxes;   // window coordinates, one per item
    POINT screenOrigin{};      // the window's top-left on the screen
};

// Measures the bar afresh from a copy of the menu, so hit tests and painting use the same boxes.
// Boxes are appended, so `layout` must come in empty. False means there is no window, or no live
// menu on it, and so no bar.
bool BarOf(HWND hwnd, MenuView* view, BarLayout* layout)
{
    HMENU menu = MenuOfWindow(hwnd);
    std::optional<MenuView> found = menu ? ViewMenu(menu) : std::nullopt;
    RECT window;
    if (!found || !GetWindowRect(hwnd, &window))
        return false;
    *view = std::move(*found);
    RECT client;
    {
        Guard guard(Lock());
        const Window* w = FindWindowObject(hwnd);
        if (!w)
            return false;
        // Copied so that the lock is released before the drawing calls that follow.
        client = w->client;
    }
    layout->screenOrigin = {window.left, window.top};
    // The bar lies directly above the client area: with a client top of 42 and a menu height of 19
    // it runs from 23 to 42.
    layout->bar = {client.left, client.top - GetSystemMetrics(SM_CYMENU), client.right, client.top};
    HDC hdc = CreateCompatibleDC(nullptr);
    // The same font as in PaintMenuBar; a different one would make the boxes misfit the text.
    const HGDIOBJ old = SelectObject(hdc, MenuFont());
    int x = layout->bar.left;
    for (const MenuItem& item : view->items) {
        RECT text{0, 0, 0, 0};
        DrawTextA(hdc, item.text.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
        // Leaves 7 pixels on each side, which PaintMenuBar takes off again before drawing: text 30
        // wide gets a box of 44.
        const int width = (text.right - text.left) + 14;
        layout->boxes.push_back({x, layout->bar.top, x + width, layout->bar.bottom});
        x += width;
    }
    // A font must not stay selected in a DC that is about to be deleted.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return true;
}

RECT ToScreen(const BarLayout& layout, RECT r)
{
    OffsetRect(&r, layout.screenOrigin.x, layout.screenOrigin.y);
    return r;
}

// Alt pressed and released with no other key in between opens the bar from the keyboard.
// Owned by the thread whose keys it watches.
thread_local bool t_altAlone = false;

} // namespace

HFONT MenuFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

bool IsItemEnabled(const MenuItem& item)
{
    // Either bit is enough to disable an item.
    return !(item.state & (MF_GRAYED | MF_DISABLED)) && !item.IsSeparator();
}

void DrawMenuItemText(HDC hdc, const MenuItem& item, const RECT& box, bool selected)
{
    if (!item.HasText())
        return;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(!IsItemEnabled(item) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    // "Open\tCtrl+O" is drawn as "Open" at the left and "Ctrl+O" at the right of the same box.
    // Without a tab, find gives npos and substr takes the whole text.
    const size_t tab = item.text.find('\t');
    RECT area = box;
    DrawTextA(hdc, item.text.substr(0, tab).c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::string::npos)
        DrawTextA(hdc, item.text.substr(tab + 1).c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

HMENU MenuOfWindow(HWND hwnd)
{
    Guard guard(Lock());
    const Window* w = FindWindowObject(hwnd);
    // A child window is reported as having no menu, which keeps the bar code here away from it.
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

int MenuBarItemAt(HWND hwnd, POINT screen, RECT* box)
{
    MenuView view;
    BarLayout layout;
    if (!BarOf(hwnd, &view, &layout))
        return -1;
    for (size_t i = 0; i < layout.boxes.size(); ++i) {
        const RECT r = ToScreen(layout, layout.boxes[i]);
        if (PtInRect(&r, screen)) {
            if (box)
                *box = r;
            return static_cast<int>(i);
        }
    }
    return -1;
}

RECT MenuBarItemRect(HWND hwnd, int index)
{
    MenuView view;
    BarLayout layout;
    // BarOf must run first, as the index is checked against the boxes it fills in.
    if (!BarOf(hwnd, &view, &layout) || index < 0 || index >= static_cast<int>(layout.boxes.size()))
        return {};
    return ToScreen(layout, layout.boxes[static_cast<size_t>(index)]);
}

// Lights one item and clears the others; an index that matches none, such as -1, clears them all.
// The table's lock is dropped before the redraw, which reads the menu again through ViewMenu.
void HiliteMenuBarItem(HWND hwnd, int index)
{
    HMENU handle = MenuOfWindow(hwnd);
    {
        MenuTable& table = MenuTable::Instance();
        const auto lock = table.Lock();
        Menu* menu = table.Find(handle);
        if (!menu)
            return;
        for (size_t i = 0; i < menu->Items().size(); ++i) {
            const bool on = static_cast<int>(i) == index;
            // Edit is called only where the highlight differs, so repeating the same index does
            // not raise the menu's change count.
            if (((menu->Items()[i].state & MFS_HILITE) != 0) != on)
                menu->Edit(i).state ^= MFS_HILITE;
        }
    }
    DrawMenuBar(hwnd);
}

void PaintMenuBar(HWND hwnd, HDC windowDC)
{
    MenuView view;
    BarLayout layout;
    if (!BarOf(hwnd, &view, &layout))
        return;
    FillRect(windowDC, &layout.bar, GetSysColorBrush(COLOR_MENU));
    const HGDIOBJ old = SelectObject(windowDC, MenuFont());
    for (size_t i = 0; i < view.items.size(); ++i) {
        const MenuItem& item = view.items[i];
        const bool selected = (item.state & MFS_HILITE) != 0;
        RECT box = layout.boxes[i];
        // Fills the whole box before it is narrowed for the text, so the highlight covers the
        // margins too.
        if (selected)
            FillRect(windowDC, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
        InflateRect(&box, -7, 0);
        DrawMenuItemText(windowDC, item, box, selected);
    }
    SelectObject(windowDC, old);
}

bool MenuBarClick(HWND hwnd, POINT screen)
{
    const int index = MenuBarItemAt(hwnd, screen, nullptr);
    if (index < 0)
        return false;
    // Disabled items are passed on as well; only a point outside the items gives false.
    TrackMenuBar(hwnd, index, true, false);
    return true;
}

void MenuBarKey(HWND hwnd, UINT message, WPARAM wParam)
{
    HWND top;
    {
        Guard guard(Lock());
        // Keys go to the focus window, which may be a child, while the bar belongs to the
        // top-level window above it.
        top = TopLevelOf(hwnd);
    }
    HMENU bar = MenuOfWindow(top);
    if (message == WM_SYSKEYDOWN) {
        // Any other system key clears the flag. Alt down sets it, then F down clears it, so
        // releasing Alt after Alt+F does not open the bar; Alt down and up alone does.
        t_altAlone = wParam == VK_MENU || wParam == VK_F10;
        return;
    }
    if (message == WM_SYSKEYUP) {
        if (bar && t_altAlone && (wParam == VK_MENU || wParam == VK_F10))
            TrackMenuBar(top, 0, false, true);
        t_altAlone = false;
        return;
    }
    std::optional<MenuView> view = bar ? ViewMenu(bar) : std::nullopt;
    if (message != WM_SYSCHAR || !view)
        return;
    // Lower-cased because MenuMnemonic returns lower case, so Alt+F and Alt+Shift+F both match
    // "&File".
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(wParam)));
    // The first enabled match opens; a disabled item with the same mnemonic is passed over.
    for (size_t i = 0; i < view->items.size(); ++i)
        if (MenuMnemonic(view->items[i].text) == key && IsItemEnabled(view->items[i])) {
            TrackMenuBar(top, static_cast<int>(i), true, true);
            return;
        }
}

} // namespace vl::user

using namespace vl::user;

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    // A null menu is accepted and takes the bar away. The check comes before the window lock, so
    // the menu table's lock is not taken inside it.
    if (menu && !IsMenu(menu))
        return FALSE;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return FALSE;
        if (w->style & WS_CHILD) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The menu set before is not destroyed; it stays with the caller.
        w->menu = menu;
    }
    // The bar takes its height from the client area.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    Guard guard(Lock());
    const Window* w = CheckWindow(hwnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A window without a menu has nothing to paint, which counts as success.
    if (!MenuOfWindow(hwnd))
        return TRUE;
    HDC hdc = OpenWindowDC(hwnd, false, nullptr);
    if (!hdc)
        return FALSE;
    PaintMenuBar(hwnd, hdc);
    CloseWindowDC(hwnd, hdc);
    return TRUE;
}

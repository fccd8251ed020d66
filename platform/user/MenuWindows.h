// Inside the menu code: what the menu bar, the pop-up windows and the tracking share.
#pragma once

#include "user/Menu.h"
#include "user/user.h"

namespace vl::user {

// Every menu's text is drawn with it.
HFONT MenuFont();
// The item's text ('&' underlines its mnemonic, '\t' splits off the accelerator's name,
// drawn flush right) in the colours of its state.
void DrawMenuItemText(HDC hdc, const MenuItem& item, const RECT& box, bool selected);
bool IsItemEnabled(const MenuItem& item);

// The bar of a window with a menu (MenuBar.cpp). Screen coordinates.
HMENU MenuOfWindow(HWND hwnd);
// The bar item under a screen point, -1 for none; its screen rectangle in `box`.
int MenuBarItemAt(HWND hwnd, POINT screen, RECT* box);
RECT MenuBarItemRect(HWND hwnd, int index);
void HiliteMenuBarItem(HWND hwnd, int index);  // -1 for none
// Paints the bar into a DC of the whole window.
void PaintMenuBar(HWND hwnd, HDC windowDC);
// DefWindowProc's part in opening the bar: a click on it and Alt, F10 or Alt+mnemonic.
bool MenuBarClick(HWND hwnd, POINT screen);
void MenuBarKey(HWND hwnd, UINT message, WPARAM wParam);

// The pop-up windows of the class "#32768" (PopupMenuWindow.cpp), for the thread that
// tracks. The window keeps its own copy of the menu as it was when it opened.
HWND OpenPopupWindow(HWND owner, const MenuView& view, POINT at, UINT alignFlags);
const MenuView* PopupView(HWND popup);
// The item under a screen point: -1 on none of them; false when the point is outside.
bool PopupItemAt(HWND popup, POINT screen, int* index);
int PopupSelection(HWND popup);
void SetPopupSelection(HWND popup, int index);
RECT PopupItemRect(HWND popup, int index);

// Tracks the window's menu bar from item `index` (MenuTracking.cpp); the pop-up opens
// unless `openPopup` is false (Alt or F10 alone only selects the bar's item).
void TrackMenuBar(HWND hwnd, int index, bool openPopup, bool fromKeyboard);

} // namespace vl::user

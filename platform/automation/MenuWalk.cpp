/*
 * Finds menu items by comparing their cleaned labels with the wanted text, exactly and with regard
 * to case; the first match wins. WalkMenuBar goes down one level for each label of a path and
 * notifies the window on the way, while FindMenuCommand searches a whole menu tree and sends
 * nothing.
 */
#include "MenuWalk.h"

namespace vl::automation {

std::string MenuItemLabel(HMENU menu, int position)
{
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    std::string label;
    // "E&xit\tAlt+F4" becomes "Exit", and "A && B" becomes "A & B".
    for (const char* c = text; *c && *c != '\t'; ++c) {
        if (*c == '&' && c[1] != '&')
            continue;
        if (*c == '&')
            ++c;  // "&&" is a literal ampersand
        label += *c;
    }
    return label;
}

namespace {

int FindLabel(HMENU menu, const std::string& text)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (MenuItemLabel(menu, i) == text)
            return i;
    }
    return -1;
}

} // namespace

std::optional<MenuItemFound> WalkMenuBar(HWND window, const std::vector<std::string>& path)
{
    HMENU menu = GetMenu(window);
    if (!menu || path.empty())
        return std::nullopt;
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    // Needs no end condition: the path is not empty, and its last step returns.
    for (size_t step = 0;; ++step) {
        const int position = FindLabel(menu, path[step]);
        if (position < 0)
            return std::nullopt;
        if (step + 1 == path.size())
            return MenuItemFound{menu, position};
        HMENU sub = GetSubMenu(menu, position);
        if (!sub)
            return std::nullopt;
        // Sent before the pop-up's labels are read, because the window may fill or change its
        // items in response.
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(position, FALSE));
        menu = sub;
    }
}

std::optional<UINT> FindMenuCommand(HMENU menu, const std::string& text)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // An item that opens a sub-menu is searched but its own label is not compared, as it has
        // no command to return.
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (const std::optional<UINT> id = FindMenuCommand(sub, text))
                return id;
        } else if (MenuItemLabel(menu, i) == text) {
            return GetMenuItemID(menu, i);
        }
    }
    return std::nullopt;
}

} // namespace vl::automation

/*
 * Maps menu handles to the menus they own, and answers the questions the menu functions ask about
 * them: which menu a handle means, where an item stands, and whether a sub-menu may be added.
 * Items refer to sub-menus by handle, so searching, destroying and loop checking all go back
 * through the handle table at each level. Lookups that fail set the last error for the caller to
 * pass on.
 */
#include "MenuTable.h"

namespace vl::user {

namespace {

// Deeper nesting than this is taken for a loop the checks missed.
constexpr int kMaxDepth = 64;

} // namespace

MenuTable& MenuTable::Instance()
{
    static MenuTable table;
    return table;
}

HMENU MenuTable::Create(bool popup)
{
    return m_menus.Add(std::make_unique<Menu>(popup));
}

Menu* MenuTable::Find(HMENU handle) const
{
    Menu* menu = handle ? m_menus.Find(handle) : nullptr;
    if (!menu)
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    return menu;
}

void MenuTable::Destroy(HMENU handle)
{
    // Taken out first, so a sub-menu shared by two items is destroyed once.
    const std::unique_ptr<Menu> menu = m_menus.Take(handle);
    if (!menu)
        return;
    // The local pointer keeps this menu's items alive while the recursion removes the sub-menus
    // from the table.
    for (const MenuItem& item : menu->Items())
        if (item.subMenu)
            Destroy(item.subMenu);
}

std::optional<MenuPlace> MenuTable::Locate(Menu& menu, UINT item, UINT flags)
{
    std::optional<MenuPlace> place;
    if (flags & MF_BYPOSITION) {
        // In a menu of three items, position 2 is the last that matches; position 3 is reported as
        // not found.
        if (item < menu.Items().size())
            place = MenuPlace{&menu, item};
    } else {
        place = FindCommand(menu, item, 0);
    }
    if (!place)
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return place;
}

std::optional<MenuPlace> MenuTable::FindCommand(Menu& menu, UINT id, int depth)
{
    if (depth > kMaxDepth)
        return std::nullopt;
    const std::vector<MenuItem>& items = menu.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].subMenu) {
            if (Menu* sub = m_menus.Find(items[i].subMenu))
                if (auto inside = FindCommand(*sub, id, depth + 1))
                    return inside;
        }
        // Tested after the sub-menu, so a command inside wins over the pop-up's own id. Separators
        // are passed over even when their id equals the one sought.
        if (items[i].id == id && !items[i].IsSeparator())
            return MenuPlace{&menu, i};
    }
    return std::nullopt;
}

bool MenuTable::Reaches(HMENU from, const Menu& target, int depth) const
{
    const Menu* menu = m_menus.Find(from);
    if (!menu)
        return false;
    // Too deep counts as reached, so CanHold refuses the item; FindCommand, by contrast, treats it
    // as not found.
    if (menu == &target || depth > kMaxDepth)
        return true;
    for (const MenuItem& item : menu->Items())
        if (item.subMenu && Reaches(item.subMenu, target, depth + 1))
            return true;
    return false;
}

bool MenuTable::CanHold(const Menu& target, const MenuItem& item) const
{
    if (!item.subMenu)
        return true;
    if (!Find(item.subMenu))
        return false;
    // If A opens B, adding A to B is refused: the search starts at A, follows its item to B and
    // meets the target.
    if (Reaches(item.subMenu, target, 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

} // namespace vl::user

// The menus of the process. One lock guards the table and every menu in it; the menu
// functions hold it for the whole of a call, so a menu and its sub-menus change together.
#pragma once

#include "HandleTable.h"
#include "Menu.h"

#include <optional>

namespace vl::user {

// Where an item stands: the menu holding it (a sub-menu, for a command found there) and
// its position.
struct MenuPlace {
    Menu* menu;
    size_t position;

    MenuItem& Item() const { return menu->Edit(position); }
    const MenuItem& Peek() const { return menu->Items()[position]; }
};

class MenuTable {
public:
    static MenuTable& Instance();

    // Every other member wants this lock held.
    std::unique_lock<std::mutex> Lock() { return m_menus.Lock(); }

    HMENU Create(bool popup);
    // nullptr with ERROR_INVALID_MENU_HANDLE for a handle that is not a menu.
    Menu* Find(HMENU menu) const;
    // Destroys the menu with the sub-menus its items open.
    void Destroy(HMENU menu);

    // The item `item` names: a position with MF_BYPOSITION, otherwise a command looked
    // for depth first, a pop-up's own id matching only when nothing inside it does.
    // nullopt with ERROR_MENU_ITEM_NOT_FOUND when there is none.
    std::optional<MenuPlace> Locate(Menu& menu, UINT item, UINT flags);

    // Checks that `item` may join `target`: its sub-menu is a menu and neither is
    // `target` nor opens it from somewhere inside, which would make a loop.
    bool CanHold(const Menu& target, const MenuItem& item) const;

private:
    std::optional<MenuPlace> FindCommand(Menu& menu, UINT id, int depth);
    bool Reaches(HMENU from, const Menu& target, int depth) const;

    HandleTable<Menu, HMENU> m_menus;
};

} // namespace vl::user

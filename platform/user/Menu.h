// A menu: its items by position, each a command, a separator or the opener of a sub-menu,
// and a count of its changes, so a menu bar or an open pop-up knows when to lay out again.
//
// Menus live in the process's menu table (MenuTable.h) and refer to their sub-menus by
// handle. The window manager walks them through ViewMenu, which copies a menu out of the
// table so it can be painted or tracked without holding the table's lock.
#pragma once

#include "user/menu.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::user {

// The bits of an item's type and state that menus keep.
constexpr UINT kMenuTypeFlags = MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR | MFT_MENUBARBREAK | MFT_MENUBREAK |
                                MFT_RIGHTJUSTIFY | MFT_RADIOCHECK | MFT_RIGHTORDER;
constexpr UINT kMenuStateFlags = MF_GRAYED | MF_DISABLED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

struct MenuItem {
    UINT type = MFT_STRING;    // MFT_ bits
    UINT state = 0;            // MF_GRAYED, MF_DISABLED, MFS_CHECKED, MFS_HILITE, MFS_DEFAULT
    UINT id = 0;               // for a pop-up, the value its handle had when it was added
    HMENU subMenu = nullptr;   // the pop-up this item opens
    std::string text;          // '&' before the mnemonic, '\t' before an accelerator's name
    HBITMAP bitmap = nullptr;  // for MFT_BITMAP
    ULONG_PTR data = 0;        // the caller's item data (owner-drawn items: their data)

    bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
    bool HasText() const { return !(type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR)); }
    // The flags GetMenuState reports, MF_POPUP among them.
    UINT Flags() const;
};

// The item that AppendMenu's flags and arguments describe; MF_POPUP's sub-menu comes in
// `idOrMenu`.
MenuItem MenuItemFromFlags(UINT flags, UINT_PTR idOrMenu, LPCSTR newItem);

class Menu {
public:
    explicit Menu(bool popup) : m_popup(popup) {}

    bool IsPopup() const { return m_popup; }
    const std::vector<MenuItem>& Items() const { return m_items; }
    DWORD Changes() const { return m_changes; }

    // Each of these counts as a change.
    MenuItem& Edit(size_t position);
    void Insert(size_t position, MenuItem item);  // past the end appends
    MenuItem Remove(size_t position);

private:
    bool m_popup;
    std::vector<MenuItem> m_items;
    DWORD m_changes = 0;
};

struct MenuView {
    bool popup = false;
    DWORD changes = 0;
    std::vector<MenuItem> items;
};

// A copy of the menu; nullopt with ERROR_INVALID_MENU_HANDLE for a handle that is not one.
std::optional<MenuView> ViewMenu(HMENU menu);

// The key that picks an item: the character after a single '&', lower-cased ("&&" is an
// ampersand shown); 0 when the text has none.
char MenuMnemonic(std::string_view text);

} // namespace vl::user

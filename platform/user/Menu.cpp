/*
 * Builds menu items from the packed flags and arguments of the menu calls, and keeps a menu's
 * items in order. Edit, Insert and Remove raise the change count, and ViewMenu copies that count
 * out together with the items, so both belong to the same moment.
 */
#include "Menu.h"

#include "MenuTable.h"

#include <cctype>

namespace vl::user {

UINT MenuItem::Flags() const
{
    return type | state | (subMenu ? MF_POPUP : 0);
}

MenuItem MenuItemFromFlags(UINT flags, UINT_PTR idOrMenu, LPCSTR newItem)
{
    MenuItem item;
    // MF_USECHECKBITMAPS and MF_SYSMENU share their bits with types these flags cannot set.
    item.type = flags & kMenuTypeFlags & ~(MFT_RADIOCHECK | MFT_RIGHTORDER);
    item.state = flags & kMenuStateFlags;
    if (flags & MF_POPUP)
        item.subMenu = reinterpret_cast<HMENU>(idOrMenu);
    // A separator keeps id 0, whatever the caller passed.
    if (!item.IsSeparator())
        item.id = static_cast<UINT>(idOrMenu);
    // The last argument is a bitmap handle, caller data or a string, depending on the type, so it
    // is read as text only for text items.
    if (item.type & MF_BITMAP)
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<LPSTR>(newItem));
    else if (item.type & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    else if (item.HasText() && newItem)
        item.text = newItem;
    return item;
}

// The count rises before the caller writes, and the reference lasts only until items are inserted
// or removed.
MenuItem& Menu::Edit(size_t position)
{
    ++m_changes;
    return m_items.at(position);
}

void Menu::Insert(size_t position, MenuItem item)
{
    ++m_changes;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_items.size())), std::move(item));
}

MenuItem Menu::Remove(size_t position)
{
    ++m_changes;
    MenuItem item = std::move(m_items.at(position));
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    return item;
}

std::optional<MenuView> ViewMenu(HMENU handle)
{
    MenuTable& table = MenuTable::Instance();
    const auto lock = table.Lock();
    const Menu* menu = table.Find(handle);
    if (!menu)
        return std::nullopt;
    return MenuView{menu->IsPopup(), menu->Changes(), menu->Items()};
}

char MenuMnemonic(std::string_view text)
{
    // Stops one short, so a trailing '&' names nothing. In "A&&B&C" the pair is skipped and the
    // result is 'c'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

} // namespace vl::user

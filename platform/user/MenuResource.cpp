// Menus built from a module's menu templates.
#include "user/menu.h"

#include "MenuTable.h"

#include "TemplateResource.h"

using vl::user::Menu;
using vl::user::MenuTable;

namespace {

// Works depth first: a pop-up's sub-menu is created and filled before the item that opens it goes
// in, because that item carries the sub-menu's handle in place of an id. The caller holds the
// table's lock.
void AddItems(MenuTable& table, Menu& menu, const std::vector<vl::kernel::MenuItem>& items)
{
    for (const vl::kernel::MenuItem& source : items) {
        UINT_PTR idOrMenu = source.id;
        if (source.flags & vl::kernel::kMenuPopup) {
            const HMENU sub = table.Create(true);
            AddItems(table, *table.Find(sub), source.children);
            idOrMenu = reinterpret_cast<UINT_PTR>(sub);
        }
        menu.Insert(menu.Items().size(), vl::user::MenuItemFromFlags(source.flags, idOrMenu, source.text.c_str()));
    }
}

} // namespace

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name)
{
    const auto decoded = vl::user::LoadTemplate(instance, name, RT_MENU, vl::kernel::DecodeMenu);
    if (!decoded)
        return nullptr;
    MenuTable& table = MenuTable::Instance();
    // Taken after decoding and held until the last item is in, so other threads cannot find a
    // half-built menu.
    const auto lock = table.Lock();
    const HMENU menu = table.Create(false);
    AddItems(table, *table.Find(menu), decoded->items);
    return menu;
}

// The menu functions: each checks its handle and item under the table's lock, then works
// on the menu objects.
#include "user/menu.h"

#include "MenuTable.h"

#include "kernel/text.h"

#include <cstddef>

using vl::user::Menu;
using vl::user::MenuItem;
using vl::user::MenuPlace;
using vl::user::MenuTable;

namespace {

// Runs `action` with the table locked from lookup to return, so the menu cannot be changed by
// another thread in between. When the handle names no menu, the action does not run and `failed`
// is the result.
template<typename Result, typename Action>
Result WithMenu(HMENU handle, Result failed, Action action)
{
    MenuTable& table = MenuTable::Instance();
    const auto lock = table.Lock();
    Menu* menu = table.Find(handle);
    return menu ? action(table, *menu) : failed;
}

// As WithMenu, for one item. A search by command can end in a sub-menu, so an action must work on
// `place.menu` and not assume it is the menu the handle named.
template<typename Result, typename Action>
Result WithItem(HMENU handle, UINT item, UINT flags, Result failed, Action action)
{
    return WithMenu(handle, failed, [&](MenuTable& table, Menu& menu) {
        const std::optional<MenuPlace> place = table.Locate(menu, item, flags);
        return place ? action(table, *place) : failed;
    });
}

// The position of `item` among the menu's own items, not its sub-menus'.
std::optional<size_t> OwnPosition(const Menu& menu, UINT item, bool byPosition)
{
    // Unlike Locate, this stays in one menu, which suits callers that compare positions or set one
    // mark per menu.
    const std::vector<MenuItem>& items = menu.Items();
    if (byPosition)
        return item < items.size() ? std::optional<size_t>(item) : std::nullopt;
    // The first of several items with the same id wins. Separators are passed over because their
    // id is usually 0 and would otherwise answer a search for command 0.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == item && !items[i].IsSeparator())
            return i;
    return std::nullopt;
}

// Copies as much of `text` as fits, with a terminator; with no room at all, gives the
// length of the whole.
UINT CopyItemText(const std::string& text, LPSTR buffer, UINT size)
{
    if (!buffer || size == 0)
        return static_cast<UINT>(text.size());
    // lstrcpynA takes a signed count, so a larger unsigned size is capped before the cast. The
    // size includes the terminator: "Open" into 3 characters gives "Op", and the result is 2.
    lstrcpynA(buffer, text.c_str(), static_cast<int>(std::min<UINT>(size, INT32_MAX)));
    return static_cast<UINT>(lstrlenA(buffer));
}

// Sets the `mask` bits of the item's state to those of `flags`, giving the previous ones.
int UpdateState(HMENU menu, UINT item, UINT flags, UINT mask)
{
    // The -1 for a missing item cannot be mistaken for a previous state, since that holds only
    // `mask` bits.
    return WithItem(menu, item, flags, -1, [&](MenuTable&, const MenuPlace& place) {
        MenuItem& target = place.Item();
        const UINT previous = target.state & mask;
        // Bits outside the mask survive. With a checked and grayed item (state 9), enabling it
        // uses mask 3 and flags 0: the previous value is 1 and the new state is 8, still checked.
        target.state = (target.state & ~mask) | (flags & mask);
        return static_cast<int>(previous);
    });
}

// Shared by RemoveMenu, which leaves the sub-menu alive for the caller to reuse, and DeleteMenu,
// which destroys it.
BOOL TakeItem(HMENU menu, UINT position, UINT flags, bool destroySubMenu)
{
    return WithItem(menu, position, flags, FALSE, [&](MenuTable& table, const MenuPlace& place) {
        // The item leaves the menu before its sub-menu is destroyed, so the list does not hold
        // this item with a dead handle; the moved-out copy still has the handle to destroy.
        const MenuItem removed = place.menu->Remove(place.position);
        if (destroySubMenu && removed.subMenu)
            table.Destroy(removed.subMenu);
        return TRUE;
    });
}

// The item InsertMenu or ModifyMenu is to put into `target`, if it may go there.
std::optional<MenuItem> NewItem(const MenuTable& table, const Menu& target, UINT flags, UINT_PTR idNewItem,
                                LPCSTR newItem)
{
    // Without this test a null handle would produce an ordinary item, as an item counts as a
    // pop-up only through its `subMenu`.
    if ((flags & MF_POPUP) && !idNewItem) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return std::nullopt;
    }
    MenuItem item = vl::user::MenuItemFromFlags(flags, idNewItem, newItem);
    // Asked before anything is changed, so a refusal leaves the target menu as it was.
    if (!table.CanHold(target, item))
        return std::nullopt;
    return item;
}

bool IsKnownInfoSize(UINT size)
{
    // Callers may pass the structure with or without its last field, `hbmpItem`. The functions
    // here do not touch that field, so the shorter form is never read or written past its end.
    return size == sizeof(MENUITEMINFOA) || size == offsetof(MENUITEMINFOA, hbmpItem);
}

bool CheckInfo(const MENUITEMINFOA* info)
{
    if (info && IsKnownInfoSize(info->cbSize))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

UINT ByPositionFlag(BOOL byPosition)
{
    return byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
}

// The default item's id or position, looking into its pop-up when asked.
UINT DefaultItem(MenuTable& table, const Menu& menu, bool byPosition, UINT flags, int depth)
{
    const std::vector<MenuItem>& items = menu.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (!(item.state & MFS_DEFAULT))
            continue;
        // A grayed default ends the search with -1 unless the caller accepts disabled items; later
        // items are not tried.
        if ((item.state & MFS_GRAYED) && !(flags & GMDI_USEDISABLED))
            return static_cast<UINT>(-1);
        // The depth limit ends the recursion even if menus were nested in a loop. A sub-menu with
        // no usable default falls through to the item that opens it.
        if ((flags & GMDI_GOINTOPOPUPS) && item.subMenu && depth < 64)
            if (const Menu* sub = table.Find(item.subMenu)) {
                // When asked by position, the answer is the position inside the sub-menu, not in
                // the menu the search began with.
                const UINT inner = DefaultItem(table, *sub, byPosition, flags, depth + 1);
                if (inner != static_cast<UINT>(-1))
                    return inner;
            }
        return byPosition ? static_cast<UINT>(i) : item.id;
    }
    return static_cast<UINT>(-1);
}

} // namespace

HMENU CreateMenu()
{
    MenuTable& table = MenuTable::Instance();
    const auto lock = table.Lock();
    return table.Create(false);
}

HMENU CreatePopupMenu()
{
    MenuTable& table = MenuTable::Instance();
    const auto lock = table.Lock();
    return table.Create(true);
}

BOOL DestroyMenu(HMENU menu)
{
    // The menu reference is left unnamed because it must not be used once Destroy has run.
    return WithMenu(menu, FALSE, [&](MenuTable& table, Menu&) {
        table.Destroy(menu);
        return TRUE;
    });
}

BOOL IsMenu(HMENU menu)
{
    return WithMenu(menu, FALSE, [](MenuTable&, Menu&) { return TRUE; });
}

int GetMenuItemCount(HMENU menu)
{
    return WithMenu(menu, -1, [](MenuTable&, Menu& m) { return static_cast<int>(m.Items().size()); });
}

UINT GetMenuItemID(HMENU menu, int position)
{
    // A negative position turns into a very large unsigned one, so Locate sees an index past the
    // end.
    return WithItem(menu, static_cast<UINT>(position), MF_BYPOSITION, static_cast<UINT>(-1),
                    [](MenuTable&, const MenuPlace& place) {
                        const MenuItem& item = place.Peek();
                        // An item that opens a sub-menu has no command to report and gives -1, the
                        // same as a missing item; a separator gives 0.
                        if (item.subMenu)
                            return static_cast<UINT>(-1);
                        return item.IsSeparator() ? 0u : item.id;
                    });
}

HMENU GetSubMenu(HMENU menu, int position)
{
    return WithItem(menu, static_cast<UINT>(position), MF_BYPOSITION, HMENU(nullptr),
                    [](MenuTable& table, const MenuPlace& place) {
                        const HMENU sub = place.Peek().subMenu;
                        // Items hold handles, not pointers, so the sub-menu may have been
                        // destroyed since it was attached. It is looked up again before being
                        // handed out.
                        return sub && table.Find(sub) ? sub : nullptr;
                    });
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags)
{
    return WithItem(menu, item, flags, 0, [&](MenuTable&, const MenuPlace& place) {
        // A count of zero or less becomes 0, which makes CopyItemText report the full length and
        // write nothing.
        return static_cast<int>(CopyItemText(place.Peek().text, text, maxCount > 0 ? maxCount : 0));
    });
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    return WithItem(menu, item, flags, static_cast<UINT>(-1), [](MenuTable& table, const MenuPlace& place) {
        const MenuItem& found = place.Peek();
        const Menu* sub = found.subMenu ? table.Find(found.subMenu) : nullptr;
        if (!sub)
            return found.Flags();
        // The low byte holds the flags and the bits above it the sub-menu's item count: a plain
        // pop-up (0x10) with 3 items gives 0x0310. If the sub-menu's handle is dead, the flags are
        // returned alone.
        return static_cast<UINT>(sub->Items().size() << 8) | (found.Flags() & 0xFF);
    });
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    // Position -1 is InsertMenuA's sign for the end, whatever the flags say.
    return InsertMenuA(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idNewItem, newItem);
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    return WithMenu(menu, FALSE, [&](MenuTable& table, Menu& m) {
        // Starts at the end of the named menu, which is already the right place for an append.
        MenuPlace place{&m, m.Items().size()};
        if (position != static_cast<UINT>(-1)) {
            // A position is used unchecked because Menu::Insert clamps it to the end. A command id
            // must be found, and the new item then goes before it, in whichever menu holds it.
            if (flags & MF_BYPOSITION)
                place.position = position;
            else if (const auto found = table.Locate(m, position, flags))
                place = *found;
            else
                return FALSE;
        }
        std::optional<MenuItem> item = NewItem(table, *place.menu, flags, idNewItem, newItem);
        if (!item)
            return FALSE;
        place.menu->Insert(place.position, std::move(*item));
        return TRUE;
    });
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    return WithItem(menu, position, flags, FALSE, [&](MenuTable& table, const MenuPlace& place) {
        std::optional<MenuItem> item = NewItem(table, *place.menu, flags, idNewItem, newItem);
        if (!item)
            return FALSE;
        MenuItem& target = place.Item();
        // Only an owner-drawn item brings data in the `newItem` argument, so for other types the
        // data already attached to the item is carried over.
        if (!(item->type & MFT_OWNERDRAW))
            item->data = target.data;
        // Noted before the move overwrites the old handle. Passing the same sub-menu again leaves
        // it alone; a different one, or none, makes the old one go.
        const HMENU replaced = target.subMenu != item->subMenu ? target.subMenu : nullptr;
        target = std::move(*item);
        // Comes last, when the item already names its new sub-menu.
        if (replaced)
            table.Destroy(replaced);
        return TRUE;
    });
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return TakeItem(menu, position, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return TakeItem(menu, position, flags, true);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    return UpdateState(menu, item, enable, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    return static_cast<DWORD>(UpdateState(menu, item, check, MF_CHECKED));
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    return WithItem(menu, first, flags, FALSE, [&](MenuTable&, const MenuPlace& start) {
        // `first` may be found in a sub-menu; the other two must then be in that same menu, or the
        // call fails.
        const std::optional<size_t> end = OwnPosition(*start.menu, last, byPosition);
        const std::optional<size_t> chosen = OwnPosition(*start.menu, check, byPosition);
        // The ends may come in either order: positions 5 and 2 give the range 2 to 5. The 0 for a
        // missing end is only a filler, as the next test rejects that case before the range is
        // used.
        const size_t low = std::min(start.position, end.value_or(0));
        const size_t high = std::max(start.position, end.value_or(0));
        if (!end || !chosen || *chosen < low || *chosen > high) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
        for (size_t i = low; i <= high; ++i) {
            if (start.menu->Items()[i].IsSeparator())
                continue;
            MenuItem& item = start.menu->Edit(i);
            if (i == *chosen)
                item.type |= MFT_RADIOCHECK, item.state |= MFS_CHECKED;
            else
                item.state &= ~MFS_CHECKED;
        }
        return TRUE;
    });
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info)
{
    if (!CheckInfo(info))
        return FALSE;
    return WithItem(menu, item, ByPositionFlag(byPosition), FALSE, [&](MenuTable&, const MenuPlace& place) {
        const MenuItem& found = place.Peek();
        const UINT mask = info->fMask;
        if (mask & (MIIM_TYPE | MIIM_FTYPE))
            info->fType = found.type;
        if (mask & MIIM_STATE)
            info->fState = found.state;
        if (mask & MIIM_ID)
            info->wID = found.id;
        if (mask & MIIM_SUBMENU)
            info->hSubMenu = found.subMenu;
        if (mask & MIIM_DATA)
            info->dwItemData = found.data;
        // For a bitmap item `dwTypeData` receives the handle itself. Otherwise it is the caller's
        // buffer, and `cch` goes in as its size and comes out as the length: a null buffer yields
        // 4 for "Open", and the caller then comes back with room for 5.
        if ((mask & MIIM_TYPE) && (found.type & MFT_BITMAP))
            info->dwTypeData = reinterpret_cast<LPSTR>(found.bitmap), info->cch = 0;
        else if (mask & (MIIM_TYPE | MIIM_STRING))
            info->cch = CopyItemText(found.text, info->dwTypeData, info->cch);
        return TRUE;
    });
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info)
{
    if (!CheckInfo(info))
        return FALSE;
    return WithItem(menu, item, ByPositionFlag(byPosition), FALSE, [&](MenuTable& table, const MenuPlace& place) {
        // Changes are made on a copy, so fields outside the mask keep their values and an update
        // that CanHold refuses leaves the item untouched.
        MenuItem updated = place.Peek();
        const UINT mask = info->fMask;
        const LPCSTR text = info->dwTypeData ? info->dwTypeData : "";
        if (mask & (MIIM_TYPE | MIIM_FTYPE))
            updated.type = info->fType & vl::user::kMenuTypeFlags;
        if (mask & MIIM_TYPE) {
            // Depends on the type set just above: for a bitmap `dwTypeData` is a handle and must
            // not be read as a string, so the text is emptied instead.
            updated.bitmap = updated.type & MFT_BITMAP ? reinterpret_cast<HBITMAP>(info->dwTypeData) : nullptr;
            updated.text = updated.HasText() ? text : "";
        }
        if (mask & MIIM_STRING)
            updated.text = text;
        if (mask & MIIM_STATE)
            updated.state = info->fState & vl::user::kMenuStateFlags;
        if (mask & MIIM_ID)
            updated.id = info->wID;
        if (mask & MIIM_SUBMENU)
            updated.subMenu = info->hSubMenu;
        if (mask & MIIM_DATA)
            updated.data = info->dwItemData;
        if (!table.CanHold(*place.menu, updated))
            return FALSE;
        place.Item() = std::move(updated);
        return TRUE;
    });
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags)
{
    return WithMenu(menu, static_cast<UINT>(-1), [&](MenuTable& table, Menu& m) {
        return DefaultItem(table, m, byPosition != 0, flags, 0);
    });
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    return WithMenu(menu, FALSE, [&](MenuTable&, Menu& m) {
        // Stays empty for item -1. An empty optional equals no index, so the loop below then
        // clears the default from each item.
        std::optional<size_t> chosen;
        if (item != static_cast<UINT>(-1)) {
            // Looked up before any item is edited, so an unknown item leaves the old default in
            // place.
            chosen = OwnPosition(m, item, byPosition != 0);
            if (!chosen) {
                SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
                return FALSE;
            }
        }
        for (size_t i = 0; i < m.Items().size(); ++i) {
            MenuItem& each = m.Edit(i);
            each.state = i == chosen ? each.state | MFS_DEFAULT : each.state & ~MFS_DEFAULT;
        }
        return TRUE;
    });
}

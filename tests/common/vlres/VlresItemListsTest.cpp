// What the item lists rely on in vlres: each kind's pop-ups stand at the positions the kinds
// ask for, an item's first command is the kind's default (Enter runs it), the background
// pop-ups carry the kind's sort commands, and the pictures come in both sizes on the mask.
#include "VlresModule.h"

#include "gdi/Dib.h"
#include "gdi/gdi.h"
#include "kernel/LittleEndian.h"
#include "user/user.h"
#include "vlcontainers.h"

#include <set>

namespace vl::test {
namespace {

class VlresItemListsTest : public VlresTest {
protected:
    // The pop-up at `position` of menu `id`; empty when there is none.
    static std::vector<kernel::MenuItem> SubMenu(WORD id, int position)
    {
        const kernel::MenuTemplate menu = Menu(id);
        if (position >= static_cast<int>(menu.items.size()) || !(menu.items[position].flags & kernel::kMenuPopup))
            return {};
        return menu.items[position].children;
    }
};

void CollectCommands(const std::vector<kernel::MenuItem>& items, std::set<WORD>& out)
{
    for (const kernel::MenuItem& item : items) {
        if (item.flags & kernel::kMenuPopup)
            CollectCommands(item.children, out);
        else if (!(item.flags & kernel::kMenuSeparator))
            out.insert(item.id);
    }
}

TEST_F(VlresItemListsTest, EachItemMenuStartsWithItsKindsDefaultCommand)
{
    struct Case {
        WORD menu;
        int position;
        WORD first;
    };
    const Case kCases[] = {
        {IDR_ENTRY_MENU, SUBMENU_ENTRY_BEHOST, ID_ITEM_BE_A_HOST},
        {IDR_ENTRY_MENU, SUBMENU_ENTRY_REMOTECTRL, ID_ITEM_CONNECT},
        {IDR_ENTRY_MENU, SUBMENU_ENTRY_CALLER, ID_ITEM_PROPERTIES},
        {IDR_ENTRY_MENU, SUBMENU_ENTRY_ONLINESVC, ID_ITEM_CONNECT},
        {IDR_ENTRY_MENU, SUBMENU_ENTRY_GATEWAY, ID_ITEM_RUN_GATEWAY},
        {IDR_ENTRY_MENU, SUBMENU_ENTRY_RAS, ID_ITEM_CONNECT},
        {IDR_ENTRY_MENU, SUBMENU_ENTRY_FILEXFER, ID_ITEM_FILE_TRANSFER},
        {IDR_NEW_ITEM_MENU, SUBMENU_NEW_RAS, ID_ITEM_NEW},
        {IDR_NEW_ITEM_MENU, SUBMENU_NEW_ITEM, ID_ITEM_NEW},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("menu " + std::to_string(c.menu) + " pop-up " + std::to_string(c.position));
        const std::vector<kernel::MenuItem> items = SubMenu(c.menu, c.position);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0].id, c.first);
        std::set<WORD> commands;
        CollectCommands(items, commands);
        // Items and the kinds' defaults open in their sheets; item files are also renamed
        // and deleted. A new phonebook entry is made by the platform's own dialog.
        EXPECT_EQ(commands.contains(ID_ITEM_PROPERTIES), c.menu == IDR_ENTRY_MENU || c.position == SUBMENU_NEW_ITEM);
        if (c.menu == IDR_ENTRY_MENU && c.position != SUBMENU_ENTRY_RAS) {
            EXPECT_TRUE(commands.contains(ID_ITEM_RENAME));
            EXPECT_TRUE(commands.contains(ID_ITEM_DELETE));
        }
    }
}

TEST_F(VlresItemListsTest, BackgroundMenusCarryTheSortCommandsOfTheirKind)
{
    struct Case {
        int position;
        std::set<WORD> sorts;
    };
    const Case kCases[] = {
        {SUBMENU_CONTAINER_ANY, {}},
        {SUBMENU_CONTAINER_BEHOST, {ID_ITEM_SORT_BY_DEVICE, ID_ITEM_SORT_BY_CALLERS_DIR}},
        {SUBMENU_CONTAINER_CALLHOST, {ID_ITEM_SORT_BY_DEVICE, ID_ITEM_SORT_BY_ADDRESS, ID_ITEM_SORT_BY_PHONE}},
        {SUBMENU_CONTAINER_CALLER, {}},
        {SUBMENU_CONTAINER_ONLINESVC, {ID_ITEM_SORT_BY_PHONE, ID_ITEM_SORT_BY_TERMINAL, ID_ITEM_SORT_BY_PROTOCOL}},
        {SUBMENU_CONTAINER_GATEWAY, {ID_ITEM_SORT_BY_DEVICE, ID_ITEM_SORT_BY_GATEWAY_ID}},
    };
    const std::set<WORD> kAllSorts = {ID_ITEM_SORT_BY_DEVICE,   ID_ITEM_SORT_BY_CALLERS_DIR, ID_ITEM_SORT_BY_ADDRESS,
                                      ID_ITEM_SORT_BY_PHONE,    ID_ITEM_SORT_BY_TERMINAL,    ID_ITEM_SORT_BY_PROTOCOL,
                                      ID_ITEM_SORT_BY_GATEWAY_ID};
    for (const Case& c : kCases) {
        SCOPED_TRACE("pop-up " + std::to_string(c.position));
        std::set<WORD> commands;
        CollectCommands(SubMenu(IDR_CONTAINER_MENU, c.position), commands);
        for (WORD command : {ID_ITEM_SORT_BY_NAME, ID_ITEM_NEW, ID_ITEM_REFRESH, ID_VIEW_DETAILS})
            EXPECT_TRUE(commands.contains(command)) << command;
        std::set<WORD> sorts;
        for (WORD command : commands)
            if (kAllSorts.contains(command))
                sorts.insert(command);
        EXPECT_EQ(sorts, c.sorts);
    }
    EXPECT_FALSE(SubMenu(IDR_CONTAINER_MENU, SUBMENU_CONTAINER_RAS).empty());
    for (int position : {SUBMENU_SEVERAL_ANY, SUBMENU_SEVERAL_RAS, SUBMENU_SEVERAL_GATEWAY})
        EXPECT_FALSE(SubMenu(IDR_SEVERAL_ENTRIES_MENU, position).empty()) << position;
}

TEST_F(VlresItemListsTest, EveryKindHasBothPicturesInBothSizes)
{
    const WORD kIcons[] = {IDI_CALLHOST_ITEM, IDI_CALLHOST_NEW, IDI_BEHOST_ITEM,    IDI_BEHOST_NEW,
                           IDI_GATEWAY_ITEM,  IDI_GATEWAY_NEW,  IDI_ONLINESVC_ITEM, IDI_ONLINESVC_NEW,
                           IDI_CALLER_ITEM,   IDI_CALLER_NEW};
    for (WORD id : kIcons) {
        SCOPED_TRACE("icon " + std::to_string(id));
        const auto bytes = Resource(MAKEINTRESOURCE(id), RT_ICON);
        ASSERT_TRUE(bytes);
        ASSERT_GE(bytes->size(), 6u + 2 * 16);
        EXPECT_EQ(GetWord(bytes->data(), 4), 2);
        EXPECT_EQ(bytes->at(6), 32);
        EXPECT_EQ(bytes->at(6 + 16), 16);
    }
    struct Bitmap {
        WORD id;
        int size;
    };
    const Bitmap kBitmaps[] = {
        {IDB_CALLHOST_LARGE_ITEM, 32},  {IDB_CALLHOST_LARGE_NEW, 32},  {IDB_CALLHOST_SMALL_ITEM, 16},
        {IDB_CALLHOST_SMALL_NEW, 16},   {IDB_BEHOST_LARGE_ITEM, 32},   {IDB_BEHOST_LARGE_NEW, 32},
        {IDB_BEHOST_SMALL_ITEM, 16},    {IDB_BEHOST_SMALL_NEW, 16},    {IDB_GATEWAY_LARGE_ITEM, 32},
        {IDB_GATEWAY_LARGE_NEW, 32},    {IDB_GATEWAY_SMALL_ITEM, 16},  {IDB_GATEWAY_SMALL_NEW, 16},
        {IDB_ONLINESVC_LARGE_ITEM, 32}, {IDB_ONLINESVC_LARGE_NEW, 32}, {IDB_ONLINESVC_SMALL_ITEM, 16},
        {IDB_ONLINESVC_SMALL_NEW, 16},  {IDB_CALLER_LARGE_ITEM, 32},   {IDB_CALLER_LARGE_NEW, 32},
        {IDB_CALLER_SMALL_ITEM, 16},    {IDB_CALLER_SMALL_NEW, 16},
    };
    // The list makes this colour transparent; a corner of every picture is ground.
    const COLORREF kMask = RGB(128, 0, 128);
    for (const Bitmap& b : kBitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(b.id));
        const auto bytes = Resource(MAKEINTRESOURCE(b.id), RT_BITMAP);
        ASSERT_TRUE(bytes);
        gdi::DibImage image;
        ASSERT_TRUE(gdi::DecodeDib(bytes->data(), bytes->size(), false, image));
        EXPECT_EQ(image.color->Width(), b.size);
        EXPECT_EQ(image.color->Height(), b.size);
        EXPECT_EQ(gdi::ToColorRef(image.color->At(0, b.size - 1)), kMask);
    }
}

} // namespace
} // namespace vl::test

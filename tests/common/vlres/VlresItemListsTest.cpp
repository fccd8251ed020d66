// What the item lists rely on in vlres: each kind's pop-ups stand at the positions the kinds
// ask for, an item's first command is the kind's default (Enter runs it), the background
// pop-ups carry the kind's sort commands, and the pictures come in both sizes on the mask.
#include "VlresModule.h"

#include "gdi/Dib.h"
#include "gdi/gdi.h"
#include "kernel/LittleEndian.h"
#include "user/user.h"
#include "vlcontainers.h"
#include "vlitemlists.h"

#include <set>

namespace vl::test {
namespace {

// Every check here works on decoded templates and raw resource bytes, with no window made. For
// menus, the fixture picks one pop-up out of a template by position, CollectCommands flattens it
// into a set of command ids, and the test compares that set with a table written for each kind.
// For pictures, the icon test reads the directory bytes directly, while the bitmap test decodes
// each one and looks at its size and one pixel. The tests keep no results between them, so they
// can run in any order.
class VlresItemListsTest : public VlresTest {
protected:
    // The pop-up at `position` of menu `id`; empty when there is none.
    static std::vector<kernel::MenuItem> SubMenu(WORD id, int position)
    {
        // The position counts the menu's top-level entries from zero and must not be negative. A
        // position past the end, such as 3 in a menu of three entries, and an entry that is a
        // plain command both give an empty list, so a caller has to check for emptiness before it
        // takes the first item.
        const kernel::MenuTemplate menu = Menu(id);
        if (position >= static_cast<int>(menu.items.size()) || !(menu.items[position].flags & kernel::kMenuPopup))
            return {};
        return menu.items[position].children;
    }
};

// Nested pop-ups add their commands to the same set, while the pop-up entries themselves and the
// separators add nothing. The set is added to and not cleared, so a caller passes a fresh one for
// each pop-up. Order and repeats are lost, which is why the check of the first command reads the
// item list instead.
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
    // A pop-up put in ahead of the others in the resource moves all those behind it by one, and
    // their rows here then look at the wrong kind.
    const Case kCases[] = {
        {IDR_ITEMLIST_ENTRY, BEHOST_ENTRY_SUBMENU, ID_BEHOST_RUN},
        {IDR_ITEMLIST_ENTRY, REMOTECTRL_ENTRY_SUBMENU, ID_REMOTECTRL_RUN},
        {IDR_ITEMLIST_ENTRY, CALLER_ENTRY_SUBMENU, ID_ITEM_PROPERTIES},
        {IDR_ITEMLIST_ENTRY, ONLINESVC_ENTRY_SUBMENU, ID_ONLINESVC_RUN},
        {IDR_ITEMLIST_ENTRY, GATEWAY_ENTRY_SUBMENU, ID_GATEWAY_RUN},
        {IDR_ITEMLIST_ENTRY, RAS_ENTRY_SUBMENU, ID_RAS_CONNECT},
        {IDR_ITEMLIST_ENTRY, FILEXFER_ENTRY_SUBMENU, ID_FILEXFER_RUN},
        {IDR_ITEMLIST_NEW_ITEM, RAS_NEW_ITEM_SUBMENU, ID_ITEM_NEW},
        {IDR_ITEMLIST_NEW_ITEM, ITEMLIST_NEW_ITEM_SUBMENU, ID_ITEM_NEW},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("menu " + std::to_string(c.menu) + " pop-up " + std::to_string(c.position));
        const std::vector<kernel::MenuItem> items = SubMenu(c.menu, c.position);
        // This guards the read of the first item below. A failed row also ends the whole test, so
        // the rows after it are not checked.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0].id, c.first);
        std::set<WORD> commands;
        CollectCommands(items, commands);
        // Items and the kinds' defaults open in their sheets; item files are also renamed
        // and deleted. A new phonebook entry is made by the platform's own dialog.
        EXPECT_EQ(commands.contains(ID_ITEM_PROPERTIES), c.menu == IDR_ITEMLIST_ENTRY || c.position == ITEMLIST_NEW_ITEM_SUBMENU);
        // Phonebook entries are exempt from both commands, but the test does not forbid them
        // there.
        if (c.menu == IDR_ITEMLIST_ENTRY && c.position != RAS_ENTRY_SUBMENU) {
            EXPECT_TRUE(commands.contains(ID_ITEM_RENAME));
            EXPECT_TRUE(commands.contains(ID_ITEM_DELETE));
        }
    }
}

TEST_F(VlresItemListsTest, BackgroundMenusCarryTheSortCommandsOfTheirKind)
{
    struct Case {
        int position;
        // An empty set means that the pop-up may hold none of the other kinds' sort commands
        // either.
        std::set<WORD> sorts;
    };
    const Case kCases[] = {
        {ITEMLIST_BACKGROUND_SUBMENU, {}},
        {BEHOST_BACKGROUND_SUBMENU, {ID_BEHOST_SORT_DEVICES, ID_BEHOST_SORT_CALLERS}},
        {CALLHOST_BACKGROUND_SUBMENU, {ID_CALLHOST_SORT_DEVICE, ID_CALLHOST_SORT_ADDRESS, ID_CALLHOST_SORT_PHONE}},
        {CALLER_BACKGROUND_SUBMENU, {}},
        {ONLINESVC_BACKGROUND_SUBMENU, {ID_ONLINESVC_SORT_PHONE, ID_ONLINESVC_SORT_TERMINAL, ID_ONLINESVC_SORT_PROTOCOL}},
        {GATEWAY_BACKGROUND_SUBMENU, {ID_GATEWAY_SORT_DEVICES, ID_GATEWAY_SORT_ID}},
    };
    // Every kind's sort commands but sort by name, which all share.
    std::set<WORD> allSorts;
    for (const Case& c : kCases)
        allSorts.insert(c.sorts.begin(), c.sorts.end());
    for (const Case& c : kCases) {
        SCOPED_TRACE("pop-up " + std::to_string(c.position));
        std::set<WORD> commands;
        CollectCommands(SubMenu(IDR_ITEMLIST_BACKGROUND, c.position), commands);
        for (WORD command : {ID_ITEM_SORT_BY_NAME, ID_ITEM_NEW, ID_ITEM_REFRESH, ID_VIEW_DETAILS})
            EXPECT_TRUE(commands.contains(command)) << command;
        // Only ids that some row lists as a sort survive this step, so shared commands such as
        // refresh drop out while a stray sort of another kind stays in. If the gateway pop-up also
        // carried ID_BEHOST_SORT_DEVICES, three ids would stand against the two expected. A new
        // sort command has to be added to its row to be noticed here.
        std::set<WORD> sorts;
        for (WORD command : commands)
            if (allSorts.contains(command))
                sorts.insert(command);
        EXPECT_EQ(sorts, c.sorts);
    }
    // This pop-up is only required to be there, since it need not carry the shared commands
    // checked above.
    EXPECT_FALSE(SubMenu(IDR_ITEMLIST_BACKGROUND, RAS_BACKGROUND_SUBMENU).empty());
    for (int position : {ITEMLIST_SEVERAL_SUBMENU, RAS_SEVERAL_SUBMENU, GATEWAY_SEVERAL_SUBMENU})
        EXPECT_FALSE(SubMenu(IDR_ITEMLIST_SEVERAL, position).empty()) << position;
}

TEST_F(VlresItemListsTest, EveryKindHasBothPicturesInBothSizes)
{
    const WORD kIcons[] = {IDI_CALLHOST_ITEM, IDI_CALLHOST_NEW_ITEM, IDI_BEHOST_ITEM,    IDI_BEHOST_NEW_ITEM,
                           IDI_GATEWAY_ITEM,  IDI_GATEWAY_NEW_ITEM,  IDI_ONLINESVC_ITEM, IDI_ONLINESVC_NEW_ITEM,
                           IDI_CALLER_ITEM,   IDI_CALLER_NEW_ITEM};
    for (WORD id : kIcons) {
        SCOPED_TRACE("icon " + std::to_string(id));
        const auto bytes = Resource(MAKEINTRESOURCE(id), RT_ICON);
        ASSERT_TRUE(bytes);
        // An icon directory is a 6-byte header followed by 16 bytes for each image, so two images
        // need 38 bytes before the entries may be read.
        ASSERT_GE(bytes->size(), 6u + 2 * 16);
        // The word at offset 4 is the number of images, and an entry starts with its width. The
        // widths are therefore at offsets 6 and 22, and the order, large before small, is part of
        // the check.
        EXPECT_EQ(GetWord(bytes->data(), 4), 2);
        EXPECT_EQ(bytes->at(6), 32);
        EXPECT_EQ(bytes->at(6 + 16), 16);
    }
    struct Bitmap {
        WORD id;
        int size;
    };
    const Bitmap kBitmaps[] = {
        {IDB_CALLHOST_ITEM_LARGE, 32},  {IDB_CALLHOST_NEW_LARGE, 32},  {IDB_CALLHOST_ITEM_SMALL, 16},
        {IDB_CALLHOST_NEW_SMALL, 16},   {IDB_BEHOST_ITEM_LARGE, 32},   {IDB_BEHOST_NEW_LARGE, 32},
        {IDB_BEHOST_ITEM_SMALL, 16},    {IDB_BEHOST_NEW_SMALL, 16},    {IDB_GATEWAY_ITEM_LARGE, 32},
        {IDB_GATEWAY_NEW_LARGE, 32},    {IDB_GATEWAY_ITEM_SMALL, 16},  {IDB_GATEWAY_NEW_SMALL, 16},
        {IDB_ONLINESVC_ITEM_LARGE, 32}, {IDB_ONLINESVC_NEW_LARGE, 32}, {IDB_ONLINESVC_ITEM_SMALL, 16},
        {IDB_ONLINESVC_NEW_SMALL, 16},  {IDB_CALLER_ITEM_LARGE, 32},   {IDB_CALLER_NEW_LARGE, 32},
        {IDB_CALLER_ITEM_SMALL, 16},    {IDB_CALLER_NEW_SMALL, 16},
    };
    // The list makes this colour transparent; a corner of every picture is ground.
    const COLORREF kMask = RGB(128, 0, 128);
    for (const Bitmap& b : kBitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(b.id));
        const auto bytes = Resource(MAKEINTRESOURCE(b.id), RT_BITMAP);
        ASSERT_TRUE(bytes);
        gdi::DibImage image;
        // The decoded image is read only after this succeeds, so a damaged bitmap ends the test
        // here.
        ASSERT_TRUE(gdi::DecodeDib(bytes->data(), bytes->size(), false, image));
        EXPECT_EQ(image.color->Width(), b.size);
        EXPECT_EQ(image.color->Height(), b.size);
        // For a 32-pixel picture this reads column 0 of row 31, and for a 16-pixel one column 0 of
        // row 15.
        EXPECT_EQ(gdi::ToColorRef(image.color->At(0, b.size - 1)), kMask);
    }
}

} // namespace
} // namespace vl::test

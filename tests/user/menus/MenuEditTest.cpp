/*
 * Checks how menus are searched, edited and destroyed, using the menu tree that MenuFixture builds
 * anew for each fixture test. Most tests change the tree with one Win32 menu call and read the
 * result back through others, or through the helpers Text and Ids. Lookups by command go down into
 * sub-menus while lookups by position stay in the given menu, and many expected values rest on
 * that difference. Ownership is the other theme: which calls destroy a pop-up and which hand it
 * back to the caller. The last test needs no menu and checks only how a mnemonic is read from a
 * text.
 */
#include "MenuFixture.h"

#include "user/Menu.h"

#include <functional>

namespace vl::test {
namespace {

using MenuEditTest = MenuFixture;
// The failure value of GetMenuState and GetMenuItemID, and also the id that GetMenuItemID gives
// for an item that opens a pop-up. As an insert position it means append.
constexpr UINT kNone = static_cast<UINT>(-1);

TEST_F(MenuEditTest, ItemsAreFoundByPositionOrByCommandInsideSubMenus)
{
    struct Case {
        const char* what;
        // A member pointer rather than a handle; the loop applies it to the running test to get
        // the menu.
        HMENU MenuEditTest::*menu;
        UINT item;
        UINT flags;
        const char* text;
        UINT state;
    };
    // The state of a pop-up item carries the sub-menu's item count in its second byte: File holds
    // four items, so 4 << 8 is combined with MF_POPUP. The search by command only goes down, so 10
    // in File is not found from exporting. Text is empty for a separator and for a missing item
    // alike, and the state column tells them apart.
    const Case kCases[] = {
        {"pop-up by position", &MenuEditTest::bar, 0, MF_BYPOSITION, "&File", (4u << 8) | MF_POPUP},
        {"command one level down", &MenuEditTest::bar, 11, MF_BYCOMMAND, "&Save", MF_GRAYED},
        {"command two levels down", &MenuEditTest::bar, 21, MF_BYCOMMAND, "As &CSV", 0},
        {"separator by position", &MenuEditTest::file, 1, MF_BYPOSITION, "", MF_SEPARATOR},
        {"help item", &MenuEditTest::bar, 2, MF_BYPOSITION, "&Help", MF_HELP},
        {"command only in a parent", &MenuEditTest::exporting, 10, MF_BYCOMMAND, "", kNone},
        {"position past the end", &MenuEditTest::bar, 3, MF_BYPOSITION, "", kNone},
        {"position -1", &MenuEditTest::bar, kNone, MF_BYPOSITION, "", kNone},
    };
    for (const Case& c : kCases) {
        const HMENU menu = this->*c.menu;
        EXPECT_EQ(Text(menu, c.item, c.flags), c.text) << c.what;
        EXPECT_EQ(GetMenuState(menu, c.item, c.flags), c.state) << c.what;
    }
    SetLastError(0);
    EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), kNone);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
}

TEST_F(MenuEditTest, ItemIdsAndSubMenusByPosition)
{
    // A separator reports id 0, while items that open a pop-up report -1.
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{kNone, kNone, 40}));
    EXPECT_EQ(Ids(file), (std::vector<UINT>{10, 0, 11, kNone}));
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetSubMenu(file, 3), exporting);
    // Null stands both for an item without a sub-menu, as here, and for a position past the end,
    // as in the next check.
    EXPECT_EQ(GetSubMenu(file, 0), nullptr);
    EXPECT_EQ(GetSubMenu(file, 4), nullptr);
    EXPECT_EQ(GetMenuItemID(file, -1), kNone);
}

TEST_F(MenuEditTest, MenuStringCutsToTheBufferOrGivesItsLength)
{
    char text[4] = "xyz";
    // The length of "As &Text" is 8, ampersand included and terminator not. With a size of 0 a
    // given buffer is left alone, and the call still gives the full length.
    EXPECT_EQ(GetMenuStringA(file, 20, nullptr, 0, MF_BYCOMMAND), 8);
    EXPECT_EQ(GetMenuStringA(file, 20, text, 0, MF_BYCOMMAND), 8);
    EXPECT_STREQ(text, "xyz");
    // Four bytes hold three characters and the terminator, and the return value is the number
    // copied, not the full 8.
    EXPECT_EQ(GetMenuStringA(file, 20, text, sizeof text, MF_BYCOMMAND), 3);
    EXPECT_STREQ(text, "As ");
}

TEST_F(MenuEditTest, InsertGoesBeforeTheNamedItemOrAppends)
{
    struct Case {
        HMENU MenuEditTest::*into;
        UINT position;
        UINT flags;
        // The ids are those of File in all cases, even where the call names bar.
        std::vector<UINT> fileIds;
    };
    // File has four items, so position 17 is past the end and appends as -1 does. Command 11 is
    // named through bar but found in File, so the new item goes into File, in front of Save.
    const Case kCases[] = {
        {&MenuEditTest::file, 0, MF_BYPOSITION, {99, 10, 0, 11, kNone}},
        {&MenuEditTest::file, 2, MF_BYPOSITION, {10, 0, 99, 11, kNone}},
        {&MenuEditTest::file, kNone, MF_BYPOSITION, {10, 0, 11, kNone, 99}},
        {&MenuEditTest::file, 17, MF_BYPOSITION, {10, 0, 11, kNone, 99}},
        {&MenuEditTest::bar, 11, MF_BYCOMMAND, {10, 0, 99, 11, kNone}},
        {&MenuEditTest::file, kNone, MF_BYCOMMAND, {10, 0, 11, kNone, 99}},
    };
    for (const Case& c : kCases) {
        // ASSERT stops at the first failed insert, since the checks below would then report the
        // old tree.
        ASSERT_TRUE(InsertMenuA(this->*c.into, c.position, c.flags | MF_STRING, 99, "new")) << c.position;
        EXPECT_EQ(Ids(file), c.fileIds) << c.position << " " << c.flags;
        EXPECT_EQ(Text(file, 99, MF_BYCOMMAND), "new");
        // The fixture is rebuilt by hand so that each case starts from the original tree. The
        // cases hold member pointers, not handles, so they pick up the new menus. The last rebuild
        // is left for the fixture's own TearDown.
        TearDown();
        SetUp();
    }
    SetLastError(0);
    // A command that is not found makes the insert fail, unlike a position past the end, which
    // appends.
    EXPECT_FALSE(InsertMenuA(bar, 98, MF_BYCOMMAND, 99, "new"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
}

TEST_F(MenuEditTest, ModifyReplacesTheItemAndDestroysThePopUpItOpened)
{
    ASSERT_TRUE(ModifyMenuA(bar, 1, MF_BYPOSITION | MF_STRING | MF_CHECKED, 50, "Plain"));
    // Edit was reachable only through the replaced item, and ModifyMenuA destroys the pop-up with
    // it.
    EXPECT_FALSE(IsMenu(edit));
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{kNone, 50, 40}));
    EXPECT_EQ(GetMenuState(bar, 50, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // Changing an item in place, the same pop-up, keeps it.
    ASSERT_TRUE(ModifyMenuA(file, 3, MF_BYPOSITION | MF_POPUP, AsId(exporting), "Export &as"));
    EXPECT_TRUE(IsMenu(exporting));
    EXPECT_EQ(Text(file, 3, MF_BYPOSITION), "Export &as");
}

TEST_F(MenuEditTest, RemoveKeepsThePopUpAndDeleteDestroysIt)
{
    // Removing only detaches File, so its handle and its sub-menu live on. Bar is left with Edit
    // and Help, and position 0 means Edit from here on.
    ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    EXPECT_TRUE(IsMenu(exporting));
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    // Command 30 sits inside Edit, so the item is deleted there. Edit itself stays, now empty,
    // until its own item in bar is deleted below.
    ASSERT_TRUE(DeleteMenu(bar, 30, MF_BYCOMMAND));
    EXPECT_TRUE(IsMenu(edit));
    EXPECT_EQ(GetMenuItemCount(edit), 0);
    ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(edit));
    // The removed File menu is the caller's now; destroying it takes its sub-menus along.
    ASSERT_TRUE(DestroyMenu(file));
    EXPECT_FALSE(IsMenu(exporting));
    // Only Help is left in bar, so position 5 does not exist.
    EXPECT_FALSE(DeleteMenu(bar, 5, MF_BYPOSITION));
}

TEST_F(MenuEditTest, EnableAndCheckGiveThePreviousState)
{
    struct Step {
        const char* what;
        // The calls are stored and not run while the table is built; they run in order in the loop
        // below.
        std::function<DWORD()> call;
        DWORD previous;
    };
    // An item that opens a pop-up can be named by command with the sub-menu's handle as its id.
    const UINT exportId = static_cast<UINT>(AsId(exporting));
    // Order matters, because each expected value is the state left by the steps before. Item 10 is
    // disabled by position and then grayed by command, so the second of these reports MF_DISABLED.
    // Item 20 goes from unchecked to checked, stays checked, and is cleared by its position in
    // exporting.
    const Step kSteps[] = {
        {"enable grayed", [&] { return EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_ENABLED); }, MF_GRAYED},
        {"enable again", [&] { return EnableMenuItem(bar, 11, MF_ENABLED); }, MF_ENABLED},
        {"disable", [&] { return EnableMenuItem(file, 0, MF_BYPOSITION | MF_DISABLED); }, MF_ENABLED},
        {"gray disabled", [&] { return EnableMenuItem(bar, 10, MF_GRAYED); }, MF_DISABLED},
        {"pop-up by its handle", [&] { return EnableMenuItem(bar, exportId, MF_GRAYED); }, MF_ENABLED},
        {"missing", [&] { return EnableMenuItem(bar, 77, MF_GRAYED); }, static_cast<DWORD>(-1)},
        {"check", [&] { return CheckMenuItem(bar, 20, MF_CHECKED); }, MF_UNCHECKED},
        {"check again", [&] { return CheckMenuItem(bar, 20, MF_CHECKED); }, MF_CHECKED},
        {"uncheck", [&] { return CheckMenuItem(exporting, 0, MF_BYPOSITION | MF_UNCHECKED); }, MF_CHECKED},
        {"check missing", [&] { return CheckMenuItem(bar, 77, MF_CHECKED); }, static_cast<DWORD>(-1)},
    };
    for (const Step& s : kSteps)
        EXPECT_EQ(s.call(), s.previous) << s.what;
    // Gray took the place of disabled rather than being added to it.
    EXPECT_EQ(GetMenuState(bar, 10, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // Export opens a menu of two items, hence 2 << 8 beside the flags.
    EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP | MF_GRAYED);
    // The check state is kept apart from the enabled state.
    EXPECT_EQ(EnableMenuItem(bar, 20, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(bar, 20, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
}

TEST_F(MenuEditTest, RadioCheckMarksOneItemOfTheGroupOnly)
{
    const HMENU menu = CreatePopupMenu();
    // Id 0 makes the separator, so 4 sits at position 4, behind it and outside the radio group
    // used below.
    for (UINT id : {1u, 2u, 3u, 0u, 4u})
        AppendMenuA(menu, id ? MF_STRING : MF_SEPARATOR, id, "x");
    CheckMenuItem(menu, 1, MF_CHECKED);
    CheckMenuItem(menu, 4, MF_CHECKED);
    // The group is 1 to 3 and the choice is 2: the check on 1 is cleared and 2 is checked. Item 4
    // is outside the range and keeps its check.
    ASSERT_TRUE(CheckMenuRadioItem(menu, 1, 3, 2, MF_BYCOMMAND));
    const auto checked = [&](UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    EXPECT_EQ((std::vector<bool>{checked(1), checked(2), checked(3), checked(4)}),
              (std::vector<bool>{false, true, false, true}));
    MENUITEMINFOA info = Info(MIIM_FTYPE);
    // Besides the check, the chosen item gets the radio type, so its type changes as well as its
    // state.
    ASSERT_TRUE(GetMenuItemInfoA(menu, 2, FALSE, &info));
    EXPECT_EQ(info.fType, static_cast<UINT>(MFT_RADIOCHECK));

    // The ends are given in reverse, 2 down to 0, and still form the group. Position 0 is the item
    // with id 1.
    ASSERT_TRUE(CheckMenuRadioItem(menu, 2, 0, 0, MF_BYPOSITION));
    EXPECT_EQ((std::vector<bool>{checked(1), checked(2), checked(3)}), (std::vector<bool>{true, false, false}));
    // A choice outside the group, or an end that is not there, changes nothing.
    EXPECT_FALSE(CheckMenuRadioItem(menu, 1, 2, 3, MF_BYCOMMAND));
    EXPECT_FALSE(CheckMenuRadioItem(menu, 1, 9, 2, MF_BYCOMMAND));
    EXPECT_TRUE(checked(1));
    DestroyMenu(menu);
}

TEST_F(MenuEditTest, PopUpsThatWouldMakeALoopAreRefused)
{
    SetLastError(0);
    // Bar opens file and file opens exporting, so adding bar to exporting would close the circle.
    EXPECT_FALSE(AppendMenuA(exporting, MF_POPUP, AsId(bar), "loop"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, AsId(file), "self"));
    MENUITEMINFOA info = Info(MIIM_SUBMENU);
    info.hSubMenu = file;
    // The same rule holds when a sub-menu is attached to an existing item, and the refused item
    // keeps no trace of it.
    EXPECT_FALSE(SetMenuItemInfoA(exporting, 0, TRUE, &info));
    EXPECT_EQ(GetSubMenu(exporting, 0), nullptr);
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, 0x4321, "no such menu"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    // File still has its four original items, so none of the refused appends left one behind.
    EXPECT_EQ(GetMenuItemCount(file), 4);
    // One pop-up may open from two places; destroying both menus destroys it once.
    ASSERT_TRUE(AppendMenuA(edit, MF_POPUP, AsId(exporting), "shared"));
}

TEST_F(MenuEditTest, DestroyedAndForeignHandlesFailWithTheMenuHandleError)
{
    const HMENU gone = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(gone));
    // The structure is well formed, so only the menu handle can make the item info calls fail.
    MENUITEMINFOA info = Info(MIIM_ID);
    for (const HMENU bad : {gone, reinterpret_cast<HMENU>(0x1234), HMENU(nullptr)}) {
        struct Call {
            const char* what;
            // The wide result keeps the two failure values apart: GetMenuItemCount fails with the
            // int -1, while GetMenuItemID fails with the unsigned 0xFFFFFFFF.
            std::function<long long()> call;
            long long failed;
        };
        const Call kCalls[] = {
            {"DestroyMenu", [&] { return DestroyMenu(bad); }, FALSE},
            {"IsMenu", [&] { return IsMenu(bad); }, FALSE},
            {"GetMenuItemCount", [&] { return GetMenuItemCount(bad); }, -1},
            {"GetMenuItemID", [&] { return GetMenuItemID(bad, 0); }, kNone},
            {"GetSubMenu", [&] { return GetSubMenu(bad, 0) != nullptr; }, 0},
            {"GetMenuStringA", [&] { return GetMenuStringA(bad, 0, nullptr, 0, MF_BYPOSITION); }, 0},
            {"GetMenuState", [&] { return GetMenuState(bad, 0, MF_BYPOSITION); }, kNone},
            {"AppendMenuA", [&] { return AppendMenuA(bad, MF_STRING, 1, "x"); }, FALSE},
            {"InsertMenuA", [&] { return InsertMenuA(bad, 0, MF_BYPOSITION, 1, "x"); }, FALSE},
            {"ModifyMenuA", [&] { return ModifyMenuA(bad, 0, MF_BYPOSITION, 1, "x"); }, FALSE},
            {"RemoveMenu", [&] { return RemoveMenu(bad, 0, MF_BYPOSITION); }, FALSE},
            {"DeleteMenu", [&] { return DeleteMenu(bad, 0, MF_BYPOSITION); }, FALSE},
            {"EnableMenuItem", [&] { return EnableMenuItem(bad, 0, MF_BYPOSITION); }, -1},
            {"CheckMenuItem", [&] { return CheckMenuItem(bad, 0, MF_BYPOSITION); }, 0xFFFFFFFF},
            {"CheckMenuRadioItem", [&] { return CheckMenuRadioItem(bad, 0, 1, 0, MF_BYPOSITION); }, FALSE},
            {"GetMenuItemInfoA", [&] { return GetMenuItemInfoA(bad, 0, TRUE, &info); }, FALSE},
            {"SetMenuItemInfoA", [&] { return SetMenuItemInfoA(bad, 0, TRUE, &info); }, FALSE},
            {"GetMenuDefaultItem", [&] { return GetMenuDefaultItem(bad, TRUE, 0); }, kNone},
            {"SetMenuDefaultItem", [&] { return SetMenuDefaultItem(bad, 0, TRUE); }, FALSE},
            {"popup of it", [&] { return AppendMenuA(file, MF_POPUP, AsId(bad), "x"); }, FALSE},
        };
        for (const Call& c : kCalls) {
            // Reset before each call, so the error checked below must come from that call and not
            // from the one before.
            SetLastError(0);
            EXPECT_EQ(c.call(), c.failed) << c.what;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE)) << c.what;
        }
    }
}

TEST_F(MenuEditTest, ViewCopiesTheItemsAndCountsChanges)
{
    // The view is a copy, so before still shows the old state after the menu has changed and the
    // two can be compared.
    const std::optional<user::MenuView> before = user::ViewMenu(file);
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->popup);
    ASSERT_EQ(before->items.size(), 4u);
    EXPECT_EQ(before->items[2].text, "&Save");
    EXPECT_EQ(before->items[3].subMenu, exporting);
    EXPECT_FALSE(user::ViewMenu(bar)->popup);

    EnableMenuItem(bar, 11, MF_ENABLED);
    const std::optional<user::MenuView> after = user::ViewMenu(file);
    // The call named bar, but item 11 lives in File, and it is File's change count that must rise.
    EXPECT_GT(after->changes, before->changes);
    EXPECT_EQ(after->items[2].state, 0u);
    // Reading changes nothing.
    GetMenuState(bar, 11, MF_BYCOMMAND);
    EXPECT_EQ(user::ViewMenu(file)->changes, after->changes);
    // A handle that is no menu gives an empty optional.
    EXPECT_FALSE(user::ViewMenu(reinterpret_cast<HMENU>(0x1234)));
}

TEST(MenuMnemonicTest, IsTheLetterAfterASingleAmpersand)
{
    // The key comes back in lower case. A doubled ampersand is a literal one and is passed over,
    // so "Save && &Quit" gives q. Text with no letter after a single ampersand gives 0, as does an
    // ampersand at the end.
    const std::pair<const char*, char> kCases[] = {
        {"&File", 'f'}, {"E&xit", 'x'}, {"Save && &Quit", 'q'}, {"A && B", 0}, {"Plain", 0}, {"End&", 0}, {"", 0},
    };
    for (const auto& [text, key] : kCases)
        EXPECT_EQ(user::MenuMnemonic(text), key) << text;
}

} // namespace
} // namespace vl::test

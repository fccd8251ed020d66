/*
 * Checks reading and writing menu items through MENUITEMINFOA, and the default item of a menu. The
 * tests start from MenuFixture's tree, get a zeroed structure with its size and mask from Info,
 * and fill in just the fields they need. The mask decides which fields a call reads or writes, so
 * several tests put a value in an unnamed field or reuse a structure to show what stays as it was.
 * Changes are then read back through the simpler menu calls.
 */
#include "MenuFixture.h"

#include <cstddef>

namespace vl::test {
namespace {

using MenuInfoTest = MenuFixture;
constexpr UINT kNone = static_cast<UINT>(-1);

TEST_F(MenuInfoTest, GetGivesWhatTheMaskAsksFor)
{
    MENUITEMINFOA info = Info(MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA);
    char text[16];
    // The preset id 1234 shows that the call really writes wID. On input cch is the size of the
    // buffer; on return it is the length of the text, 5 for "&Save".
    info.dwTypeData = text, info.cch = sizeof text, info.wID = 1234;
    ASSERT_TRUE(GetMenuItemInfoA(bar, 11, FALSE, &info));
    EXPECT_EQ(info.wID, 11u);
    EXPECT_EQ(info.fState, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(info.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(info.hSubMenu, nullptr);
    EXPECT_STREQ(text, "&Save");
    EXPECT_EQ(info.cch, 5u);

    info = Info(MIIM_SUBMENU | MIIM_FTYPE);
    ASSERT_TRUE(GetMenuItemInfoA(file, 1, TRUE, &info));
    EXPECT_EQ(info.fType, static_cast<UINT>(MFT_SEPARATOR));
    ASSERT_TRUE(GetMenuItemInfoA(file, 3, TRUE, &info));
    EXPECT_EQ(info.hSubMenu, exporting);
}

TEST_F(MenuInfoTest, StringIsCountedWithoutABufferAndCutWithAShortOne)
{
    MENUITEMINFOA info = Info(MIIM_STRING);
    // With no buffer the call only reports the length, 8 for "As &Text".
    ASSERT_TRUE(GetMenuItemInfoA(bar, 20, FALSE, &info));
    EXPECT_EQ(info.cch, 8u);
    char text[4];
    // The size has to be set again, because the first call left the text length in cch. Four bytes
    // then take three characters and the terminator.
    info.dwTypeData = text, info.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(bar, 20, FALSE, &info));
    EXPECT_STREQ(text, "As ");
    EXPECT_EQ(info.cch, 3u);
}

TEST_F(MenuInfoTest, SetChangesOnlyWhatTheMaskNames)
{
    MENUITEMINFOA info = Info(MIIM_STRING | MIIM_DATA | MIIM_STATE);
    info.dwTypeData = const_cast<LPSTR>("&Keep");
    info.dwItemData = 0xABCD;
    info.fState = MFS_CHECKED | MFS_DEFAULT;
    // If the mask were ignored, the lookups of item 10 below would fail.
    info.wID = 777;  // not in the mask
    ASSERT_TRUE(SetMenuItemInfoA(bar, 10, FALSE, &info));
    EXPECT_EQ(Text(bar, 10, MF_BYCOMMAND), "&Keep");
    EXPECT_EQ(GetMenuState(bar, 10, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_DEFAULT));

    // MIIM_TYPE covers both the type flags and the text, so one call can change them together with
    // the id.
    info = Info(MIIM_ID | MIIM_TYPE);
    info.wID = 12, info.fType = MFT_STRING | MFT_RADIOCHECK, info.dwTypeData = const_cast<LPSTR>("Renamed");
    ASSERT_TRUE(SetMenuItemInfoA(file, 0, TRUE, &info));
    EXPECT_EQ(Ids(file), (std::vector<UINT>{12, 0, 11, kNone}));
    EXPECT_EQ(Text(file, 12, MF_BYCOMMAND), "Renamed");

    MENUITEMINFOA got = Info(MIIM_DATA | MIIM_FTYPE);
    ASSERT_TRUE(GetMenuItemInfoA(bar, 12, FALSE, &got));
    // The second call did not name MIIM_DATA, so the value from the first is still there although
    // id, type and text have changed.
    EXPECT_EQ(got.dwItemData, 0xABCDu);
    EXPECT_EQ(got.fType, static_cast<UINT>(MFT_RADIOCHECK));
    // Item data outlives ModifyMenu.
    ASSERT_TRUE(ModifyMenuA(file, 12, MF_BYCOMMAND | MF_STRING, 13, "Again"));
    ASSERT_TRUE(GetMenuItemInfoA(bar, 13, FALSE, &got));
    EXPECT_EQ(got.dwItemData, 0xABCDu);
}

TEST_F(MenuInfoTest, SubMenuCanBeAttachedAndDetached)
{
    const HMENU sub = CreatePopupMenu();
    MENUITEMINFOA info = Info(MIIM_SUBMENU);
    info.hSubMenu = sub;
    ASSERT_TRUE(SetMenuItemInfoA(bar, 40, FALSE, &info));
    EXPECT_EQ(GetSubMenu(bar, 2), sub);
    // While it opens a pop-up the item reports -1 instead of its command id. The id is kept, and
    // 40 is back once the sub-menu is detached.
    EXPECT_EQ(GetMenuItemID(bar, 2), kNone);
    info.hSubMenu = nullptr;
    ASSERT_TRUE(SetMenuItemInfoA(bar, 2, TRUE, &info));
    EXPECT_EQ(GetMenuItemID(bar, 2), 40u);
    // Detaching through SetMenuItemInfoA leaves the pop-up alive, unlike ModifyMenuA, so the test
    // has to destroy it.
    EXPECT_TRUE(IsMenu(sub));
    DestroyMenu(sub);
}

TEST_F(MenuInfoTest, StructureSizeIsChecked)
{
    const struct {
        UINT size;
        BOOL ok;
    } kSizes[] = {
        {sizeof(MENUITEMINFOA), TRUE},
        {offsetof(MENUITEMINFOA, hbmpItem), TRUE},
        {0, FALSE},
        {sizeof(MENUITEMINFOA) + 4, FALSE},
    };
    for (const auto& s : kSizes) {
        MENUITEMINFOA info = Info(MIIM_ID);
        info.cbSize = s.size;
        SetLastError(0);
        EXPECT_EQ(GetMenuItemInfoA(bar, 40, FALSE, &info), s.ok) << s.size;
        // Writing succeeds with the same sizes, and since it writes back the id just read, item 40
        // can still be found in the next round.
        EXPECT_EQ(SetMenuItemInfoA(bar, 40, FALSE, &info), s.ok) << s.size;
        if (!s.ok) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        }
    }
    EXPECT_FALSE(GetMenuItemInfoA(bar, 40, FALSE, nullptr));
}

TEST_F(MenuInfoTest, DefaultItemIsOnePerMenuAndSkipsDisabledUnlessAsked)
{
    EXPECT_EQ(GetMenuDefaultItem(file, FALSE, 0), kNone);
    ASSERT_TRUE(SetMenuDefaultItem(file, 10, FALSE));
    // Setting a second default takes the mark from item 10, as the state check below confirms.
    ASSERT_TRUE(SetMenuDefaultItem(file, 2, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(file, FALSE, 0), kNone);  // &Save is grayed
    EXPECT_EQ(GetMenuDefaultItem(file, FALSE, GMDI_USEDISABLED), 11u);
    // The second argument picks the kind of answer: the position, 2, where FALSE gave the command
    // id, 11.
    EXPECT_EQ(GetMenuDefaultItem(file, TRUE, GMDI_USEDISABLED), 2u);
    EXPECT_EQ(GetMenuState(file, 10, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));

    ASSERT_TRUE(SetMenuDefaultItem(file, 3, TRUE));
    ASSERT_TRUE(SetMenuDefaultItem(exporting, 21, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(file, TRUE, 0), 3u);
    // The default of File is Export, which opens a pop-up. With GMDI_GOINTOPOPUPS the search goes
    // on into it and gives its default, 21.
    EXPECT_EQ(GetMenuDefaultItem(file, FALSE, GMDI_GOINTOPOPUPS), 21u);

    // An item of -1 clears the default.
    ASSERT_TRUE(SetMenuDefaultItem(file, kNone, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(file, TRUE, 0), kNone);
    EXPECT_FALSE(SetMenuDefaultItem(file, 99, FALSE));
}

} // namespace
} // namespace vl::test

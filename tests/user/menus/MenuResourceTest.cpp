/*
 * Checks menus and accelerator tables loaded from the resources of menutest.dll. The fixture only
 * looks up the module; each test loads what it needs by number or name, reads it back with the
 * menu helpers or a table copy, and destroys what it loaded. Failures are told apart by their
 * error code: a resource that cannot be found, or one that is found but whose data is damaged.
 */
#include "MenuFixture.h"
#include "menutest_ids.h"

#include "kernel/modules.h"

namespace vl::test {
namespace {

// Derives from MenuFixture for its helpers Text and Ids; the handles of the small menu bar stay
// null here.
class MenuResourceTest : public MenuFixture {
protected:
    void SetUp() override
    {
        // GetModuleHandleA finds only a module that is already loaded and adds no reference, so
        // there is nothing to release afterwards.
        module = GetModuleHandleA("menutest.dll");
        ASSERT_NE(module, nullptr);
    }
    // Overridden to do nothing, since SetUp above does not build the menu bar that the base
    // version destroys.
    void TearDown() override {}

    HMODULE module = nullptr;
};

TEST_F(MenuResourceTest, LoadedMenuHasTheScriptsTreeTextsAndFlags)
{
    const HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(IDM_MENUTEST_MAIN));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{static_cast<UINT>(-1), ID_MENUTEST_ABOUT}));
    EXPECT_EQ(GetMenuState(menu, ID_MENUTEST_ABOUT, MF_BYCOMMAND), static_cast<UINT>(MF_HELP));
    const HMENU fileMenu = GetSubMenu(menu, 0);
    EXPECT_EQ(Text(menu, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(Ids(fileMenu), (std::vector<UINT>{ID_MENUTEST_OPEN, 0, static_cast<UINT>(-1), ID_MENUTEST_EXIT}));
    // The tab and the shortcut text after it are part of the item's string.
    EXPECT_EQ(Text(menu, ID_MENUTEST_OPEN, MF_BYCOMMAND), "&Open...\tCtrl+O");
    // The recent menu holds one item, hence 1 << 8 beside the pop-up and gray flags.
    EXPECT_EQ(GetMenuState(fileMenu, 2, MF_BYPOSITION), (1u << 8) | MF_POPUP | MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, ID_MENUTEST_RECENT1, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_MENUBREAK));
    // Fetched before the destroy, because afterwards the parent can no longer be asked for it.
    // Both levels of sub-menu must be gone with the loaded menu.
    const HMENU recent = GetSubMenu(fileMenu, 2);
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(fileMenu));
    EXPECT_FALSE(IsMenu(recent));
}

TEST_F(MenuResourceTest, MenusAreFoundByNameAndMissingOnesGiveTheResourceError)
{
    const HMENU menu = LoadMenuA(module, "smallmenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text(menu, 0, MF_BYPOSITION), "Only");
    DestroyMenu(menu);

    SetLastError(0);
    EXPECT_EQ(LoadMenuA(module, MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // An accelerator table is no menu, nor a menu an accelerator table.
    EXPECT_EQ(LoadMenuA(module, MAKEINTRESOURCEA(IDA_MENUTEST_KEYS)), nullptr);
    EXPECT_EQ(LoadAcceleratorsA(module, MAKEINTRESOURCEA(IDM_MENUTEST_MAIN)), nullptr);
}

TEST_F(MenuResourceTest, DamagedTemplatesGiveTheDataError)
{
    SetLastError(0);
    // The name is used for a menu here and for an accelerator table below. Resources are looked up
    // by type as well as name, so these are two separate entries.
    EXPECT_EQ(LoadMenuA(module, "DAMAGED"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    SetLastError(0);
    EXPECT_EQ(LoadAcceleratorsA(module, "DAMAGED"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

TEST_F(MenuResourceTest, LoadedAcceleratorsKeepKeysFlagsAndCommands)
{
    const HACCEL table = LoadAcceleratorsA(module, MAKEINTRESOURCEA(IDA_MENUTEST_KEYS));
    ASSERT_NE(table, nullptr);
    ACCEL entries[3] = {};
    ASSERT_EQ(CopyAcceleratorTableA(table, entries, 3), 3);
    const ACCEL expected[] = {
        {FVIRTKEY | FCONTROL, 'O', ID_MENUTEST_OPEN},
        {FALT, 'x', ID_MENUTEST_EXIT},
        {FVIRTKEY | FNOINVERT, 0x70, ID_MENUTEST_ABOUT},
    };
    // ACCEL has no comparison operator, so the fields are checked one by one, with the index
    // naming the entry that differs.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << i;
        EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
    }
    EXPECT_TRUE(DestroyAcceleratorTable(table));
}

} // namespace
} // namespace vl::test

// A small menu bar for the menu tests:
//
//   bar   0 "&File" -> file   0 "&New" 10
//                             1 separator
//                             2 "&Save" 11, grayed
//                             3 "Export" -> exporting   0 "As &Text" 20
//                                                       1 "As &CSV" 21
//         1 "&Edit" -> edit   0 "Cu&t" 30
//         2 "&Help" 40, help
#pragma once

#include "user/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vl::test {

// Builds the tree above anew for each test and gives short helpers for reading it back. The
// handles stay those of SetUp, so after a test destroys a menu its member still holds the dead
// handle, which IsMenu can then be asked about.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar = CreateMenu(), file = CreatePopupMenu(), exporting = CreatePopupMenu(), edit = CreatePopupMenu();
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(AppendMenuA(exporting, MF_STRING, 20, "As &Text"));
        ASSERT_TRUE(AppendMenuA(exporting, MF_STRING, 21, "As &CSV"));
        ASSERT_TRUE(AppendMenuA(file, MF_STRING, 10, "&New"));
        ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED, 11, "&Save"));
        ASSERT_TRUE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(exporting), "Export"));
        ASSERT_TRUE(AppendMenuA(edit, MF_STRING, 30, "Cu&t"));
        ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
        ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit"));
        ASSERT_TRUE(AppendMenuA(bar, MF_STRING | MF_HELP, 40, "&Help"));
    }

    // Destroying bar takes the attached sub-menus along. Only a menu that a test has detached, or
    // made and never attached, needs its own DestroyMenu.
    void TearDown() override { DestroyMenu(bar); }

    static std::string Text(HMENU menu, UINT item, UINT flags)
    {
        char text[64] = "unchanged";
        // A result of 0 covers both a missing item and one without text, so both give an empty
        // string. Texts are cut to 63 characters.
        return GetMenuStringA(menu, item, text, sizeof text, flags) ? text : "";
    }

    // The ids of a menu's items by position, pop-ups as -1.
    static std::vector<UINT> Ids(HMENU menu)
    {
        std::vector<UINT> ids;
        // A bad handle gives a count of -1, so the loop does not run and the list is empty.
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            ids.push_back(GetMenuItemID(menu, i));
        return ids;
    }

    static MENUITEMINFOA Info(UINT mask)
    {
        // The structure starts zeroed, so a string pointer or sub-menu that a test does not set is
        // null.
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = mask;
        return info;
    }

    // Calls that take MF_POPUP expect the sub-menu's handle in the id argument.
    static UINT_PTR AsId(HMENU menu) { return reinterpret_cast<UINT_PTR>(menu); }

public:
    // Public because tests form member pointers such as &MenuEditTest::bar. That name is an alias
    // of this class, and protected access from a derived test would not allow it.
    HMENU bar = nullptr, file = nullptr, exporting = nullptr, edit = nullptr;
};

} // namespace vl::test

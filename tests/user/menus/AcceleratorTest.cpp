/*
 * Checks accelerator tables through their life: matching keys, copying entries out, and failing on
 * dead or foreign handles. The fixture creates one eight-entry table for a test and destroys it
 * afterwards. Matching goes through user::MatchAccelerator, which takes the message, key and
 * modifier states as arguments, so neither a keyboard nor a message loop is involved. Tests that
 * destroy a table or alter its source entry make a table of their own.
 */
#include "user/Accelerators.h"
#include "user/messages.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

constexpr WORD kF5 = 0x74, kDelete = 0x2E;

class AcceleratorTest : public ::testing::Test {
protected:
    void SetUp() override { table = CreateAcceleratorTableA(kTable, static_cast<int>(std::size(kTable))); }
    void TearDown() override { DestroyAcceleratorTable(table); }

    // Order matters, because the first matching entry wins. The array is not const since
    // CreateAcceleratorTableA takes a non-const pointer.
    static inline ACCEL kTable[] = {
        {FVIRTKEY | FCONTROL, 'S', 1},
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', 2},
        {FVIRTKEY, kF5, 3},
        {FVIRTKEY | FALT | FNOINVERT, kDelete, 4},
        {0, 'q', 5},
        {0, 'Q', 6},
        {FALT, 'x', 7},
        {FVIRTKEY, kF5, 8},  // shadowed by the first F5
    };
    HACCEL table = nullptr;
};

TEST_F(AcceleratorTest, KeysMatchTheirMessageKindAndExactModifiers)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        bool ctrl, shift, alt;
        WORD cmd;  // 0: no match
    };
    // Key-down messages are held against FVIRTKEY entries, with ctrl, shift and alt all equal.
    // Character messages are held against the other entries, where only alt counts: ctrl+q still
    // gives 5, but alt+q gives nothing. The value of kF5 sent as WM_CHAR is the letter t, for
    // which there is no entry.
    const Case kCases[] = {
        {"ctrl+S", WM_KEYDOWN, 'S', true, false, false, 1},
        {"ctrl+shift+S", WM_KEYDOWN, 'S', true, true, false, 2},
        {"S alone", WM_KEYDOWN, 'S', false, false, false, 0},
        {"ctrl+alt+S", WM_KEYDOWN, 'S', true, false, true, 0},
        {"F5", WM_KEYDOWN, kF5, false, false, false, 3},
        {"shift+F5", WM_KEYDOWN, kF5, false, true, false, 0},
        {"F5 released", WM_KEYUP, kF5, false, false, false, 0},
        {"alt+Delete as a system key", WM_SYSKEYDOWN, kDelete, false, false, true, 4},
        {"virtual key as a character", WM_CHAR, kF5, false, false, false, 0},
        {"q", WM_CHAR, 'q', false, false, false, 5},
        {"Q", WM_CHAR, 'Q', false, true, false, 6},
        {"q with ctrl", WM_CHAR, 'q', true, false, false, 5},
        {"character as a key press", WM_KEYDOWN, 'q', false, false, false, 0},
        {"alt+x", WM_SYSCHAR, 'x', false, false, true, 7},
        {"x without alt", WM_CHAR, 'x', false, false, false, 0},
        {"q with alt", WM_SYSCHAR, 'q', false, false, true, 0},
    };
    for (const Case& c : kCases) {
        // Starting from 0 lets the second check show that a miss leaves the output untouched.
        WORD cmd = 0;
        EXPECT_EQ(user::MatchAccelerator(table, c.message, c.key, c.ctrl, c.shift, c.alt, &cmd), c.cmd != 0) << c.what;
        EXPECT_EQ(cmd, c.cmd) << c.what;
    }
}

TEST_F(AcceleratorTest, CopyCountsOrCopiesAsManyAsAsked)
{
    // A null buffer asks for the number of entries. The shadowed F5 entry is counted as well.
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 8);
    ACCEL copy[3] = {};
    EXPECT_EQ(CopyAcceleratorTableA(table, copy, 3), 3);
    // Three of the eight entries were asked for, so index 2 holds the third, the F5 entry with
    // command 3.
    EXPECT_EQ(copy[2].key, kF5);
    EXPECT_EQ(copy[2].cmd, 3);
    // The table keeps its own copy of the entries.
    ACCEL entry{FVIRTKEY, 'A', 9};
    const HACCEL single = CreateAcceleratorTableA(&entry, 1);
    entry.cmd = 10;
    WORD cmd = 0;
    EXPECT_TRUE(user::MatchAccelerator(single, WM_KEYDOWN, 'A', false, false, false, &cmd));
    EXPECT_EQ(cmd, 9);
    EXPECT_TRUE(DestroyAcceleratorTable(single));
}

TEST_F(AcceleratorTest, DestroyedOrForeignTablesFailWithTheAcceleratorHandleError)
{
    ACCEL entry{FVIRTKEY, 'A', 9};
    const HACCEL gone = CreateAcceleratorTableA(&entry, 1);
    ASSERT_TRUE(DestroyAcceleratorTable(gone));
    // Three ways to be wrong: a table already destroyed, a live handle of another kind, and null.
    for (const HACCEL bad : {gone, reinterpret_cast<HACCEL>(CreatePopupMenu()), HACCEL(nullptr)}) {
        SetLastError(0);
        EXPECT_FALSE(DestroyAcceleratorTable(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
        EXPECT_EQ(CopyAcceleratorTableA(bad, nullptr, 0), 0);
        WORD cmd = 0;
        EXPECT_FALSE(user::MatchAccelerator(bad, WM_KEYDOWN, 'A', false, false, false, &cmd));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
    }
    SetLastError(0);
    // An empty table cannot be made, so a count of 0 gives null just as a missing array does.
    EXPECT_EQ(CreateAcceleratorTableA(&entry, 0), nullptr);
    EXPECT_EQ(CreateAcceleratorTableA(nullptr, 1), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
} // namespace vl::test

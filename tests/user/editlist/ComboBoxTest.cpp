// Combo boxes: the drop-down's notification order, the edit part, focus, keys, owner-drawn
// items without strings.
#include "user/editlist/ControlTest.h"

using Strings = std::vector<std::string>;
using test::Recorder;

namespace {

// Works combo boxes by injected mouse and keys and by messages, then compares what the parent
// heard with the exact order expected. Combo makes a box with three rows, DroppedList finds its
// open pop-up, and ClickRow turns a row number into a click inside that list. Tests that compare
// notifications clear the recorder after their set-up, so that only the action under test is
// heard.
class ComboBox : public test::ControlTest {
protected:
    // Without CBS_SORT the rows are red 0, green 1, blue 2; with it they are blue 0, green 1, red
    // 2. The height of 100 includes the dropped list.
    HWND Combo(DWORD style, int id = 30)
    {
        HWND combo = Make("ComboBox", style, "", id, {10, 10, 160, 110});
        for (const char* item : {"red", "green", "blue"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
    // The dropped list: the pop-up "ComboLBox" that shows.
    static HWND DroppedList()
    {
        HWND found = nullptr;
        // The dropped list is not a child of the combo, so it is looked for among the thread's
        // top-level windows. A null result means that none shows.
        EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM l) {
            char cls[32] = {};
            GetClassNameA(h, cls, sizeof cls);
            if (std::string(cls) == "ComboLBox" && IsWindowVisible(h))
                *reinterpret_cast<HWND*>(l) = h;
            return TRUE;
        }, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    void ClickRow(HWND list, int row)
    {
        RECT r;
        // A failed ASSERT returns only from this helper, which must therefore be void; the calling
        // test goes on.
        ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)), LB_ERR);
        Click(list, {r.left + 3, r.top + 2});
    }
};

TEST_F(ComboBox, PickingADroppedRowSendsDropDownSelChangeSelEndOkCloseUp)
{
    for (DWORD style : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
        HWND combo = Combo(style);
        SetFocus(combo);
        Recorder::Get().Clear();
        RECT client;
        GetClientRect(combo, &client);
        // Three pixels in from the right edge lies on the drop button, which opens the list in
        // both styles.
        Click(combo, {client.right - 3, client.bottom / 2});
        EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
        HWND list = DroppedList();
        ASSERT_NE(list, nullptr);
        ClickRow(list, 2);
        EXPECT_EQ(Heard(), (Strings{"30:CBN_DROPDOWN", "30:CBN_SELCHANGE", "30:CBN_SELENDOK", "30:CBN_CLOSEUP"})) << style;
        EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_FALSE(IsWindowVisible(list));
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(Text(combo), "blue");
        // The next round makes its combo with the same id, so this one has to go first.
        DestroyWindow(combo);
    }
}

TEST_F(ComboBox, APressOutsideTheDroppedListCancels)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // Cleared after the list is opened, so that only the cancelling is heard.
    Recorder::Get().Clear();
    // The point is well clear of the combo, whose right edge is at 160, and of the list below it.
    Click(m_parent, {350, 250});
    EXPECT_EQ(Heard(), (Strings{"30:CBN_SELENDCANCEL", "30:CBN_CLOSEUP"}));
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    // An open list that kept the mouse capture would go on taking clicks meant for other windows.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBox, KeysMoveTheSelectionAndWorkTheDropDown)
{
    HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT);
    SetFocus(combo);
    Recorder::Get().Clear();
    // With nothing selected, the first Down takes row 0, which is blue because the rows are
    // sorted.
    Press(VK_DOWN);
    EXPECT_EQ(Text(combo), "blue");
    Press(VK_DOWN);
    Press(VK_F4);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(Text(combo), "red");
    Type("g");
    EXPECT_EQ(Text(combo), "green");
    // In order: two Downs on the closed box, F4 opening it, Down to red inside the list, Return
    // giving SELENDOK and CLOSEUP, and the letter g selecting green.
    EXPECT_EQ(Heard(), (Strings{"30:CBN_SELCHANGE", "30:CBN_SELCHANGE", "30:CBN_DROPDOWN", "30:CBN_SELCHANGE",
                                "30:CBN_SELENDOK", "30:CBN_CLOSEUP", "30:CBN_SELCHANGE"}));
}

TEST_F(ComboBox, TheEditPartReportsTypingButNotTheComboSettingIt)
{
    HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND edit = Child(combo, IDC_COMBO_EDIT);
    ASSERT_NE(edit, nullptr);
    SetFocus(combo);
    // The combo passes the focus on to its edit part, so typed keys land there.
    EXPECT_EQ(GetFocus(), edit);
    Recorder::Get().Clear();
    Type("ab");
    EXPECT_EQ(Heard(), (Strings{"30:CBN_EDITUPDATE", "30:CBN_EDITCHANGE", "30:CBN_EDITUPDATE", "30:CBN_EDITCHANGE"}));
    Recorder::Get().Clear();
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(Text(combo), "green");
    // A selection made by message changes the edit's text without any notification; only typing is
    // reported.
    EXPECT_EQ(Heard(), Strings{});

    // The new selection is packed as start 1 in the low word and end 3 in the high word, while
    // reading it back goes through two pointers.
    SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
    DWORD start = 0, end = 0;
    SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);

    // Emptied first, so that the limit of 2 takes x and y and refuses z.
    SetWindowTextA(combo, "");
    EXPECT_TRUE(SendMessageA(combo, CB_LIMITTEXT, 2, 0));
    Type("xyz");
    EXPECT_EQ(Text(combo), "xy");

    HWND listOnly = Combo(CBS_DROPDOWNLIST, 31);
    EXPECT_EQ(Child(listOnly, IDC_COMBO_EDIT), nullptr);
    // A drop-down list has no edit part, so messages meant for it answer CB_ERR.
    EXPECT_EQ(SendMessageA(listOnly, CB_GETEDITSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(listOnly, CB_LIMITTEXT, 2, 0), CB_ERR);
}

TEST_F(ComboBox, FocusNotificationsMarkEnteringAndLeavingTheWholeCombo)
{
    HWND combo = Combo(CBS_DROPDOWN);
    HWND other = Make("Edit", ES_AUTOHSCROLL, "", 40, {200, 10, 300, 30});
    Recorder::Get().Clear();
    SetFocus(combo);
    // Moving from the combo to its own edit stays inside the control and must add nothing to the
    // list below.
    SetFocus(Child(combo, IDC_COMBO_EDIT));
    SetFocus(other);
    EXPECT_EQ(Heard(), (Strings{"30:CBN_SETFOCUS", "30:CBN_KILLFOCUS", "40:EN_SETFOCUS"}));
}

TEST_F(ComboBox, ASimpleComboShowsItsListAndTakesAClickedRow)
{
    HWND combo = Combo(CBS_SIMPLE);
    HWND list = Child(combo, IDC_COMBO_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    Recorder::Get().Clear();
    ClickRow(list, 1);
    EXPECT_EQ(Text(combo), "green");
    EXPECT_EQ(Heard(), (Strings{"30:CBN_SELCHANGE"}));
    // The message succeeds, but a simple combo's list is part of the box and never counts as
    // dropped.
    EXPECT_TRUE(SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0));
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboBox, OwnerDrawnWithoutStringsKeepsItemDataAndAsksTheParentToMeasure)
{
    std::vector<MEASUREITEMSTRUCT> measured;
    // The handler has to be in place before the combo is made, because a fixed-height owner-drawn
    // box asks for its item height during creation. The struct is copied, since the pointer is
    // good only while the message lasts.
    Recorder::Get().On("parent", WM_MEASUREITEM, [&](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        measured.push_back(*m);
        m->itemHeight = 18;
        return TRUE;
    });
    HWND combo = Make("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, "", 30, {10, 10, 160, 110});
    ASSERT_FALSE(measured.empty());
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(measured[0].CtlID, 30u);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 18);
    // Without CBS_HASSTRINGS the lParam is the item's data itself, not a pointer to text.
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, 0x1111), 0);
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, 0x2222), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 0x2222);
    // The search compares item data here, and -1 makes it begin at the first row.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0x2222), 1);
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0x3333), CB_ERR);
    ULONG_PTR data = 0;
    // What is copied out is the data value, so the result is its size in bytes rather than a text
    // length.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof data));
    EXPECT_EQ(data, 0x1111u);
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(Text(combo), "");
}

} // namespace

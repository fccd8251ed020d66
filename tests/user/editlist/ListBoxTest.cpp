// List boxes (and the lists of combo boxes): searches, error values, sorting, selection as
// items come and go, keyboard and mouse selection, owner-drawn rows.
#include "user/editlist/ControlTest.h"

#include "kernel/text.h"

using Strings = std::vector<std::string>;
using test::Recorder;

// The search table writes a miss as a plain -1 for list boxes and combo boxes alike. This holds
// only while both sets of error values agree, so a mismatch stops the build.
static_assert(LB_ERR == -1 && LB_ERRSPACE == -2 && CB_ERR == -1 && CB_ERRSPACE == -2);

namespace {

// Builds list boxes on the parent that ControlTest supplies, drives them by messages and checks
// the replies, the contents or the notifications heard. Lists made through List have control ID
// 20, which is why the expected notifications read "20:...". A test that needs a second control
// gives it 21 to tell the two apart.
class ListBox : public test::ControlTest {
protected:
    // The rectangle is left, top, right, bottom, so the list asks for 150 by 80 pixels. Items go
    // in through LB_ADDSTRING, so with LBS_SORT they would land in sorted order and not in the
    // order given.
    HWND List(DWORD style = LBS_NOTIFY, std::initializer_list<const char*> items = {})
    {
        HWND list = Make("ListBox", style, "", 20, {10, 10, 160, 90});
        for (const char* item : items)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return list;
    }
    // Reads the rows back in display order. LB_GETTEXT takes no buffer size, so each item must fit
    // in 63 characters and a terminator. Use it only on lists that hold strings: an owner-drawn
    // list without them copies out the item data instead.
    static std::vector<std::string> Items(HWND list)
    {
        std::vector<std::string> out;
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[64] = {};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
};

// The same searches through a list box's messages and a combo box's.
TEST_F(ListBox, SearchesMatchIgnoringCaseFromAfterTheStartAndWrap)
{
    enum Kind { Prefix, Exact, Select };
    struct Case {
        Kind kind;
        // Signed and pointer-sized, so that -1 widens to the all-ones WPARAM that means "from the
        // beginning".
        INT_PTR start;
        const char* text;
        LRESULT found;
    };
    // The rows are apple 0, Banana 1, apricot 2, cherry 3, APPLE 4. A search looks first at the
    // row after the start: "ap" from 0 skips apple and gives 2, and from 4 it wraps to 0. The
    // start row itself comes last, so "cherry" from 3 still finds 3. A start beyond the end, such
    // as 10, does not fail, and an empty prefix matches the first row.
    const Case kCases[] = {
        {Prefix, -1, "ap", 0}, {Prefix, 0, "ap", 2},  {Prefix, 2, "AP", 4},   {Prefix, 4, "ap", 0},
        {Prefix, -1, "b", 1},  {Prefix, -1, "z", -1}, {Prefix, 10, "ch", 3},  {Prefix, 3, "cherry", 3},
        {Prefix, -1, "", 0},   {Exact, -1, "apple", 0}, {Exact, 0, "apple", 4}, {Exact, -1, "ap", -1},
        {Exact, -1, "BANANA", 1}, {Select, -1, "ch", 3}, {Select, 3, "a", 4},  {Select, -1, "zz", -1},
    };
    // The message numbers differ between the two controls while the rules do not, so each control
    // brings its own numbers to the shared cases.
    struct Messages {
        const char* cls;
        DWORD style;
        UINT add, prefix, exact, select, getCurSel;
    };
    const Messages kControls[] = {
        {"ListBox", 0, LB_ADDSTRING, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETCURSEL},
        {"ComboBox", CBS_DROPDOWNLIST, CB_ADDSTRING, CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETCURSEL},
    };
    for (const Messages& m : kControls) {
        HWND control = Make(m.cls, m.style, "", 20, {10, 10, 160, 120});
        for (const char* item : {"apple", "Banana", "apricot", "cherry", "APPLE"})
            SendMessageA(control, m.add, 0, reinterpret_cast<LPARAM>(item));
        // The cases share one control and their order matters, because a Select case leaves its
        // selection behind for the next one.
        for (const Case& c : kCases) {
            const UINT message = c.kind == Prefix ? m.prefix : c.kind == Exact ? m.exact : m.select;
            // Taken before the search because a failed select must leave the selection alone. The
            // last case looks for "zz" while row 4 is still selected from the case before, so it
            // expects -1 as the answer and 4 as the selection.
            const LRESULT before = SendMessageA(control, m.getCurSel, 0, 0);
            EXPECT_EQ(SendMessageA(control, message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.found)
                << m.cls << " " << c.kind << " " << c.start << " " << c.text;
            if (c.kind == Select) {
                EXPECT_EQ(SendMessageA(control, m.getCurSel, 0, 0), c.found == -1 ? before : c.found) << m.cls << " " << c.text;
            }
        }
        // The next control uses the same ID and place, so this one has to go first.
        DestroyWindow(control);
    }
}

TEST_F(ListBox, BadIndexesGiveTheErrorValue)
{
    struct Case {
        UINT lb, cb;
        WPARAM wParam;
    };
    // With three items the valid indexes are 0 to 2, so 3 is the first bad one. Inserting is the
    // exception: index 3 would append, so its first bad index is 4. The negative values check that
    // a huge unsigned WPARAM is refused too.
    const Case kCases[] = {
        {LB_GETTEXT, CB_GETLBTEXT, 3},        {LB_GETTEXTLEN, CB_GETLBTEXTLEN, static_cast<WPARAM>(-1)},
        {LB_SETCURSEL, CB_SETCURSEL, 3},      {LB_DELETESTRING, CB_DELETESTRING, 3},
        {LB_INSERTSTRING, CB_INSERTSTRING, 4}, {LB_GETITEMDATA, CB_GETITEMDATA, 7},
        {LB_SETITEMDATA, CB_SETITEMDATA, static_cast<WPARAM>(-2)},
    };
    HWND list = List(0, {"a", "b", "c"});
    HWND combo = Make("ComboBox", CBS_DROPDOWN, "", 21, {10, 100, 160, 200});
    for (const char* item : {"a", "b", "c"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    char buffer[16];
    for (const Case& c : kCases) {
        EXPECT_EQ(SendMessageA(list, c.lb, c.wParam, reinterpret_cast<LPARAM>(buffer)), LB_ERR) << c.lb;
        EXPECT_EQ(SendMessageA(combo, c.cb, c.wParam, reinterpret_cast<LPARAM>(buffer)), CB_ERR) << c.cb;
    }
    // The refused insertions and deletions must have changed nothing, and the refused LB_SETCURSEL
    // must not have selected a row.
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETTOPINDEX, 9, 0), LB_ERR);
    // Clearing the selection succeeds and still answers LB_ERR.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    // The reply alone can't tell success from failure here, so the next line asks for the
    // selection itself.
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBox, SortedListsInsertInTheKernelsOrderAndInsertStringDoesNotSort)
{
    // Each reply is the index where the string landed. Apple goes before pear at 0, and banana
    // between them at 1. The lower-case apple equals Apple when case is ignored and goes after it,
    // at 1. Cherry then follows Apple, apple and banana, at 3.
    HWND list = List(LBS_SORT);
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("pear")), 0);
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Apple")), 0);
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("banana")), 1);
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("apple")), 1);
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Cherry")), 3);
    // Hyphens, digits and an underscore are where a plain byte comparison and lstrcmpiA can
    // disagree. The loop below therefore asks lstrcmpiA about each pair of neighbours and spells
    // out no fixed order. Equal neighbours such as Apple and apple are allowed.
    for (const char* more : {"a-b", "ab", "10", "9", "_x"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(more));
    const auto items = Items(list);
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_LE(lstrcmpiA(items[i - 1].c_str(), items[i].c_str()), 0) << items[i - 1] << " " << items[i];
    // "zzz" belongs after the other words, so finding it at 0 shows that the given index wins over
    // LBS_SORT.
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0);
    EXPECT_EQ(Items(list)[0], "zzz");
}

TEST_F(ListBox, SelectionFollowsItsItemAsOthersComeAndGo)
{
    // Row "c" is selected at 2 and marked with item data. The insertion in front moves both to 3,
    // and deleting that new row brings them back to 2. LB_DELETESTRING answers with the number of
    // rows left, hence 4 and then 3.
    HWND list = List(0, {"a", "b", "c", "d"});
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    SendMessageA(list, LB_SETITEMDATA, 2, 0xC0FFEE);
    SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 3, 0), 0xC0FFEE);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    // This deletes the selected row itself. The selection does not pass to "d", which moves up
    // into index 2.
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 2, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 2, 0), 1);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBox, KeysMoveTheSelectionAndNotify)
{
    HWND list = List();
    for (int i = 0; i < 20; ++i)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("item " + std::to_string(i)).c_str()));
    RECT client;
    GetClientRect(list, &client);
    // Counts the rows that fit entirely. The list lacks LBS_NOINTEGRALHEIGHT, so its height is a
    // multiple of the row height and the division leaves nothing over.
    const int visible = client.bottom / static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // With a single visible row, Page Down from row 0 would have nowhere to go, and the VK_NEXT
    // case could not expect a notification.
    ASSERT_GT(visible, 1);
    SetFocus(list);
    struct Case {
        UINT vk;
        LRESULT selected;
        bool notified;
    };
    // The cases build on each other. The first Down selects row 0 because nothing is selected yet.
    // Down on the last row and Up on the first leave the selection where it is and must stay
    // silent. Page Down from 0 goes to the last row in view, visible - 1.
    const Case kCases[] = {
        {VK_DOWN, 0, true}, {VK_DOWN, 1, true},       {VK_END, 19, true}, {VK_DOWN, 19, false},
        {VK_HOME, 0, true}, {VK_UP, 0, false},        {VK_NEXT, visible - 1, true}, {VK_PRIOR, 0, true},
    };
    for (const Case& c : kCases) {
        // Also drops the focus notification that SetFocus caused before the first case.
        Recorder::Get().Clear();
        Press(c.vk);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), c.selected) << c.vk;
        EXPECT_EQ(Heard(), c.notified ? Strings{"20:LBN_SELCHANGE"} : Strings{}) << c.vk;
        const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
        // The list must scroll to keep the selection in view. After End, row 19 shows only if the
        // top row is at least 20 - visible.
        EXPECT_TRUE(c.selected >= top && c.selected < top + visible) << c.vk;
    }
    Recorder::Get().Clear();
    // Row 0 is selected after the last case. Every item starts with "i" and the search begins
    // after the current row, so the answer is 1.
    Type("i");
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBox, ADoubleClickOnARowNotifiesOnlyWithNotify)
{
    HWND notifying = List(LBS_NOTIFY, {"one", "two"});
    HWND quiet = Make("ListBox", 0, "", 21, {200, 10, 350, 90});
    SendMessageA(quiet, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    // Two clicks at one point make the second a double click. Without LBS_NOTIFY the row is still
    // selected and the focus change is still reported, but neither LBN_SELCHANGE nor LBN_DBLCLK is
    // sent.
    Click(quiet, {5, 2});
    Click(quiet, {5, 2});
    EXPECT_EQ(SendMessageA(quiet, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Heard(), (Strings{"21:LBN_SETFOCUS"}));
    Recorder::Get().Clear();
    Click(notifying, {5, 2});
    Click(notifying, {5, 2});
    EXPECT_EQ(Heard(), (Strings{"21:LBN_KILLFOCUS", "20:LBN_SETFOCUS", "20:LBN_SELCHANGE", "20:LBN_DBLCLK"}));
}

TEST_F(ListBox, RowsAreWholeUnlessNoIntegralHeight)
{
    HWND whole = List(0);
    HWND free = Make("ListBox", LBS_NOINTEGRALHEIGHT, "", 21, {200, 10, 350, 90});
    const int height = static_cast<int>(SendMessageA(whole, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(height, 0);
    RECT client;
    GetClientRect(whole, &client);
    // Both lists ask for 80 pixels. With 13-pixel rows, for example, a whole-row list could keep
    // 78, while the other one must keep all 80.
    EXPECT_EQ(client.bottom % height, 0);
    GetClientRect(free, &client);
    EXPECT_EQ(client.bottom, 80);
}

TEST_F(ListBox, OwnerDrawnRowsWithoutStringsHoldItemData)
{
    std::vector<MEASUREITEMSTRUCT> measured;
    // Has to be in place before the list is made, because a fixed-height list asks its parent for
    // the row height while it is being created. The structure is copied before the height is
    // filled in, so the copy shows what the control sent.
    Recorder::Get().On("parent", WM_MEASUREITEM, [&](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        measured.push_back(*m);
        m->itemHeight = 20;
        return TRUE;
    });
    HWND list = List(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(measured[0].CtlID, 20u);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 20);
    // Without LBS_HASSTRINGS the lParam is the item's data and not a pointer to text, so arbitrary
    // numbers can be added. The exact search below compares those numbers as well.
    SendMessageA(list, LB_ADDSTRING, 0, 0x1234);
    SendMessageA(list, LB_ADDSTRING, 0, 0x5678);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 0x5678);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0x5678), 1);
    ULONG_PTR data = 0;
    // For such a list LB_GETTEXT copies the item data itself and answers with its size, so the
    // buffer must hold a whole ULONG_PTR.
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof data));
    EXPECT_EQ(data, 0x1234u);
}

} // namespace

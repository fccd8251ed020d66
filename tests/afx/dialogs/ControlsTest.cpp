// The standard controls' objects over a dialog's controls, and the wait cursor's count.
#include "AfxDialogFixture.h"

namespace test {
namespace {

class ControlObjectsTest : public AfxDialogTest {};

TEST_F(ControlObjectsTest, ListAndComboObjectsShareTheirCallsThroughEachKindsMessages)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    CListBox list;
    CComboBox combo;
    // The object attaches to the control that the dialog template already created; no new window
    // is made.
    ASSERT_TRUE(list.SubclassDlgItem(IDC_LIST, &dlg));
    ASSERT_TRUE(combo.SubclassDlgItem(IDC_DROPLIST, &dlg));

    // One set of calls for both kinds, so that the same checks run on each. The functions hold
    // references to list and combo, so the table must not outlive them.
    struct Kind {
        const char* name;
        std::function<int(LPCSTR)> add;
        std::function<int(int, CString&)> text;
        std::function<int(LPCSTR)> findExact;
        std::function<int(int, DWORD_PTR)> setData;
        std::function<DWORD_PTR(int)> getData;
        std::function<int()> count;
    };
    const Kind kinds[] = {
        {"list", [&](LPCSTR s) { return list.AddString(s); }, [&](int i, CString& s) { return list.GetText(i, s); },
         [&](LPCSTR s) { return list.FindStringExact(-1, s); }, [&](int i, DWORD_PTR d) { return list.SetItemData(i, d); },
         [&](int i) { return list.GetItemData(i); }, [&] { return list.GetCount(); }},
        {"combo", [&](LPCSTR s) { return combo.AddString(s); }, [&](int i, CString& s) { return combo.GetLBText(i, s); },
         [&](LPCSTR s) { return combo.FindStringExact(-1, s); }, [&](int i, DWORD_PTR d) { return combo.SetItemData(i, d); },
         [&](int i) { return combo.GetItemData(i); }, [&] { return combo.GetCount(); }},
    };
    for (const Kind& k : kinds) {
        EXPECT_EQ(k.add("First"), 0) << k.name;
        EXPECT_EQ(k.add("Second"), 1) << k.name;
        CString text;
        // The result is the text's length, 6 for "Second".
        EXPECT_EQ(k.text(1, text), 6) << k.name;
        EXPECT_STREQ(text, "Second");
        // Index 5 is past the two items: the result is negative and the text is emptied, so
        // "Second" from the call before does not linger.
        EXPECT_LT(k.text(5, text), 0) << k.name;
        EXPECT_STREQ(text, "");
        // The exact search compares whole items but ignores case; -1 makes it start before the
        // first item.
        EXPECT_EQ(k.findExact("second"), 1) << k.name;
        k.setData(0, 0xC0FFEE);
        EXPECT_EQ(k.getData(0), DWORD_PTR{0xC0FFEE}) << k.name;
        EXPECT_EQ(k.count(), 2) << k.name;
    }
    list.SetCurSel(1);
    // SelectString matches the beginning of an item, so "Fir" selects "First" at index 0.
    combo.SelectString(-1, "Fir");
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(combo.GetCurSel(), 0);

    CEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_NAME, &dlg));
    edit.SetWindowText("Hello");
    // Characters 1 to 3, "ell", are selected, as the end position is exclusive; replacing them
    // with "ipp" turns "Hello" into "Hippo".
    edit.SetSel(1, 4);
    int nStart = 0, nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nEnd, 4);
    edit.ReplaceSel("ipp");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "Hippo");

    CButton check;
    ASSERT_TRUE(check.SubclassDlgItem(IDC_CHECK, &dlg));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    // The window goes while the control objects are still in scope, since they were declared after
    // the dialog.
    dlg.DestroyWindow();
}

TEST(WaitCursor, NestedWaitCursorsShowTheWaitCursorUntilTheLastGoes)
{
    const HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW), wait = ::LoadCursorA(nullptr, IDC_WAIT);
    ::SetCursor(arrow);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "waiting", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // WM_SETCURSOR carries the hit test code in the low word and the mouse message in the high
    // word.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
    {
        CWaitCursor outer;
        EXPECT_EQ(::GetCursor(), wait);
        {
            CWaitCursor inner;
            EXPECT_EQ(AfxGetWaitCursorCount(), 2);
        }
        EXPECT_EQ(AfxGetWaitCursorCount(), 1);
        EXPECT_EQ(::GetCursor(), wait) << "the inner one leaves the wait cursor to the outer";

        ::SetCursor(arrow);
        // Something else has set the arrow while the count is still 1; Restore puts the wait
        // cursor back without changing the count.
        outer.Restore();
        EXPECT_EQ(::GetCursor(), wait);
        ::SetCursor(arrow);
        // A TRUE result tells the system that the cursor has been dealt with, so it is not
        // replaced by the class cursor.
        EXPECT_TRUE(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), overClient));
        EXPECT_EQ(::GetCursor(), wait) << "the mouse moving over a window keeps the wait cursor";
    }
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
    // The last one to go brings back the arrow that was showing when the outer one was made.
    EXPECT_EQ(::GetCursor(), arrow);
    // With the count at zero the window no longer claims the message, so the normal cursor choice
    // applies again.
    EXPECT_FALSE(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), overClient));
    wnd.DestroyWindow();
}

} // namespace
} // namespace test

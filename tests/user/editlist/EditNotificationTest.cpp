// What an edit tells its parent, in which order, and what GetFocus says meanwhile.
#include "user/editlist/ControlTest.h"

using Strings = std::vector<std::string>;
using test::Recorder;

namespace {

// Compares the WM_COMMAND notifications an edit sends with the exact order expected, as Heard
// returns them from the recorder. Where the state during a notification matters, a handler set
// with On looks at it while the sender is still waiting, and the test checks the saved value
// later. Each test clears the recorder after its set-up.
class EditNotification : public test::ControlTest {};

TEST_F(EditNotification, SetTextAndClearSendUpdateThenChange)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL);
    Recorder::Get().Clear();
    SetWindowTextA(edit, "hello");
    EXPECT_EQ(Heard(), (Strings{"10:EN_UPDATE", "10:EN_CHANGE"}));
    // Text set by the program still sends both notifications but does not count as a modification
    // by the user.
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));

    Recorder::Get().Clear();
    SendMessageA(edit, EM_SETSEL, 1, 3);
    // The selection from 1 to 3 is "el", so "hello" becomes "hlo". Unlike setting the text, this
    // sets the modify flag.
    SendMessageA(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(Heard(), (Strings{"10:EN_UPDATE", "10:EN_CHANGE"}));
    EXPECT_EQ(Text(edit), "hlo");
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));

    Recorder::Get().Clear();
    SendMessageA(edit, WM_CLEAR, 0, 0);  // nothing selected: nothing changes
    EXPECT_EQ(Heard(), Strings{});
}

TEST_F(EditNotification, KillFocusIsSentWhenGetFocusAlreadyReturnsTheNewWindow)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL, "", 10);
    HWND other = Make("Edit", ES_AUTOHSCROLL, "", 11, {10, 40, 160, 64});
    std::vector<HWND> focusSeen;
    // The focus is read inside the notification, because afterwards it would show only the final
    // state.
    Recorder::Get().On("parent", WM_COMMAND, [&](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (HIWORD(wParam) == EN_KILLFOCUS)
            focusSeen.push_back(GetFocus());
        return 0;
    });
    SetFocus(edit);
    Recorder::Get().Clear();
    SetFocus(other);
    SetFocus(nullptr);
    EXPECT_EQ(Heard(), (Strings{"10:EN_KILLFOCUS", "11:EN_SETFOCUS", "11:EN_KILLFOCUS"}));
    // The first loss already sees the other edit as focused; the second, with the focus given to
    // no window, sees null.
    EXPECT_EQ(focusSeen, (std::vector<HWND>{other, nullptr}));
}

TEST_F(EditNotification, KillFocusComesBeforeAClickedListBoxChangesItsSelection)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL, "", 10);
    // A list box sends its parent notifications only with LBS_NOTIFY.
    HWND list = Make("ListBox", LBS_NOTIFY, "", 20, {10, 40, 160, 140});
    for (const char* item : {"one", "two", "three"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // LB_ERR is -1, so starting at -2 shows whether the handler ran at all.
    int selectionSeen = -2;
    Recorder::Get().On("parent", WM_COMMAND, [&](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (HIWORD(wParam) == EN_KILLFOCUS && LOWORD(wParam) == 10)
            selectionSeen = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
        return 0;
    });
    SetFocus(edit);
    Recorder::Get().Clear();
    RECT row;
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    Click(list, {row.left + 5, row.top + 2});
    EXPECT_EQ(Heard(), (Strings{"10:EN_KILLFOCUS", "20:LBN_SETFOCUS", "20:LBN_SELCHANGE"}));
    // Nothing was selected yet when the edit lost the focus, which lets a parent validate the edit
    // before the click takes effect.
    EXPECT_EQ(selectionSeen, LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(EditNotification, TypingPastTheLimitStopsAndSendsMaxText)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL);
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    SetFocus(edit);
    Recorder::Get().Clear();
    Type("abcd");
    EXPECT_EQ(Text(edit), "abc");
    // Each of a, b and c gives an update and a change; d is refused and gives only EN_MAXTEXT.
    EXPECT_EQ(Heard(), (Strings{"10:EN_UPDATE", "10:EN_CHANGE", "10:EN_UPDATE", "10:EN_CHANGE", "10:EN_UPDATE",
                                "10:EN_CHANGE", "10:EN_MAXTEXT"}));
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
}

} // namespace

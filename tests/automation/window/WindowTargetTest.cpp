// The window target against real windows of this process: what it reads, and input that
// takes the real path (hit-testing, focus, the controls' own notifications).
#include "support/TempDir.h"
#include "user/support/WindowTest.h"

#include "automation/WindowDump.h"
#include "automation/WindowTarget.h"
#include "user/editcontrols.h"
#include "user/MenuTracking.h"
#include "user/listcontrols.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>

using vl::automation::ClickArgs;
using vl::automation::RowRef;
using vl::automation::WindowTarget;
using test::MakeWindow;
using test::Recorder;

namespace {

constexpr int kEditId = 100, kListId = 101, kComboId = 102, kCheckId = 103;
// Answered by CheckProc, which is how the test's own control makes its state readable from
// outside.
constexpr UINT kBmGetCheck = 0x00F0;

// A check box of the test's own: focus on the press, toggled and reported on the release.
LRESULT CALLBACK CheckProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // Taking the focus on the press makes the edit send EN_KILLFOCUS before the release sends
        // this control's own command. AClickMovesTheFocusBeforeTheControlReportsIt checks that
        // order.
        SetFocus(hwnd);
        return 0;
    case WM_LBUTTONUP:
        // The state is whether the property exists; its value 1 merely has to be non-null. Kept on
        // the window, it needs no global.
        if (GetPropA(hwnd, "checked"))
            RemovePropA(hwnd, "checked");
        else
            SetPropA(hwnd, "checked", reinterpret_cast<HANDLE>(1));
        // Sent after the toggle, so a parent that asks for the state while handling it gets the
        // new one. The code is 0, which Notifications() shows as "103:0".
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), 0), reinterpret_cast<LPARAM>(hwnd));
        return 0;
    case kBmGetCheck: return GetPropA(hwnd, "checked") ? 1 : 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Gives each test a form with an edit, a list, a combo and a check box, already filled and with an
// empty message log. Tests act through m_target and then check the controls directly or through
// what the form was sent.
class Target : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = CheckProc;
        wc.lpszClassName = "TestCheck";
        // The result is ignored: a class still registered from an earlier test in this process
        // makes the call fail, but the windows can be created all the same.
        RegisterClassA(&wc);
        // The title "Form" is also the name under which Notifications() looks up the recorded
        // messages. A pop-up without border or caption has its client area at its own corner, so
        // child positions simply add to 10,20.
        m_top = MakeWindow("Form", WS_POPUP | WS_VISIBLE, nullptr, 10, 20, 400, 300);
        m_edit = Child("Edit", "", WS_BORDER, 10, 10, 150, 24, kEditId);
        m_list = Child("ListBox", "", LBS_NOTIFY | WS_BORDER, 10, 50, 150, 100, kListId);
        m_combo = Child("ComboBox", "", CBS_DROPDOWNLIST, 200, 10, 150, 120, kComboId);
        m_check = Child("TestCheck", "Remember", 0, 200, 200, 100, 20, kCheckId);
        for (const char* row : {"one", "two", "three"})
            SendMessageA(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        for (const char* row : {"alpha", "beta", "gamma"})
            SendMessageA(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        // Waiting first lets messages caused by the setup arrive, and clearing afterwards drops
        // them. In the other order late ones would appear among the notifications a test compares.
        m_target.WaitIdle();
        Recorder::Get().Clear();
    }

    // Positions are relative to the form's client area. The id travels in the menu argument, as
    // CreateWindowExA expects for a child.
    HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy, int id)
    {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_top,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    // "id:code" for each notification the form got, in order.
    static std::vector<std::string> Notifications()
    {
        std::vector<std::string> out;
        for (const test::Logged& l : Recorder::Get().Of("Form", WM_COMMAND))
            out.push_back(std::to_string(LOWORD(l.wParam)) + ":" + std::to_string(HIWORD(l.wParam)));
        return out;
    }

    // Returns at most 255 characters, and an empty string if the window has no text.
    static std::string Text(HWND hwnd)
    {
        char text[256] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        return text;
    }

    WindowTarget m_target;
    HWND m_top = nullptr, m_edit = nullptr, m_list = nullptr, m_combo = nullptr, m_check = nullptr;
};

// Gives each control a different state first, so the dump has to show disabled, selected and
// focused on the right lines. Rows are indented one step deeper than their control.
TEST_F(Target, DumpShowsClassesIdsTextsStatesAndRows)
{
    EnableWindow(m_check, FALSE);
    SendMessageA(m_list, LB_SETCURSEL, 2, 0);
    SetWindowTextA(m_edit, "name");
    SetFocus(m_edit);
    // Children in z-order, which is the order they were made in.
    const std::vector<std::string> expected = {
        "Recorder #0 \"Form\"",
        "  Edit #100 \"name\" focused",
        "  ListBox #101 \"\"",
        "    row 0 \"one\"",
        "    row 1 \"two\"",
        "    row 2 \"three\" selected",
        "  ComboBox #102 \"\"",
        "    row 0 \"alpha\"",
        "    row 1 \"beta\"",
        "    row 2 \"gamma\"",
        "  TestCheck #103 \"Remember\" disabled",
    };
    EXPECT_EQ(vl::automation::DumpWindowTree(m_target, m_top, false), expected);

    // The rectangle is in screen coordinates: the form at 10,20 plus the list at 10,50 gives
    // 20,70, and the width of 150 ends at 170. The height of 100 would end at 170 too, but the
    // list box shrinks to a whole number of rows and ends at 168.
    const std::optional<vl::automation::WindowFacts> facts = m_target.Describe(m_list);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->parent, m_top);
    EXPECT_EQ((std::vector<LONG>{facts->rect.left, facts->rect.top, facts->rect.right, facts->rect.bottom}),
              (std::vector<LONG>{20, 70, 170, 168}));  // whole rows
    // The list keeps its own WS_VISIBLE style here, so a check of that bit alone would still call
    // it visible.
    ShowWindow(m_top, SW_HIDE);
    EXPECT_FALSE(m_target.Describe(m_list)->visible);  // a hidden parent hides it
    DestroyWindow(m_top);
    // Destroying the form destroys its children, and a dead handle gives an empty result rather
    // than stale facts.
    EXPECT_FALSE(m_target.Describe(m_list));
}

// No click comes first: TypeText itself has to move the focus. The active window is then the form,
// since a child can have the focus but is not the active window.
TEST_F(Target, TypingFocusesTheEditAndKeysEditItsText)
{
    ASSERT_TRUE(m_target.TypeText(m_edit, "Hello, World!").Ok());
    EXPECT_EQ(Text(m_edit), "Hello, World!");
    EXPECT_EQ(m_target.Focus(), m_edit);
    EXPECT_EQ(m_target.ActiveWindow(), m_top);

    const auto backspace = vl::automation::ParseKeyStroke("Backspace");
    // Selects everything because the caret stands at the end after the Backspace. The "x" typed
    // next replaces the selection, so TypeText must leave selection and caret as it finds them.
    const auto selectAll = vl::automation::ParseKeyStroke("Shift+Home");
    ASSERT_TRUE(m_target.PressKeys(m_edit, {*backspace}).Ok());
    EXPECT_EQ(Text(m_edit), "Hello, World");
    ASSERT_TRUE(m_target.PressKeys(m_edit, {*selectAll}).Ok());
    ASSERT_TRUE(m_target.TypeText(m_edit, "x").Ok());
    EXPECT_EQ(Text(m_edit), "x");
}

TEST_F(Target, AClickMovesTheFocusBeforeTheControlReportsIt)
{
    ASSERT_TRUE(m_target.TypeText(m_edit, "a").Ok());
    // Drops the notifications from typing, so the comparison below sees those of the click alone.
    Recorder::Get().Clear();
    ASSERT_TRUE(m_target.Click(m_check, ClickArgs{}).Ok());
    // Expects "100:512" and then "103:0": the edit loses the focus on the press, the check box
    // reports on the release.
    const std::vector<std::string> expected = {std::to_string(kEditId) + ":" + std::to_string(EN_KILLFOCUS),
                                               std::to_string(kCheckId) + ":0"};
    EXPECT_EQ(Notifications(), expected);
    EXPECT_EQ(m_target.Focus(), m_check);
}

TEST_F(Target, CheckingClicksUntilTheStateHolds)
{
    // Starting unchecked, the four steps need one click, none, one and none. A click toggles the
    // box, so one made without need would leave the wrong state, and the repeated values catch
    // that.
    for (bool state : {true, true, false, false}) {
        ASSERT_TRUE(m_target.SetCheck(m_check, state).Ok()) << state;
        EXPECT_EQ(m_target.Describe(m_check)->checked, state);
    }
    // The box is unchecked at this point, so checking it would need a click, and a disabled window
    // takes none.
    EnableWindow(m_check, FALSE);
    EXPECT_FALSE(m_target.SetCheck(m_check, true).Ok());
}

TEST_F(Target, SelectingAListRowClicksIt)
{
    // A RowRef names a row by its text or by its number from 0. Here "two" is row 1; further down
    // row 2 is "three".
    ASSERT_TRUE(m_target.Select(m_list, RowRef{std::nullopt, "two"}).Ok());
    EXPECT_EQ(SendMessageA(m_list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(m_target.Focus(), m_list);
    // The list takes the focus before its selection changes.
    EXPECT_EQ(Notifications(),
              (std::vector<std::string>{"101:" + std::to_string(LBN_SETFOCUS), "101:" + std::to_string(LBN_SELCHANGE)}));

    // Click with a row and Select both end in a selected row, but Click can carry the other click
    // arguments as well.
    ClickArgs row;
    row.row = RowRef{2, ""};
    ASSERT_TRUE(m_target.Click(m_list, row).Ok());
    EXPECT_EQ(SendMessageA(m_list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(Target, SelectingInADropDownComboNotifiesAsAUserWould)
{
    const vl::automation::Outcome selected = m_target.Select(m_combo, RowRef{2, ""});
    ASSERT_TRUE(selected.Ok()) << selected.Failure();
    EXPECT_EQ(SendMessageA(m_combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(m_combo), "gamma");
    std::vector<std::string> combo;
    for (const std::string& n : Notifications()) {
        // Keeps the combo's own notifications, those that start with "102:", and cuts these four
        // characters off to leave the code.
        if (n.rfind("102:", 0) == 0)
            combo.push_back(n.substr(4));
    }
    const std::vector<std::string> expected = {
        std::to_string(CBN_SETFOCUS), std::to_string(CBN_DROPDOWN), std::to_string(CBN_SELCHANGE),
        std::to_string(CBN_SELENDOK), std::to_string(CBN_CLOSEUP)};
    // The full list is compared, so a missing, extra or reordered notification fails as well.
    EXPECT_EQ(combo, expected);
    // The list must be closed again, or it would cover the form for the next action.
    EXPECT_FALSE(SendMessageA(m_combo, CB_GETDROPPEDSTATE, 0, 0));
}

// The form's former procedure, to which HistoryFormProc passes each message on. It is a global
// because a window procedure has no argument of its own to carry it.
WNDPROC g_formProc = nullptr;

// A form that keeps its combo as a history: the row chosen moves to the top.
LRESULT CALLBACK HistoryFormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Choosing row 2 of alpha, beta, gamma leaves gamma, alpha, beta with row 0 selected. The text
    // is copied before the row is deleted, since it can't be read afterwards. CB_GETLBTEXT takes
    // no buffer size, so rows used with this form must stay below 32 characters. CB_SETCURSEL
    // sends no notification, so this doesn't call itself again.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP) {
        HWND combo = reinterpret_cast<HWND>(lParam);
        const LRESULT chosen = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        char text[32] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(text));
        SendMessageA(combo, CB_DELETESTRING, static_cast<WPARAM>(chosen), 0);
        SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
    }
    // Passed on even when handled above, so the form's own procedure still gets the message.
    return CallWindowProcA(g_formProc, hwnd, message, wParam, lParam);
}

// Row 2 is asked for, but by the time Select returns the current row is 0. Success therefore can't
// depend on the final index being the one requested.
TEST_F(Target, SelectingInAComboWhoseOwnerMovesTheChosenRowSucceeds)
{
    g_formProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HistoryFormProc)));
    const vl::automation::Outcome selected = m_target.Select(m_combo, RowRef{2, ""});
    EXPECT_TRUE(selected.Ok()) << selected.Failure();
    EXPECT_EQ(SendMessageA(m_combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(m_combo), "gamma");
    SetWindowLongPtrA(m_top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_formProc));
}

// The actions run while the array is built, in the order written; the loop then only looks at
// their outcomes. Each reason has to say what was found instead, such as the class of the window.
TEST_F(Target, WrongChoicesAndMissingPiecesFailWithAReason)
{
    struct Case {
        const char* what;
        vl::automation::Outcome outcome;
        const char* found;
    };
    ClickArgs toolbar;
    toolbar.toolbarButton = 40003;
    const Case cases[] = {
        {"row text absent", m_target.Select(m_list, RowRef{std::nullopt, "four"}), "no such row"},
        {"row number past the end", m_target.Select(m_combo, RowRef{3, ""}), "no such row"},
        {"not a list", m_target.Select(m_edit, RowRef{0, ""}), "a window of class Edit"},
        {"menus", m_target.ChooseMenuItem(m_top, {"File", "Open"}), "a window without a menu bar"},
        {"not a toolbar", m_target.Click(m_top, toolbar), "a window of class Recorder"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.outcome.Ok()) << c.what;
        EXPECT_NE(c.outcome.Failure().find(c.found), std::string::npos) << c.what << ": " << c.outcome.Failure();
    }
    EXPECT_FALSE(m_target.ReadList(m_edit).Ok());
    EXPECT_EQ(SendMessageA(m_list, LB_GETCURSEL, 0, 0), LB_ERR);  // nothing was picked
}

TEST_F(Target, SnapshotWritesAPngOrSaysWhyNot)
{
    vl::test::TempDir dir;
    ASSERT_TRUE(m_target.Snapshot(m_top, dir / "form.png").Ok());
    std::ifstream png(dir / "form.png", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with one non-text byte and then the letters "PNG", so the first byte is
    // skipped.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // The directory doesn't exist and Snapshot is not expected to create it.
    EXPECT_FALSE(m_target.Snapshot(m_top, dir / "missing/form.png").Ok());
}

} // namespace

namespace {

// Chooses from the context menu the test's thread tracks, from a second thread as a script does.
UINT TrackWhile(HWND owner, HMENU menu, const std::function<void()>& choose)
{
    // Atomic because the chooser sets it while this thread reads it in the loop below.
    std::atomic<bool> done{false};
    std::thread chooser([&] {
        // Waits until the menu is up, at most 500 times 10 ms, about five seconds. After that it
        // chooses anyway, and the caller's own check reports the failure.
        for (int i = 0; i < 500 && !vl::user::TrackedMenu(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        choose();
        done = true;
    });
    // Runs the menu's own loop on this thread until an item is chosen. TPM_RETURNCMD makes the
    // result the item's id instead of a WM_COMMAND to the owner; 0 means nothing was chosen.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr));
    // Idle as a program's loop is, so the chooser's wait for idleness ends.
    MSG msg;
    while (!done) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Joined after the chooser is done. Joining right after the menu closed could hang, with the
    // chooser waiting for this thread to become idle while this thread handles no messages.
    chooser.join();
    return chosen;
}

} // namespace

TEST_F(Target, MenuItemsAreReadAfterTheirPopupIsPreparedAndContextMenusChosenByTextOrId)
{
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, 301, "&Large Icons");
    AppendMenuA(view, MF_STRING, 302, "&Details");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
    SetMenu(m_top, bar);
    // What an update handler does when the pop-up opens; the reading must see it.
    CheckMenuRadioItem(view, 301, 302, 301, MF_BYCOMMAND);
    EnableMenuItem(view, 302, MF_BYCOMMAND | MF_GRAYED);
    // Paths give the text as a user sees it, without the "&" that marks the access key.
    const auto large = m_target.ReadMenuItem(m_top, {"View", "Large Icons"});
    ASSERT_TRUE(large.Ok()) << large.Failure().Failure();
    EXPECT_TRUE(large.Value().present && large.Value().enabled && large.Value().checked && large.Value().radio);
    const auto details = m_target.ReadMenuItem(m_top, {"View", "Details"});
    ASSERT_TRUE(details.Ok());
    EXPECT_FALSE(details.Value().enabled);
    // A missing item is a successful reading with present false, not a failure.
    EXPECT_FALSE(m_target.ReadMenuItem(m_top, {"View", "List"}).Value().present);

    HMENU context = CreatePopupMenu();
    AppendMenuA(context, MF_STRING, 401, "&Open");
    AppendMenuA(context, MF_STRING, 402, "Re&name\tF2");
    // "Rename" has to match "Re&name\tF2", so neither the "&" nor the shortcut after the tab takes
    // part in the comparison.
    EXPECT_EQ(TrackWhile(m_top, context, [&] { EXPECT_TRUE(m_target.ChoosePopupItem({std::nullopt, "Rename"}).Ok()); }),
              402u);
    EXPECT_EQ(TrackWhile(m_top, context, [&] { EXPECT_TRUE(m_target.ChoosePopupItem({401, ""}).Ok()); }), 401u);
    EXPECT_FALSE(m_target.ChoosePopupItem({401, ""}).Ok()) << "nothing is tracked";
    // This menu was attached to no window, so nothing else frees it. The bar set on the form goes
    // with the form.
    DestroyMenu(context);
}

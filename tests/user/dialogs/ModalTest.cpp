// Modal dialogs: the owner disabled for the run and enabled before the dialog hides, the
// focus given back, timers inside nested runs, WM_QUIT ending every run, and no owner.
#include "DialogFixture.h"

#include "user/Clock.h"

namespace test {
namespace {

// Adds an owner window whose child holds the focus before a dialog runs, so that a test can tell
// whether the run disabled the owner and where the focus went afterwards.
class ModalDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner = MakeWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 200);
        child = MakeWindow("Child", WS_CHILD | WS_VISIBLE, owner, 10, 10, 50, 20);
        SetFocus(child);
    }

    // Each dialog's first timer fires once its loop runs.
    void TimerOnInit()
    {
        // The virtual clock is moved by the timer's full 50 ms as soon as it is set, so the timer
        // is due without any real waiting. Answers are shared by all dialogs of a test, so a
        // nested dialog gets its timer in the same way.
        answers[WM_INITDIALOG] = [](HWND d, WPARAM, LPARAM) {
            SetTimer(d, 1, 50, nullptr);
            vl::user::AdvanceVirtualClock(50);
            return TRUE;
        };
    }

    HWND owner = nullptr;
    HWND child = nullptr;
};

TEST_F(ModalDialogTest, OwnerIsDisabledUntilEndDialogWhichEnablesItBeforeHidingAndGivesTheFocusBack)
{
    TimerOnInit();
    // Both flags start as the opposite of what is expected, so a handler that never runs fails the
    // test.
    BOOL enabledDuringRun = TRUE, enabledAtHide = FALSE;
    answers[WM_TIMER] = [&](HWND d, WPARAM, LPARAM) {
        KillTimer(d, 1);
        enabledDuringRun = IsWindowEnabled(owner);
        EndDialog(d, 42);
        return TRUE;
    };
    answers[WM_SHOWWINDOW] = [&](HWND, WPARAM shown, LPARAM) {
        // A zero `shown` means the dialog is being hidden; the owner must be enabled by then, or
        // activation could pass to another window.
        if (!shown)
            enabledAtHide = IsWindowEnabled(owner);
        return FALSE;
    };
    // A child given as owner stands for its top-level window.
    EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCE(IDD_SMALL), child, Proc, 0), 42);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(enabledAtHide);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(FindWindowA(WC_DIALOG, "Small"), nullptr);
}

TEST_F(ModalDialogTest, TimersFireInNestedRunsAndQuitEndsThemAllThenStaysPosted)
{
    TimerOnInit();
    std::vector<HWND> dialogs;
    BOOL outerEnabledInInner = TRUE;
    INT_PTR innerResult = -2;
    // The first dialog's timer opens the second from inside its own handler, and the second's
    // timer posts the quit. The size of `dialogs` tells the two calls apart.
    answers[WM_TIMER] = [&](HWND d, WPARAM, LPARAM) {
        // The timer is stopped before the nested run, whose loop could otherwise deliver it again.
        KillTimer(d, 1);
        dialogs.push_back(d);
        if (dialogs.size() == 1) {
            innerResult = DialogBoxParamA(module, MAKEINTRESOURCE(IDD_SMALL), d, Proc, 0);
        } else {
            outerEnabledInInner = IsWindowEnabled(dialogs[0]);
            PostQuitMessage(7);
        }
        return TRUE;
    };
    // Neither dialog calls EndDialog, so both runs return 0 because of WM_QUIT.
    EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCE(IDD_SMALL), owner, Proc, 0), 0);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(innerResult, 0);
    EXPECT_FALSE(outerEnabledInInner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialogs[0]));
    EXPECT_FALSE(IsWindow(dialogs[1]));
    MSG msg;
    // The quit message is still there after both runs, with its exit code 7, so an outer program
    // loop would end too.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ModalDialogTest, WithoutOwnerNothingIsDisabledAndEscEndsTheRun)
{
    TimerOnInit();
    BOOL ownerEnabled = FALSE;
    answers[WM_TIMER] = [&](HWND d, WPARAM, LPARAM) {
        KillTimer(d, 1);
        ownerEnabled = IsWindowEnabled(owner);
        // The keys are injected from the timer so that the dialog's own loop reads them. Esc
        // arrives as a click command for IDCANCEL, and the handler passes that id on as the
        // result.
        vl::user::InjectKey(VK_ESCAPE, true);
        vl::user::InjectKey(VK_ESCAPE, false);
        return TRUE;
    };
    answers[WM_COMMAND] = [](HWND d, WPARAM w, LPARAM) {
        if (HIWORD(w) == BN_CLICKED)
            EndDialog(d, LOWORD(w));
        return TRUE;
    };
    EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCE(IDD_SMALL), nullptr, Proc, 0), IDCANCEL);
    EXPECT_TRUE(ownerEnabled);
}

} // namespace
} // namespace test

// The start-up password check and the new-password dialog, answered as a user would.
#include "app/support/AppTest.h"

#include "PasswordDialogs.h"
#include "SharedData.h"

#include "vlmain.h"

namespace vl::test {
namespace {

const std::string kPasswordDialog = "dialog Start-up Password";
const std::string kNewPasswordDialog = "dialog Set Start-up Password";
const std::string kIncorrect = "box Error: Incorrect Password";

class PasswordDialogTest : public AppTest {
protected:
    // The lambda keeps the pointer, not a copy of the text, so pass a string that outlives the
    // queued step, such as a literal. Command posts the click, so the dialog handles OK only after
    // the step has returned, with the text already in place.
    static Step Type(const char* password)
    {
        return [password](HWND window) {
            SetDlgItemTextA(window, IDC_PASSWORD, password);
            Command(window, IDOK);
        };
    }
    static Step TypeTwice(const char* password, const char* confirmation)
    {
        return [=](HWND window) {
            // The password must go in first: a change to it empties the confirmation, so the
            // reverse order would lose the second entry.
            SetDlgItemTextA(window, IDC_PASSWORD, password);
            SetDlgItemTextA(window, IDC_PASSWORD_CONFIRM, confirmation);
            Command(window, IDOK);
        };
    }
    void StoreFirst(const char* password)
    {
        // The record is written when this object is destroyed, so the password is in the file once
        // the function returns.
        CSharedData data;
        data.StorePassword(password);
    }
    // Has the same form as the "box <caption>: <text>" line that Answer logs, so the two can be
    // compared whole.
    std::string MismatchBox() const { return std::string("box ") + kAppName + ": " + StringText(IDS_PASSWORD_MISMATCH); }
    std::string MissingBox() const { return std::string("box ") + kAppName + ": " + StringText(IDS_PASSWORD_CONFIRM_MISSING); }

private:
    static std::string StringText(UINT id)
    {
        CString text;
        text.LoadString(id);
        return static_cast<LPCSTR>(text);
    }
};

TEST_F(PasswordDialogTest, WithNoPasswordTheCheckAsksForAFirstOneAndStoresItsHash)
{
    // Steps are queued before the call that needs them, because CheckPassword returns only once
    // its dialog has closed.
    Then(TypeTwice("Admin 1", "Admin 1"));
    {
        // The inner scope ends the object, and so saves the record, before the file is read below.
        CSharedData data;
        EXPECT_TRUE(data.CheckPassword(nullptr));
    }
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{kNewPasswordDialog}));
    EXPECT_EQ(ReadRecord().find("Admin 1"), std::string::npos);
    // A second object loads the record afresh, so a match here shows that the password went
    // through the file.
    CSharedData data;
    EXPECT_TRUE(data.PasswordMatches("Admin 1"));
}

TEST_F(PasswordDialogTest, TwoEmptyEntriesSetAnEmptyPasswordSoTheNextCheckAsksAgain)
{
    // An empty pair is accepted as a password but counts as none. SetNewPassword takes the first
    // step, then CheckPassword opens the same dialog again and the second step cancels it, which
    // makes the check fail.
    Then(TypeTwice("", ""));
    Then(Press(IDCANCEL));
    CSharedData data;
    EXPECT_TRUE(data.SetNewPassword());
    EXPECT_FALSE(data.CheckPassword(nullptr));
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{kNewPasswordDialog, kNewPasswordDialog}));
    EXPECT_TRUE(data.GetPassword().IsEmpty());
}

TEST_F(PasswordDialogTest, AWrongPasswordSaysSoAndAsksAgainUntilRightOrCancelled)
{
    StoreFirst("Open Sesame");
    const std::string before = ReadRecord();
    // Differs from the stored password in case alone, which is enough to be refused.
    Then(Type("open sesame"));
    // The error box is a modal window too and takes a step of its own, so one wrong try uses two
    // steps: the entry and this OK.
    Then(Press(IDOK));
    Then(Type("Open Sesame"));
    EXPECT_TRUE(CSharedData().CheckPassword(nullptr));
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{kPasswordDialog, kIncorrect, kPasswordDialog}));

    Then(Type("wrong"));
    Then(Press(IDOK));
    // Cancel at the second dialog ends the loop with FALSE; no further box is shown.
    Then(Press(IDCANCEL));
    EXPECT_FALSE(CSharedData().CheckPassword(nullptr));
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{kPasswordDialog, kIncorrect, kPasswordDialog}));
    EXPECT_EQ(ReadRecord(), before);  // checking never rewrites the record
}

TEST_F(PasswordDialogTest, APasswordLongerThanSixteenCharactersIsRefusedByTheDialog)
{
    StoreFirst("0123456789abcdef");
    bool limited = false;
    // The limit is read inside the step because the edit exists only while the dialog is open.
    // Type(...) builds a step and the second pair of brackets runs it at once on this window, so
    // one queued step both inspects and answers. Sixteen characters is the longest entry that
    // still fits.
    Then([&](HWND window) {
        limited = SendDlgItemMessageA(window, IDC_PASSWORD, EM_GETLIMITTEXT, 0, 0) == 16;
        Type("0123456789abcdef")(window);
    });
    EXPECT_TRUE(CSharedData().CheckPassword(nullptr));
    EXPECT_TRUE(limited);
}

TEST_F(PasswordDialogTest, CancellingANewPasswordStoresNothing)
{
    Then([](HWND window) {
        SetDlgItemTextA(window, IDC_PASSWORD, "typed");
        Command(window, IDCANCEL);
    });
    {
        // The object must be gone before the file is looked for, since its destructor is where an
        // unwanted write would happen.
        CSharedData data;
        EXPECT_FALSE(data.SetNewPassword());
        EXPECT_FALSE(data.IsChanged());
    }
    EXPECT_FALSE(std::filesystem::exists(RecordFile()));
}

TEST_F(PasswordDialogTest, TypingANewPasswordClearsTheConfirmationAndEnablesItOnlyWhileNotEmpty)
{
    std::vector<std::string> seen;
    Then([&](HWND window) {
        const HWND confirm = GetDlgItem(window, IDC_PASSWORD_CONFIRM);
        const HWND label = GetDlgItem(window, IDC_PASSWORD_CONFIRM_LABEL);
        auto state = [&] {
            return Text(window, IDC_PASSWORD_CONFIRM) + (IsWindowEnabled(confirm) ? "|on" : "|off") +
                   (IsWindowEnabled(label) ? "|on" : "|off");
        };
        seen.push_back(state());
        SetDlgItemTextA(window, IDC_PASSWORD, "ab");
        SetDlgItemTextA(window, IDC_PASSWORD_CONFIRM, "ab");
        seen.push_back(state());
        // Any change to the password makes the earlier confirmation stale: "ab|on|on" becomes
        // "|on|on". Emptying the password then disables both controls, giving "|off|off" as at the
        // start.
        SetDlgItemTextA(window, IDC_PASSWORD, "abc");
        seen.push_back(state());
        SetDlgItemTextA(window, IDC_PASSWORD, "");
        seen.push_back(state());
        Command(window, IDCANCEL);
    });
    CSharedData().SetNewPassword();
    EXPECT_EQ(seen, (std::vector<std::string>{"|off|off", "ab|on|on", "|on|on", "|off|off"}));
}

TEST_F(PasswordDialogTest, OkWithDifferentEntriesShowsTheMismatchEmptiesBothAndKeepsTheDialog)
{
    std::string afterMismatch;
    Then([&](HWND window) {
        SetDlgItemTextA(window, IDC_PASSWORD, "one");
        SetDlgItemTextA(window, IDC_PASSWORD_CONFIRM, "two");
        // Sent, not posted, so the mismatch box has been shown and answered before the next line
        // reads the controls.
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Two empty texts, a disabled confirmation and the focus on the password make "" + "|" +
        // "" + "|off" + "|focus", that is "||off|focus".
        afterMismatch = Text(window, IDC_PASSWORD) + "|" + Text(window, IDC_PASSWORD_CONFIRM) +
                        (IsWindowEnabled(GetDlgItem(window, IDC_PASSWORD_CONFIRM)) ? "|on" : "|off") +
                        (GetFocus() == GetDlgItem(window, IDC_PASSWORD) ? "|focus" : "");
        // The dialog is still open, so this same step answers it again; no second dialog line
        // appears in the log.
        TypeTwice("two", "two")(window);
    });
    Then(Press(IDOK));  // the mismatch box, shown inside the first step
    CSharedData data;
    EXPECT_TRUE(data.SetNewPassword());
    EXPECT_EQ(afterMismatch, "||off|focus");
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{kNewPasswordDialog, MismatchBox()}));
    EXPECT_TRUE(data.PasswordMatches("two"));
}

TEST_F(PasswordDialogTest, LeavingTheEditsWarnsOnlyWhenTheFocusGoesElsewhereThanThePartnerOrCancel)
{
    Then([&](HWND window) {
        const HWND edit = GetDlgItem(window, IDC_PASSWORD), confirm = GetDlgItem(window, IDC_PASSWORD_CONFIRM);
        // The warnings open inside the SetFocus calls below, while this step is still running.
        // Answer removes a step from the queue before it runs it, so the nested boxes get the two
        // Press(IDOK) steps queued after this one.
        SetDlgItemTextA(window, IDC_PASSWORD, "abc");
        SetFocus(confirm);  // the partner: quiet
        // Going back to the password is quiet as well, though the confirmation is still empty: the
        // partner rule holds in both directions.
        SetFocus(edit);
        SetFocus(GetDlgItem(window, IDCANCEL));  // Cancel: quiet
        SetFocus(edit);
        SetFocus(GetDlgItem(window, IDOK));  // confirmation missing: 961, focus to the confirmation
        EXPECT_EQ(GetFocus(), confirm);
        SetDlgItemTextA(window, IDC_PASSWORD_CONFIRM, "abd");
        SetFocus(GetDlgItem(window, IDOK));  // different: 962, both emptied
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(Text(window, IDC_PASSWORD), "");
        Command(window, IDCANCEL);
    });
    Then(Press(IDOK));
    Then(Press(IDOK));
    EXPECT_FALSE(CSharedData().SetNewPassword());
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{kNewPasswordDialog, MissingBox(), MismatchBox()}));
}

TEST_F(PasswordDialogTest, NextMovesFromTheNewPasswordToItsConfirmationThenFinishes)
{
    std::vector<bool> steps;
    Then([&](HWND window) {
        const HWND next = GetDlgItem(window, IDC_PASSWORD_NEXT);
        // DLGC_DEFPUSHBUTTON in the answer marks the button that Enter would press. It is Next at
        // first and OK once Next has moved the focus to the confirmation.
        steps.push_back((SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0);
        SetDlgItemTextA(window, IDC_PASSWORD, "pass");
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_PASSWORD_NEXT, BN_CLICKED), reinterpret_cast<LPARAM>(next));
        steps.push_back(GetFocus() == GetDlgItem(window, IDC_PASSWORD_CONFIRM));
        steps.push_back((SendMessageA(GetDlgItem(window, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0);
        SetDlgItemTextA(window, IDC_PASSWORD_CONFIRM, "pass");
        // With both entries equal, a second Next ends the dialog as OK would, so SetNewPassword
        // returns TRUE.
        Command(window, IDC_PASSWORD_NEXT);
    });
    CSharedData data;
    EXPECT_TRUE(data.SetNewPassword());
    EXPECT_EQ(steps, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(data.PasswordMatches("pass"));
}

} // namespace
} // namespace vl::test

// The keyboard in a dialog: Tab and Shift+Tab over tab stops, arrows inside a group, Enter,
// Esc and mnemonics, and the focus a dialog keeps across activation.
#include "DialogFixture.h"

namespace test {
namespace {

using DialogNavigationTest = DialogTest;

// Presses Tab `steps` times and notes the id of the focused control after each press. The starting
// control is not in the list, and a full circle ends with it.
std::vector<int> TabWalk(HWND dialog, int steps, bool shift)
{
    std::vector<int> ids;
    for (int i = 0; i < steps; ++i) {
        DialogTest::Press(dialog, VK_TAB, shift);
        ids.push_back(GetDlgCtrlID(GetFocus()));
    }
    return ids;
}

TEST_F(DialogNavigationTest, TabVisitsShownEnabledTabStopsAndTheCheckedRadioOfAGroup)
{
    HWND dialog = Open();
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
    // Checking IDC_FAST makes it the one tab stop of the radio group, which is why the walk below
    // meets it and neither IDC_SLOW nor IDC_AUTO.
    CheckRadioButton(dialog, IDC_SLOW, IDC_AUTO, IDC_FAST);
    EXPECT_EQ(TabWalk(dialog, 9, false), (std::vector<int>{IDC_REMEMBER, IDC_THREE, IDC_FAST, IDC_LIST, IDC_COMBO,
                                                            IDC_OWNERDRAW, IDOK, IDCANCEL, IDC_NAME}));
    // The forward walk ended on IDC_NAME, so going back wraps at once to the last tab stop.
    EXPECT_EQ(TabWalk(dialog, 3, true), (std::vector<int>{IDCANCEL, IDOK, IDC_OWNERDRAW}));
    // With no starting control, the previous item is the last tab stop.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, IDCANCEL));
    // A starting window outside the dialog gives null.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDesktopWindow(), FALSE), nullptr);
}

TEST_F(DialogNavigationTest, ArrowsMoveInsideTheGroupAndCheckAutomaticRadioButtons)
{
    HWND dialog = Open();
    CheckRadioButton(dialog, IDC_SLOW, IDC_AUTO, IDC_FAST);
    // The radio buttons stand in the order slow, fast, auto. Down goes from fast to auto and then
    // wraps to slow; Up wraps back to auto, and Left steps to fast. The check follows the focus at
    // each step.
    SetFocus(GetDlgItem(dialog, IDC_FAST));
    Press(dialog, VK_DOWN);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_AUTO));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_AUTO), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FAST), BST_UNCHECKED);
    Press(dialog, VK_DOWN);  // the group ends before the list box's WS_GROUP: it wraps
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_SLOW));
    Press(dialog, VK_UP);
    Press(dialog, VK_LEFT);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FAST));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FAST), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SLOW), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_REMEMBER), BST_UNCHECKED);  // outside the group
    // The first group runs from the label to the group box; the hidden button is skipped.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_THREE), FALSE), GetDlgItem(dialog, IDC_GROUP));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_GROUP), FALSE), GetDlgItem(dialog, IDC_LABEL));
    // Going back from the first control of the group wraps to its last.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_LABEL), TRUE), GetDlgItem(dialog, IDC_GROUP));
}

TEST_F(DialogNavigationTest, EnterPressesTheFocusedOrDefaultButtonAndEscCancels)
{
    HWND dialog = Open();
    // The answer holds the id in its low word and DC_HASDEFID in its high word.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    Press(dialog, VK_RETURN);  // from the edit: the default button
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    Press(dialog, VK_RETURN);  // a focused push button is what Enter presses
    Press(dialog, VK_ESCAPE);
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDOK, IDCANCEL, IDCANCEL}));
    for (const Command& c : commands)
        EXPECT_EQ(c.code, BN_CLICKED);

    commands.clear();
    // The focus has to leave the Cancel button, or Enter would press that and not the new default.
    SetFocus(GetDlgItem(dialog, IDC_NAME));
    EXPECT_TRUE(SendMessageA(dialog, DM_SETDEFID, IDC_OWNERDRAW, 0));
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_OWNERDRAW, DC_HASDEFID));
    // Choosing a new default takes the default style away from the old one, so only one button is
    // drawn as the default.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    Press(dialog, VK_RETURN);
    SendMessageA(dialog, DM_SETDEFID, IDC_DISABLED, 0);
    Press(dialog, VK_RETURN);  // a disabled default button is not pressed
    // Two presses of Enter gave one command: the second met the disabled default and sent nothing.
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDC_OWNERDRAW}));
}

TEST_F(DialogNavigationTest, EnterWithoutADefaultButtonSendsIdOk)
{
    // The class must exist before the dialog that uses it is created, so it is registered first.
    RegisterStatusClass();
    HWND dialog = Open(IDD_STATUS);
    ASSERT_NE(dialog, nullptr);
    // Zero has no DC_HASDEFID flag, so this dialog has no default button, yet Enter still sends a
    // command.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), 0);
    Press(dialog, VK_RETURN);
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDOK}));
}

TEST_F(DialogNavigationTest, MnemonicsClickButtonsAndLabelsFocusTheirControl)
{
    HWND dialog = Open();
    // The focus starts on a control that neither mnemonic leads to, so each move below is the
    // mnemonic's doing.
    SetFocus(GetDlgItem(dialog, IDOK));
    vl::user::InjectChar('r');
    PumpDialog(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_REMEMBER), BST_CHECKED);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_REMEMBER));
    // A label can't hold the focus itself, so its mnemonic passes it to the edit.
    vl::user::InjectChar('N');
    PumpDialog(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
}

TEST_F(DialogNavigationTest, ActivationGivesBackTheControlThatLastHadTheFocus)
{
    HWND first = Open();
    HWND three = GetDlgItem(first, IDC_THREE);
    SetFocus(three);
    // Opening the second dialog takes the activation away while IDC_THREE has the focus, which the
    // first dialog must remember.
    HWND second = Open(IDD_SMALL);
    ASSERT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), GetDlgItem(second, IDC_NAME));
    SetActiveWindow(first);
    EXPECT_EQ(GetFocus(), three);
    // Switching back once more shows that each dialog keeps its own last focus.
    SetActiveWindow(second);
    EXPECT_EQ(GetFocus(), GetDlgItem(second, IDC_NAME));
}

} // namespace
} // namespace test

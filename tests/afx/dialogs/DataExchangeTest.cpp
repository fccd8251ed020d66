// Data exchange in a modal dialog: a member of every kind loaded into its control and saved
// back, notifications held back while UpdateData runs, and refused values reported with the
// focus on their control and its text selected.
#include "AfxDialogFixture.h"

#include "afx/ThreadState.h"

namespace test {
namespace {

// Writes down what BM_SETCHECK was asked to set.
class CCheckWatcher : public CWnd {
public:
    std::vector<WPARAM> m_setChecks;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records the requested value and still passes the message on, so the test sees what the
        // exchange asked for, not the state the button ended up in.
        if (message == BM_SETCHECK)
            m_setChecks.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Holds one member for each kind of exchange, with defaults inside the limits that DoDataExchange
// checks, so an untouched dialog can be closed with OK. Tests change the members before DoModal
// and read them afterwards, when the window is already gone.
class CDataDialog : public CScriptedDialog {
public:
    CDataDialog() : CScriptedDialog(IDD_DATA) {}

    CString m_name = "Ann";
    int m_count = 42;
    UINT m_uint = 7;
    BYTE m_byte = 200;
    // This value needs more than 32 bits, so the test relies on a long of 64 bits.
    long m_long = -5000000000L;
    // Above the largest signed 32-bit number, 2147483647, so a signed conversion on the way would
    // show up as a negative text.
    DWORD m_dword = 4000000000u;
    // 2 is BST_INDETERMINATE, the third state of a check box.
    int m_check = 2;
    int m_radio = 2;
    // Not one of the items added below: an editable combo box can hold free text.
    CString m_comboText = "Zed";
    CString m_dropText = "Beta";
    // Must name the same item as m_dropText, since both members load into one control: "Beta" is
    // item 1.
    int m_dropIndex = 1;
    CString m_listText = "Two";
    int m_listIndex = 1;
    CCheckWatcher m_checkCtrl;
    int m_nNameChanges = 0;

    BOOL OnInitDialog() override
    {
        // The lists are filled before the base class call, because that call loads the members and
        // "Beta" or "Two" can be selected only once the items exist. The base class then runs
        // m_onInit, which therefore sees loaded controls.
        for (const char* item : {"Alpha", "Beta", "Gamma"}) {
            SendDlgItemMessageA(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessageA(m_hWnd, IDC_DROPLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        for (const char* item : {"One", "Two", "Three"})
            SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return CScriptedDialog::OnInitDialog();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Comes first so that the watcher is attached before DDX_Check sends its BM_SETCHECK to
        // the same control.
        DDX_Control(pDX, IDC_CHECK, m_checkCtrl);
        DDX_Text(pDX, IDC_NAME, m_name);
        // Each DDV call directly follows the DDX call of its member, because a refused value puts
        // the focus on the control exchanged last.
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, -100, 100);
        DDX_Text(pDX, IDC_UINT, m_uint);
        DDV_MinMaxUInt(pDX, m_uint, 1, 10);
        DDX_Text(pDX, IDC_BYTE, m_byte);
        DDV_MinMaxByte(pDX, m_byte, 10, 250);
        DDX_Text(pDX, IDC_LONG, m_long);
        DDX_Text(pDX, IDC_DWORD, m_dword);
        DDX_Check(pDX, IDC_CHECK, m_check);
        // Named by the first button of the group; the member is the zero-based position within it,
        // so 2 means IDC_RADIO_C.
        DDX_Radio(pDX, IDC_RADIO_A, m_radio);
        DDX_CBString(pDX, IDC_COMBO, m_comboText);
        DDX_CBString(pDX, IDC_DROPLIST, m_dropText);
        // On loading, this runs after the text exchange on the same control, so the index has the
        // last word on the selection.
        DDX_CBIndex(pDX, IDC_DROPLIST, m_dropIndex);
        DDX_LBString(pDX, IDC_LIST, m_listText);
        DDX_LBIndex(pDX, IDC_LIST, m_listIndex);
    }
    void OnNameChange() { ++m_nNameChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDialog, CScriptedDialog)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

std::string TextOf(HWND hDlg, int nID)
{
    // Zeroed first, so a control that cannot be read gives an empty text; longer texts are cut to
    // 255 characters.
    char text[256] = {};
    GetDlgItemTextA(hDlg, nID, text, sizeof text);
    return text;
}

class DataExchangeTest : public AfxDialogTest {};

TEST_F(DataExchangeTest, EveryKindLoadsIntoItsControlAndSavesBackOnOk)
{
    CDataDialog dlg;
    struct Shown { int nID; const char* text; };
    std::vector<std::string> mismatches;
    // The results start with values the checks below reject, so the test cannot pass if m_onInit
    // never runs.
    BOOL bOtherRadioChecked = TRUE;
    LRESULT nLimit = 0;
    int nChangesAfterLoad = -1;
    // Runs at the end of OnInitDialog, so it sees what loading did before an edit is made.
    dlg.m_onInit = [&](CScriptedDialog& d) {
        HWND h = d.m_hWnd;
        const Shown shown[] = {{IDC_NAME, "Ann"}, {IDC_COUNT, "42"}, {IDC_UINT, "7"}, {IDC_BYTE, "200"},
                               {IDC_LONG, "-5000000000"}, {IDC_DWORD, "4000000000"}, {IDC_COMBO, "Zed"}};
        for (const Shown& s : shown)
            if (TextOf(h, s.nID) != s.text)
                mismatches.push_back(std::to_string(s.nID) + ": " + TextOf(h, s.nID));
        if (IsDlgButtonChecked(h, IDC_RADIO_C) != BST_CHECKED || IsDlgButtonChecked(h, IDC_RADIO_A))
            mismatches.push_back("radio");
        if (SendDlgItemMessageA(h, IDC_DROPLIST, CB_GETCURSEL, 0, 0) != 1 || SendDlgItemMessageA(h, IDC_LIST, LB_GETCURSEL, 0, 0) != 1)
            mismatches.push_back("selection");
        bOtherRadioChecked = IsDlgButtonChecked(h, IDC_OTHER_RADIO);
        nLimit = SendDlgItemMessageA(h, IDC_NAME, EM_GETLIMITTEXT, 0, 0);
        // Taken here to separate the load from the later edits: setting the name's text while
        // loading must not have called OnNameChange.
        nChangesAfterLoad = static_cast<CDataDialog&>(d).m_nNameChanges;

        // The edits wait for the modal loop, by which time OnInitDialog has returned.
        d.PostStep([](CScriptedDialog& running) {
            HWND hr = running.m_hWnd;
            // The user's edits reach the dialog as notifications again.
            SetDlgItemTextA(hr, IDC_NAME, "Bob");
            // Spaces around a number and a leading plus sign are accepted: " -17 " is saved as -17
            // and "+3" as 3.
            SetDlgItemTextA(hr, IDC_COUNT, " -17 ");
            SetDlgItemTextA(hr, IDC_UINT, "+3");
            // 10 is the lower limit itself, which shows that the range includes its ends.
            SetDlgItemTextA(hr, IDC_BYTE, "10");
            SetDlgItemTextA(hr, IDC_LONG, "123");
            SetDlgItemTextA(hr, IDC_DWORD, "0");
            CheckDlgButton(hr, IDC_CHECK, BST_UNCHECKED);
            CheckRadioButton(hr, IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_A);
            CheckDlgButton(hr, IDC_OTHER_RADIO, BST_CHECKED);
            SetDlgItemTextA(hr, IDC_COMBO, "Free text");
            SendDlgItemMessageA(hr, IDC_DROPLIST, CB_SETCURSEL, 2, 0);
            SendDlgItemMessageA(hr, IDC_LIST, LB_SETCURSEL, 0, 0);
            // Posted like a click on OK, which saves the controls into the members before the
            // dialog ends.
            running.PostCommand(IDOK);
        });
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_FALSE(bOtherRadioChecked);  // the next group is not the radio member's
    EXPECT_EQ(nLimit, 8);
    ASSERT_FALSE(dlg.m_checkCtrl.m_setChecks.empty());
    // The first recorded request carries the member's 2, so the watcher was in place before the
    // load reached the check box.
    EXPECT_EQ(dlg.m_checkCtrl.m_setChecks.front(), 2u);
    EXPECT_EQ(nChangesAfterLoad, 0);
    // Only setting "Bob" counts; neither the load nor the save adds a change.
    EXPECT_EQ(dlg.m_nNameChanges, 1);

    EXPECT_STREQ(dlg.m_name, "Bob");
    EXPECT_EQ(dlg.m_count, -17);
    EXPECT_EQ(dlg.m_uint, 3u);
    EXPECT_EQ(dlg.m_byte, 10);
    EXPECT_EQ(dlg.m_long, 123);
    EXPECT_EQ(dlg.m_dword, 0u);
    EXPECT_EQ(dlg.m_check, 0);
    EXPECT_EQ(dlg.m_radio, 0);
    EXPECT_STREQ(dlg.m_comboText, "Free text");
    // Item 2 was selected, and both members of this list follow it: "Gamma" by text and 2 by
    // index.
    EXPECT_STREQ(dlg.m_dropText, "Gamma");
    EXPECT_EQ(dlg.m_dropIndex, 2);
    EXPECT_STREQ(dlg.m_listText, "One");
    EXPECT_EQ(dlg.m_listIndex, 0);
    EXPECT_EQ(dlg.m_checkCtrl.m_hWnd, nullptr);  // gone with its window
}

TEST_F(DataExchangeTest, NothingCheckedOrSelectedSavesMinusOneAndEmptyTexts)
{
    CDataDialog dlg;
    // -1 stands for no choice in the radio group and in both lists. The remaining members keep
    // their defaults, which pass their limits, so OK is not refused.
    dlg.m_radio = -1;
    dlg.m_dropIndex = -1;
    dlg.m_listIndex = -1;
    // Matches no item, so loading selects nothing and saving gives back an empty text, not this
    // one.
    dlg.m_dropText = "Nothing like it";
    dlg.m_listText = "Nothing like it";
    BOOL bAnyChecked = TRUE;
    dlg.m_onInit = [&](CScriptedDialog& d) {
        bAnyChecked = IsDlgButtonChecked(d.m_hWnd, IDC_RADIO_A) || IsDlgButtonChecked(d.m_hWnd, IDC_RADIO_B) ||
                      IsDlgButtonChecked(d.m_hWnd, IDC_RADIO_C);
        d.PostCommand(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(bAnyChecked);
    EXPECT_EQ(dlg.m_radio, -1);
    EXPECT_EQ(dlg.m_dropIndex, -1);
    EXPECT_EQ(dlg.m_listIndex, -1);
    EXPECT_STREQ(dlg.m_dropText, "");
    EXPECT_STREQ(dlg.m_listText, "");
}

TEST_F(DataExchangeTest, ARefusedValueIsReportedFocusedAndSelectedAndTheDialogStaysOpen)
{
    struct Case { int nID; const char* text; const char* message; };
    // Parsing comes before the range check, so one control can give two messages: 256 does not fit
    // a byte and is refused with the type's own range 0 to 255, while 5 fits and fails the
    // narrower 10 to 250. 99999999999 overflows an int, and 4294967296 is one more than a DWORD
    // holds.
    const Case cases[] = {
        {IDC_COUNT, "12x", "Please enter a whole number."},
        {IDC_COUNT, "", "Please enter a whole number."},
        {IDC_COUNT, "99999999999", "Please enter a whole number."},
        {IDC_COUNT, "101", "Please enter a whole number from -100 to 100."},
        {IDC_UINT, "-3", "Please enter a positive whole number."},
        {IDC_UINT, "11", "Please enter a whole number from 1 to 10."},
        {IDC_BYTE, "256", "Please enter a whole number from 0 to 255."},
        {IDC_BYTE, "5", "Please enter a whole number from 10 to 250."},
        {IDC_LONG, "1.5", "Please enter a whole number."},
        {IDC_DWORD, "4294967296", "Please enter a positive whole number."},
        {IDC_NAME, "Too long a name", "Please enter no more than 8 characters."},
    };
    HWND hTop = MakeWindow("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 200);
    // Stands in for the application object, so that the dialog run finds a main window.
    CWinThread app;
    app.m_pMainWnd = CWnd::FromHandle(hTop);
    AfxGetThreadState()->m_pCurrentWinThread = &app;
    for (const Case& c : cases) {
        // The recorded boxes are shared by the whole program, so each case starts from an empty
        // list to count its own.
        ShownBoxes().clear();
        CDataDialog dlg;
        BOOL bSaved = TRUE, bOpen = FALSE;
        HWND hFocus = nullptr, hControl = nullptr, hDialog = nullptr;
        DWORD dwSel = 0;
        dlg.m_onInit = [&](CScriptedDialog& d) {
            // Capturing locals by reference works because the step runs inside DoModal, while they
            // still exist.
            d.PostStep([&](CScriptedDialog& running) {
                hDialog = running.m_hWnd;
                hControl = ::GetDlgItem(hDialog, c.nID);
                // DDV_MaxChars limits typing; a program may still set a longer text.
                SendMessageA(hControl, EM_LIMITTEXT, 0, 0);
                SetWindowTextA(hControl, c.text);
                // The other controls still hold their valid loaded values, so only the text just
                // set can be refused.
                bSaved = running.UpdateData(TRUE);
                hFocus = GetFocus();
                // EM_GETSEL packs the start into the low word and the end into the high word. A
                // full selection of "12x" is therefore MAKELONG(0, 3), and the empty text gives 0.
                dwSel = static_cast<DWORD>(SendMessageA(hControl, EM_GETSEL, 0, 0));
                bOpen = running.IsWindowVisible();
                // Ends the run directly, without saving again, so the refused value is not
                // reported twice.
                running.EndDialog(IDCANCEL);
            });
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_FALSE(bSaved) << c.text;
        EXPECT_TRUE(bOpen) << c.text;
        ASSERT_EQ(ShownBoxes().size(), 1u) << c.text;
        EXPECT_EQ(ShownBoxes()[0].text, c.message);
        // The message box belongs to the dialog itself, not to the main window.
        EXPECT_EQ(ShownBoxes()[0].hOwner, hDialog) << c.text;
        EXPECT_EQ(hFocus, hControl) << c.text;
        EXPECT_EQ(dwSel, static_cast<DWORD>(MAKELONG(0, strlen(c.text)))) << c.text;
    }
    // The thread state holds only the address of a local object, so it is cleared before app goes
    // out of scope.
    AfxGetThreadState()->m_pCurrentWinThread = nullptr;
}

TEST_F(DataExchangeTest, TheProgramsOwnWordingOfAFrameworkMessageComesFirst)
{
    CString text;
    ASSERT_TRUE(text.LoadString(AFX_IDP_PARSE_INT));
    EXPECT_STREQ(text, "Please enter a whole number.");
    // From here on this module is searched before the framework's own texts; the fixture's
    // TearDown sets the handle back.
    AfxSetResourceHandle(GetModuleHandleA("AFXDLGRS.DLL"));
    ASSERT_TRUE(text.LoadString(AFX_IDP_PARSE_INT));
    EXPECT_STREQ(text, "Type digits only.");
    // This message still comes in the framework's wording, with "1" and "9" put into its two
    // places.
    AfxFormatString2(text, AFX_IDP_PARSE_INT_RANGE, "1", "9");
    EXPECT_STREQ(text, "Please enter a whole number from 1 to 9.");
}

} // namespace
} // namespace test

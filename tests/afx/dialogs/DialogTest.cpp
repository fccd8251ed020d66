// Dialogs: the modal run and its owner rule, templates found through the resource handle,
// the standard buttons, keyboard messages offered to PreTranslateMessage inside the run,
// modeless dialogs with their navigation, and a failing command handler.
#include "AfxDialogFixture.h"

#include "afx/ThreadState.h"

namespace test {
namespace {

class DialogRunTest : public AfxDialogTest {};

// Stands in for the application while a test needs a main window.
class MainWindowScope {
public:
    // Publishes the address of its own thread object, so the scope must last as long as the
    // dialogs that look for a main window. The destructor sets null and does not restore an
    // earlier value, so scopes must not be nested.
    explicit MainWindowScope(CWnd* pMainWnd)
    {
        m_thread.m_pMainWnd = pMainWnd;
        AfxGetThreadState()->m_pCurrentWinThread = &m_thread;
    }
    ~MainWindowScope() { AfxGetThreadState()->m_pCurrentWinThread = nullptr; }

private:
    CWinThread m_thread;
};

TEST_F(DialogRunTest, OwnerIsTheLastActivePopupOfTheParentsTopLevelWindowWhichIsDisabledMeanwhile)
{
    HWND hTop = MakeWindow("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 200);
    HWND hChild = MakeWindow("Child", WS_CHILD | WS_VISIBLE, hTop, 10, 10, 50, 20);
    // Owned by hTop, not its child, which makes it a candidate for the last active popup.
    HWND hPopup = CreateWindowExA(0, "Recorder", "Popup", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, hTop, nullptr, nullptr, nullptr);
    // Activation is what makes hPopup the last active popup of hTop; without it the expected owner
    // would be hTop.
    SetActiveWindow(hPopup);

    struct Case { const char* name; HWND hParent; HWND hOwner; };
    CWnd main;
    main.Attach(hTop);
    MainWindowScope app(&main);
    // Both cases lead to hPopup: the child goes up to its top-level window hTop, and a missing
    // parent falls back to the main window, which is hTop as well.
    for (const Case& c : {Case{"a child", hChild, hPopup}, Case{"no parent", nullptr, hPopup}}) {
        HWND hOwnerSeen = nullptr;
        BOOL bTopEnabled = TRUE, bPopupEnabled = TRUE;
        CScriptedDialog dlg(IDD_PROGRAM, CWnd::FromHandle(c.hParent));
        dlg.m_onInit = [&](CScriptedDialog& d) {
            // The windows are inspected from inside the modal loop, because both are enabled again
            // once DoModal returns.
            d.PostStep([&](CScriptedDialog& running) {
                hOwnerSeen = GetWindow(running.m_hWnd, GW_OWNER);
                bTopEnabled = IsWindowEnabled(hTop);
                bPopupEnabled = IsWindowEnabled(hPopup);
                running.PostCommand(IDCANCEL);
            });
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(hOwnerSeen, c.hOwner) << c.name;
        EXPECT_FALSE(bTopEnabled) << c.name;
        EXPECT_FALSE(bPopupEnabled) << c.name;
        // The end of the run must enable both windows again, or the program would no longer accept
        // input.
        EXPECT_TRUE(IsWindowEnabled(hTop)) << c.name;
        EXPECT_TRUE(IsWindowEnabled(hPopup)) << c.name;
        EXPECT_EQ(dlg.m_hWnd, nullptr) << c.name;
    }
    // Lets go of the handle before main goes out of scope, as the window was made by the fixture
    // and not by this object.
    main.Detach();
}

TEST_F(DialogRunTest, TemplatesComeFromTheResourceHandleThenTheProgramByIdOrName)
{
    // GetModuleHandleA only finds a module that is already loaded, hence the check before the
    // handle is used.
    HMODULE hResources = GetModuleHandleA("AFXDLGRS.DLL");
    ASSERT_NE(hResources, nullptr);
    struct Case { LPCSTR lpszTemplate; HINSTANCE hResourceHandle; const char* caption; };
    // A null caption means that no template is found. IDD_BOTH exists in both modules, so its
    // caption tells which one was searched first; IDD_PROGRAM with the resource module set shows
    // the fallback to the program.
    const Case cases[] = {
        {MAKEINTRESOURCE(IDD_BOTH), nullptr, "From program"},
        {MAKEINTRESOURCE(IDD_BOTH), hResources, "From resources"},
        {MAKEINTRESOURCE(IDD_PROGRAM), hResources, "Program only"},
        {MAKEINTRESOURCE(IDD_RESOURCES), hResources, "Resources only"},
        {"named", nullptr, "By name"},
        {MAKEINTRESOURCE(IDD_RESOURCES), nullptr, nullptr},
        {"missing", hResources, nullptr},
    };
    for (const Case& c : cases) {
        AfxSetResourceHandle(c.hResourceHandle);
        std::string caption;
        CScriptedDialog dlg(c.lpszTemplate);
        dlg.m_onInit = [&](CScriptedDialog& d) {
            CString text;
            d.GetWindowText(text);
            caption = static_cast<LPCSTR>(text);
            // Ending the run during initialization avoids the need for input; 7 is none of the
            // standard button results, so it can only come from here.
            d.EndDialog(7);
        };
        const int nResult = dlg.DoModal();
        // Without a template DoModal gives -1 and m_onInit never runs, so the caption stays empty.
        EXPECT_EQ(nResult, c.caption ? 7 : -1) << (c.caption ? c.caption : "none");
        EXPECT_EQ(caption, c.caption ? c.caption : "");

        CDialog modeless;
        // Modeless creation must find or miss the same templates as the modal run above.
        EXPECT_EQ(modeless.Create(c.lpszTemplate) != FALSE, c.caption != nullptr);
        modeless.DestroyWindow();
    }
}

class CKeyWatcher : public CScriptedDialog {
public:
    using CScriptedDialog::CScriptedDialog;
    std::vector<std::pair<HWND, WPARAM>> m_keys;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Recorded before the base class call, which may consume the key. WM_KEYUP is left out, so
        // each PostKey adds one entry.
        if (pMsg->message == WM_KEYDOWN)
            m_keys.emplace_back(pMsg->hwnd, pMsg->wParam);
        return CScriptedDialog::PreTranslateMessage(pMsg);
    }
};

TEST_F(DialogRunTest, TheRunOffersKeysToPreTranslateMessageAndEnterOrEscapeEndIt)
{
    struct Case { UINT vk; int nResult; };
    for (const Case& c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
        CKeyWatcher dlg(IDD_BOTH);
        HWND hName = nullptr;
        dlg.m_onInit = [&](CScriptedDialog& d) {
            hName = ::GetDlgItem(d.m_hWnd, IDC_NAME);
            // An ordinary key comes first, to show that it is offered too and does not end the
            // run.
            d.PostKey(IDC_NAME, 'X');
            d.PostKey(IDC_NAME, c.vk);
        };
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        // Exactly two key presses; this also guards the indexing below.
        ASSERT_EQ(dlg.m_keys.size(), 2u);
        EXPECT_EQ(dlg.m_keys[0], std::make_pair(hName, WPARAM{'X'}));
        EXPECT_EQ(dlg.m_keys[1].second, WPARAM{c.vk});
    }
}

class CThrowingDialog : public CScriptedDialog {
public:
    using CScriptedDialog::CScriptedDialog;
    BOOL m_bOpenAfterThrow = FALSE;

protected:
    // Framework exceptions are thrown as pointers, and whoever catches one has to delete it.
    void OnThrow() { throw new CNotSupportedException; }
    void OnCheckAfterThrow()
    {
        // Reached only if the modal loop is still delivering messages after the exception.
        m_bOpenAfterThrow = IsWindowVisible();
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingDialog, CScriptedDialog)
    ON_COMMAND(IDC_THROW, OnThrow)
    ON_COMMAND(IDC_COUNT, OnCheckAfterThrow)
END_MESSAGE_MAP()

TEST_F(DialogRunTest, AnExceptionInACommandHandlerIsReportedAndTheDialogStaysOpen)
{
    CThrowingDialog dlg(IDD_BOTH);
    dlg.m_onInit = [](CScriptedDialog& d) {
        // Both commands are queued at once and arrive in order: the first throws, and the second
        // can end the dialog with IDOK only if the run goes on.
        d.PostCommand(IDC_THROW);
        d.PostCommand(IDC_COUNT);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bOpenAfterThrow);
    EXPECT_EQ(ShownBoxes().size(), 1u);
}

TEST_F(DialogRunTest, ModelessDialogNavigatesItsControlsAndMovesTheDefaultButton)
{
    HWND hTop = MakeWindow("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 200);
    CWnd main;
    main.Attach(hTop);
    MainWindowScope app(&main);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_BOTH));
    // No parent was given, so the main window published by app becomes the owner.
    EXPECT_EQ(GetWindow(dlg.m_hWnd, GW_OWNER), hTop);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    dlg.ShowWindow(SW_SHOW);

    CWnd* pName = dlg.GetDlgItem(IDC_NAME);
    CWnd* pCount = dlg.GetDlgItem(IDC_COUNT);
    // The tab order here is name, throw button, count. Two steps back from count reach name, and
    // one step forward returns to the throw button.
    dlg.GotoDlgCtrl(pCount);
    EXPECT_EQ(GetFocus(), pCount->m_hWnd);
    dlg.PrevDlgCtrl();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_THROW)->m_hWnd);
    dlg.PrevDlgCtrl();
    EXPECT_EQ(GetFocus(), pName->m_hWnd);
    dlg.NextDlgCtrl();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_THROW)->m_hWnd);

    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDOK);
    dlg.SetDefID(IDCANCEL);
    // The result has the button's id in the low word and DC_HASDEFID in the high word, which is
    // why the check above takes only the low word.
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)));
    // The style must move along with the id, as it draws the button as the default one.
    EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->GetStyle() & BS_DEFPUSHBUTTON);

    // In the main loop the dialog's keys reach IsDialogMessage through PreTranslateMessage.
    MSG msg{pName->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    dlg.GotoDlgCtrl(pName);
    // The message was built by hand and is not in the queue, so only this call can move the focus
    // from name to the next control.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(hTop, &msg));
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_THROW)->m_hWnd);

    dlg.DestroyWindow();
    // Destroying the window clears the handle while the dialog object lives on.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    main.Detach();
}

} // namespace
} // namespace test

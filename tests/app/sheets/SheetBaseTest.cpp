// The sheet and page bases: Apply Now of the program's sheets, help on a page, and pages
// in shell mode inside the common controls' sheet, which the shell-hosting code has taken
// over to answer "WM_WRITECHANGES".
#include "SheetIds.h"

#include "BasePropertyPage.h"
#include "BasePropertySheet.h"

#include "afx/support/SheetDriver.h"
#include "comctl/comctl.h"
#include "user/WinHelpSeams.h"
#include "user/support/WindowTest.h"
#include "vlcomm32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace test {
namespace {

using vl::automation::WindowTarget;

// A page that logs what the sheet asks of it and answers as told. The two flags are atomic because
// the driver's callback changes them while the sheet is running.
class CTestPage : public CBasePropertyPage {
public:
    CTestPage(UINT nID, std::string name, std::atomic<bool>* pDeleted = nullptr)
        : CBasePropertyPage(nID), m_name(std::move(name)), m_pDeleted(pDeleted)
    {
    }
    // Reports the end of the object through a flag that the test owns, which must therefore
    // outlive the page.
    ~CTestPage() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    BOOL OnSetActive() override { return m_bAcceptSetActive; }
    BOOL OnKillActive() override
    {
        // Logged before the answer, so a refused deactivation can be seen as well.
        Log("killactive " + m_name);
        return m_bAcceptKill;
    }
    void OnOK() override { Log("ok " + m_name); }
    void OnCancel() override { Log("cancel " + m_name); }
    // Sets the selected control directly, which is what the ID_HELP_ON_CONTROL command looks for.
    void SelectName() { m_hSelectedControl = ::GetDlgItem(m_hWnd, IDC_TEST_NAME); }

    std::atomic<bool> m_bAcceptSetActive{true}, m_bAcceptKill{true};

private:
    std::string m_name;
    std::atomic<bool>* m_pDeleted;
};

class SheetBaseTest : public WindowTest {
protected:
    void TearDown() override
    {
        // The driver has to be done with the sheet before the base fixture takes the window
        // support down.
        m_driver.Finish();
        WindowTest::TearDown();
    }
    static void Click(WindowTarget& t, HWND window)
    {
        EXPECT_TRUE(t.Click(window, {}).Ok());
        // Waits until the click has been dealt with, so the log can be read straight afterwards.
        t.WaitIdle();
    }
    static LRESULT Notify(HWND page, UINT code)
    {
        // Builds the notification as the sheet would send it, with the page's parent as the
        // sender. The page's answer comes back as the result of SendMessageA.
        NMHDR header{GetParent(page), 0, code};
        return SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    }

    SheetDriver m_driver;
};

TEST_F(SheetBaseTest, ApplyNowStoresOnlyTheCurrentPageAndARefusalKeepsEveryModifiedState)
{
    CTestPage first(IDD_TEST_PROTECT, "0"), second(IDD_TEST_OTHER, "1");
    CBasePropertySheet sheet("Item");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // This page is never shown, so its modified state has to be kept without a window and cleared
    // by the sheet.
    second.SetModified(TRUE);  // a page without a window yet
    int appliedAfterRefusal = -1, appliedAfterApply = -1;
    bool modifiedAfterRefusal = false, modifiedAfterApply = true, applyEnabled = true;
    m_driver.Drive("Item", [&](WindowTarget& t, HWND hSheet) {
        first.SetModified(TRUE);
        // A refusal from the current page stops Apply Now at once: "killactive 0" is logged
        // without "ok 0", m_applied stays 0 and both pages stay modified.
        first.m_bAcceptKill = false;
        SendMessageA(hSheet, WM_COMMAND, ID_APPLY_NOW, 0);
        appliedAfterRefusal = sheet.m_applied;
        modifiedAfterRefusal = first.IsModified() && second.IsModified();
        EXPECT_EQ(TakeLog(), (Lines{"killactive 0"}));

        first.m_bAcceptKill = true;
        SendMessageA(hSheet, WM_COMMAND, ID_APPLY_NOW, 0);
        appliedAfterApply = sheet.m_applied;
        modifiedAfterApply = first.IsModified() || second.IsModified();
        applyEnabled = IsWindowEnabled(GetDlgItem(hSheet, ID_APPLY_NOW));
        // Page "1" is missing from the log although it was modified: Apply Now stores the page in
        // view alone, yet clears the modified state of both.
        EXPECT_EQ(TakeLog(), (Lines{"killactive 0", "ok 0"}));
        // Cancel ends DoModal; without it the test would wait for ever.
        Click(t, GetDlgItem(hSheet, IDCANCEL));
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The callback writes the locals checked below, so they are read only after the driver has
    // finished.
    m_driver.Finish();
    EXPECT_EQ(appliedAfterRefusal, 0);
    EXPECT_TRUE(modifiedAfterRefusal);
    EXPECT_EQ(appliedAfterApply, 1);
    EXPECT_FALSE(modifiedAfterApply);
    EXPECT_FALSE(applyEnabled);
}

std::mutex g_boxLock;
Lines g_boxes;

// Takes the place of the message box: it keeps the text and answers OK without opening a window.
// The lock is needed because the driver's callback reads the list too.
int RecordBox(HWND, LPCSTR text, LPCSTR, UINT)
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    g_boxes.emplace_back(text);
    return IDOK;
}

TEST_F(SheetBaseTest, AControlsContextMenuAsksForThePagesHelpAndHelpOnControlNeedsASelectedControl)
{
    CTestPage page(IDD_TEST_PROTECT, "0");
    CBasePropertySheet sheet("Help");
    sheet.AddPage(&page);
    // The list of help calls and the box handler are global, so the list is emptied before the
    // sheet runs and the handler is removed after it.
    vl::user::ClearWinHelpCalls();
    AfxSetMessageBoxHandler(&RecordBox);
    HWND edit = nullptr;
    Lines boxesBeforeSelection;
    m_driver.Drive("Help", [&](WindowTarget& t, HWND hSheet) {
        edit = GetDlgItem(page.m_hWnd, IDC_TEST_NAME);
        SendMessageA(page.m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(10, 10));
        // With no control selected the command does nothing. The boxes are copied now, before
        // SelectName, to tell this call from the one that follows.
        SendMessageA(page.m_hWnd, WM_COMMAND, ID_HELP_ON_CONTROL, 0);
        {
            std::lock_guard<std::mutex> guard(g_boxLock);
            boxesBeforeSelection = g_boxes;
        }
        page.SelectName();
        SendMessageA(page.m_hWnd, WM_COMMAND, ID_HELP_ON_CONTROL, 0);
        Click(t, GetDlgItem(hSheet, IDCANCEL));
    });
    sheet.DoModal();
    m_driver.Finish();
    AfxSetMessageBoxHandler(nullptr);
    const std::vector<vl::user::WinHelpCall> calls = vl::user::WinHelpCalls();
    // Only the context menu reaches WinHelp; the two commands add no call of their own.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, edit);
    EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_CONTEXTMENU));
    EXPECT_EQ(calls[0].data, reinterpret_cast<ULONG_PTR>(WhatsThisHelpIds(IDD_TEST_PROTECT)));
    EXPECT_TRUE(boxesBeforeSelection.empty());
    EXPECT_EQ(g_boxes, (Lines{"To be done: Display help on the selected control!"}));
}

// The shell's side: the page description carries the page object, whose window the
// hosting code takes over and switches into shell mode; the sheet is taken over too, to
// answer "WM_WRITECHANGES" and to see what the pages report.
struct HostedPage {
    // Must stay the first member: the common controls see only a PROPSHEETPAGEA, and its address
    // is also that of the whole structure.
    PROPSHEETPAGEA psp;
    CBasePropertyPage* pPage;
};

INT_PTR CALLBACK ShellPageProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // For a property page, lParam points to the page description; the extra bytes counted in
    // dwSize come with it, so the page pointer can be read back here.
    CBasePropertyPage* pPage = reinterpret_cast<HostedPage*>(lParam)->pPage;
    // The page object has to own the window before it enters shell mode and runs OnInitDialog,
    // both of which belong to a page that has one.
    if (!pPage->SubclassWindow(hWnd))
        return FALSE;
    pPage->EnterShellMode();
    return pPage->OnInitDialog();
}

std::atomic<LRESULT> g_writeAnswer{0};
WNDPROC g_sheetProc = nullptr;  // set on the sheet's thread before the sheet runs

LRESULT CALLBACK TakenOverSheet(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message id of 0 is WM_NULL, so without the first test a failed registration would make
    // every WM_NULL look like a write request.
    if (message != 0 && message == CBasePropertyPage::WriteChangesMessage()) {
        Log("write changes");
        return g_writeAnswer.load();
    }
    // Logged and then passed on, so the sheet still switches its Apply button. wParam holds the
    // page window, which has to be a child of this sheet to be logged as "page".
    if (message == PSM_CHANGED || message == PSM_UNCHANGED)
        Log(std::string(message == PSM_CHANGED ? "changed " : "unchanged ") +
            (GetParent(reinterpret_cast<HWND>(wParam)) == hWnd ? "page" : "other"));
    return CallWindowProcA(g_sheetProc, hWnd, message, wParam, lParam);
}

int CALLBACK TakeOverSheet(HWND hWnd, UINT message, LPARAM)
{
    // At this point the sheet's window exists, so its procedure can be replaced; the old one is
    // kept because TakenOverSheet hands it the remaining messages.
    if (message == PSCB_INITIALIZED)
        g_sheetProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TakenOverSheet)));
    return 0;
}

class ShellModeTest : public SheetBaseTest {
protected:
    // Runs a shell sheet over one new page; the page object is the sheet's from then on.
    INT_PTR RunShellSheet(CTestPage* pPage)
    {
        HostedPage hosted{};
        // The size covers the whole structure, not just psp, so that pPage is carried along to
        // ShellPageProc.
        hosted.psp.dwSize = sizeof hosted;
        hosted.psp.hInstance = AfxGetResourceHandle();
        hosted.psp.pszTemplate = pPage->m_lpszTemplateName;
        hosted.psp.pfnDlgProc = ShellPageProc;
        hosted.pPage = pPage;
        HPROPSHEETPAGE handle = CreatePropertySheetPageA(&hosted.psp);
        PROPSHEETHEADERA header{};
        header.dwSize = sizeof header;
        // Without PSH_PROPSHEETPAGE the header takes page handles, so phpage is given the handle
        // made above.
        header.dwFlags = PSH_USECALLBACK;
        header.pszCaption = "Shell";
        header.nPages = 1;
        header.phpage = &handle;
        header.pfnCallback = TakeOverSheet;
        return PropertySheetA(&header);
    }
};

TEST_F(ShellModeTest, APageAnswersTheSheetsNotificationsAndReportsItsChangedState)
{
    std::atomic<bool> deleted{false};
    // Never deleted by the test: the object goes when its window does, which the flag confirms at
    // the end.
    auto* page = new CTestPage(IDD_TEST_PROTECT, "0", &deleted);
    struct Case {
        const char* name;
        UINT code;
        bool acceptSetActive, acceptKill;
        LRESULT writeAnswer;
        LRESULT result;
        Lines log;
    };
    // Apply asks the page to let go, stores it and then asks the owner to write, stopping at the
    // first refusal. So "apply refused" never reaches the write although the owner would answer 1,
    // and "apply not written" has run all three steps and still keeps the sheet open.
    const Case cases[] = {
        {"set active", PSN_SETACTIVE, true, true, 0, 0, {}},
        {"set active refused", PSN_SETACTIVE, false, true, 0, -1, {}},
        {"kill active", PSN_KILLACTIVE, true, true, 0, FALSE, {"killactive 0"}},
        {"kill active refused", PSN_KILLACTIVE, true, false, 0, TRUE, {"killactive 0"}},
        {"apply refused", PSN_APPLY, true, false, 1, PSNRET_INVALID_NOCHANGEPAGE, {"killactive 0"}},
        {"apply not written", PSN_APPLY, true, true, 0, PSNRET_INVALID_NOCHANGEPAGE,
         {"killactive 0", "ok 0", "write changes"}},
        {"apply written", PSN_APPLY, true, true, 1, PSNRET_NOERROR, {"killactive 0", "ok 0", "write changes"}},
        {"query cancel", PSN_QUERYCANCEL, true, true, 0, FALSE, {"cancel 0"}},
    };
    bool applyAfterChanged = false, applyAfterUnchanged = true, shellMode = false;
    m_driver.Drive("Shell", [&](WindowTarget& t, HWND hSheet) {
        const HWND hPage = PropSheet_GetCurrentPageHwnd(hSheet);
        shellMode = page->IsShellMode();
        // Throws away what opening the sheet logged, so each case starts from an empty log.
        TakeLog();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            page->m_bAcceptSetActive = c.acceptSetActive;
            page->m_bAcceptKill = c.acceptKill;
            g_writeAnswer = c.writeAnswer;
            EXPECT_EQ(Notify(hPage, c.code), c.result);
            EXPECT_EQ(TakeLog(), c.log);
        }
        page->m_bAcceptKill = true;
        page->SetModified(TRUE);
        // Read directly after SetModified, so the report must have reached the sheet before that
        // call returns.
        applyAfterChanged = IsWindowEnabled(GetDlgItem(hSheet, IDC_PROPSHEET_APPLY));
        page->SetModified(FALSE);
        applyAfterUnchanged = IsWindowEnabled(GetDlgItem(hSheet, IDC_PROPSHEET_APPLY));
        EXPECT_EQ(TakeLog(), (Lines{"changed page", "unchanged page"}));
        Click(t, GetDlgItem(hSheet, IDCANCEL));
    });
    // PropertySheetA returns 0 for Cancel and a positive value for OK.
    EXPECT_EQ(RunShellSheet(page), 0);
    m_driver.Finish();
    EXPECT_TRUE(shellMode);
    EXPECT_TRUE(applyAfterChanged);
    EXPECT_FALSE(applyAfterUnchanged);
    EXPECT_TRUE(deleted);  // the page object ended with its window
}

TEST_F(ShellModeTest, OkStaysOnThePageUntilTheOwnerWritesTheItem)
{
    std::atomic<bool> deleted{false};
    auto* page = new CTestPage(IDD_TEST_PROTECT, "0", &deleted);
    bool openAfterRefusedWrite = false;
    m_driver.Drive("Shell", [&](WindowTarget& t, HWND hSheet) {
        TakeLog();
        g_writeAnswer = 0;
        Click(t, GetDlgItem(hSheet, IDOK));
        openAfterRefusedWrite = IsWindowVisible(hSheet) && !deleted;
        // OK asks twice: once when the sheet deactivates the page, and again when the page handles
        // PSN_APPLY. The write answered with 0 then leaves sheet and page as they were.
        EXPECT_EQ(TakeLog(), (Lines{"killactive 0", "killactive 0", "ok 0", "write changes"}));
        g_writeAnswer = 1;
        Click(t, GetDlgItem(hSheet, IDOK));
    });
    EXPECT_EQ(RunShellSheet(page), 1);
    m_driver.Finish();
    EXPECT_TRUE(openAfterRefusedWrite);
    EXPECT_TRUE(deleted);
    // Checked after the sheet has closed: the second OK runs the same four steps, and only the
    // owner's answer of 1 makes the difference.
    EXPECT_EQ(TakeLog(), (Lines{"killactive 0", "killactive 0", "ok 0", "write changes"}));
}

} // namespace
} // namespace test

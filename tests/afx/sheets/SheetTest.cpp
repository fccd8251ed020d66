// The framework's property sheet with three pages: activation, kill-active refusal, OK,
// Cancel and Apply Now, a derived sheet's own handlers, a sheet with no page, and the same
// page class hosted in the common controls' sheet.
#include "SheetIds.h"

#include "afx/afxwin.h"
#include "afx/support/SheetDriver.h"
#include "automation/WindowTarget.h"
#include "comctl/comctl.h"
#include "user/support/WindowTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

using vl::automation::WindowTarget;

// Writes a line with its number whenever the sheet calls on it, so that a test can compare the
// order of calls across several pages.
class CLogPage : public CPropertyPage {
public:
    CLogPage(UINT nID, int nNumber) : CPropertyPage(nID), m_nNumber(nNumber) {}

    BOOL OnInitDialog() override
    {
        Log("init " + Name());
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        Log("setactive " + Name());
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Log("killactive " + Name());
        // The line is logged before the answer, so a refused attempt shows up too. While refusing,
        // the base class isn't asked at all.
        return !m_bRefuseKill && CPropertyPage::OnKillActive();
    }
    void OnOK() override { Log("ok " + Name()); }
    void OnCancel() override { Log("cancel " + Name()); }

    // Any edit of the name marks the page as modified, and that enables the Apply button.
    void OnNameChange() { SetModified(TRUE); }

    bool m_bRefuseKill = false;

private:
    std::string Name() const { return std::to_string(m_nNumber); }
    int m_nNumber;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogPage, CPropertyPage)
    ON_EN_CHANGE(IDC_PAGE_NAME, OnNameChange)
END_MESSAGE_MAP()

// A sheet of the program's own that sees its creation and Apply Now first.
class CLogSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        Log("sheet create");
        // The base's result is passed on, since -1 from here would stop the creation of the
        // window.
        return CWnd::OnCreate(lpCreateStruct);
    }
    // The derived map is searched before that of CPropertySheet, so this handler takes the
    // command. Without the call to the base, nothing would be applied.
    void OnApplyNowCommand()
    {
        Log("sheet apply");
        CPropertySheet::OnApplyNow();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogSheet, CPropertySheet)
    ON_WM_CREATE()
    ON_COMMAND(ID_APPLY_NOW, OnApplyNowCommand)
END_MESSAGE_MAP()

class FrameworkSheetTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The log is shared by the whole program, so lines left by an earlier test are thrown
        // away.
        TakeLog();
    }
    void TearDown() override
    {
        // The second thread must have ended before the base class takes the window environment
        // down.
        m_driver.Finish();
        WindowTest::TearDown();
    }

    // Call this before the modal call, which blocks; the other thread waits for a visible dialog
    // with this caption. The steps run on that thread and capture the test's locals by reference,
    // so call Finish before reading what they set.
    void Drive(const char* caption, std::function<void(WindowTarget&, HWND)> steps)
    {
        m_driver.Drive(caption, std::move(steps));
    }
    void Finish() { m_driver.Finish(); }

    static void Click(WindowTarget& t, HWND window) { EXPECT_TRUE(t.Click(window, {}).Ok()); }
    // The tab is chosen by its index, passed as the row of the click, and counts from 0.
    static void ClickTab(WindowTarget& t, HWND sheet, uint32_t index)
    {
        vl::automation::ClickArgs click;
        click.row = vl::automation::RowRef{index, {}};
        EXPECT_TRUE(t.Click(GetDlgItem(sheet, IDC_PROPSHEET_TAB), click).Ok());
    }
    // A page that has been left keeps its hidden window, and the pages share the same edit id.
    // Visibility is what singles out the current page. The buttons have no such child and are
    // passed over.
    static HWND PageEdit(HWND sheet)
    {
        for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (IsWindowVisible(c) && GetDlgItem(c, IDC_PAGE_NAME))
                return GetDlgItem(c, IDC_PAGE_NAME);
        }
        return nullptr;
    }

    SheetDriver m_driver;
};

TEST_F(FrameworkSheetTest, ThreePagesGoThroughActivationKillActiveRefusalApplyNowAndOk)
{
    CLogPage general(IDD_PAGE_GENERAL, 0), security(IDD_PAGE_SECURITY, 1), devices(IDD_PAGE_DEVICES, 2);
    CLogSheet sheet("Item");
    for (CLogPage* page : {&general, &security, &devices})
        sheet.AddPage(page);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetPage(1), &security);
    security.m_bRefuseKill = true;
    // Each flag starts as the opposite of what is expected, so the test fails if the steps never
    // run.
    bool applyAtStart = true, applyAfterChange = false, applyAfterApply = true, pagesAreChildren = false;
    Drive("Item", [&](WindowTarget& t, HWND hSheet) {
        HWND apply = GetDlgItem(hSheet, ID_APPLY_NOW);
        applyAtStart = IsWindowEnabled(apply);
        // One page is initialised so far: a page gets its window when it is first activated.
        EXPECT_EQ(TakeLog(), (Lines{"sheet create", "init 0", "setactive 0"}));
        ClickTab(t, hSheet, 1);
        // The page being left is asked first, and the new one is created after it agrees.
        EXPECT_EQ(TakeLog(), (Lines{"killactive 0", "init 1", "setactive 1"}));
        ClickTab(t, hSheet, 2);
        // Page 1 refuses, so page 2 isn't even created and the active index stays at 1.
        EXPECT_EQ(TakeLog(), (Lines{"killactive 1"}));
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        pagesAreChildren = GetParent(security.m_hWnd) == hSheet && GetParent(general.m_hWnd) == hSheet;

        EXPECT_TRUE(t.TypeText(PageEdit(hSheet), "x").Ok());
        applyAfterChange = IsWindowEnabled(apply);
        // Apply asks the current page too, so the refusal must be lifted before the click.
        security.m_bRefuseKill = false;
        Click(t, apply);
        applyAfterApply = IsWindowEnabled(apply);
        // Both pages that have a window get OnOK, including the hidden page 0. Page 2 was never
        // opened and gets nothing.
        EXPECT_EQ(TakeLog(), (Lines{"sheet apply", "killactive 1", "ok 0", "ok 1"}));
        Click(t, GetDlgItem(hSheet, IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    Finish();
    EXPECT_FALSE(applyAtStart);
    EXPECT_TRUE(applyAfterChange);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_TRUE(pagesAreChildren);
    // The standard OK: the current page's kill-active, then that page's OnOK alone.
    EXPECT_EQ(TakeLog(), (Lines{"killactive 1", "ok 1"}));
    EXPECT_EQ(general.m_hWnd, nullptr);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(FrameworkSheetTest, CancelReachesEveryCreatedPageAndAModifiedPageWithoutWindowEnablesApplyNow)
{
    CLogPage general(IDD_PAGE_GENERAL, 0), security(IDD_PAGE_SECURITY, 1), devices(IDD_PAGE_DEVICES, 2);
    // The last argument is the page to start on, so page 2 is the first to get a window.
    CPropertySheet sheet("Item", nullptr, 2);
    for (CLogPage* page : {&general, &security, &devices})
        sheet.AddPage(page);
    // This page has no window yet and the sheet isn't running, so the mark has to be remembered
    // until the sheet comes up.
    security.SetModified(TRUE);
    bool applyAtStart = false;
    Drive("Item", [&](WindowTarget& t, HWND hSheet) {
        applyAtStart = IsWindowEnabled(GetDlgItem(hSheet, ID_APPLY_NOW));
        ClickTab(t, hSheet, 0);
        // Drops the lines of the activations, leaving just what Cancel causes.
        TakeLog();
        Click(t, GetDlgItem(hSheet, IDCANCEL));
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    Finish();
    EXPECT_TRUE(applyAtStart);
    // Page 1 was never opened and is left out, and Cancel asks no page for leave through
    // kill-active.
    EXPECT_EQ(TakeLog(), (Lines{"cancel 0", "cancel 2"}));
}

TEST_F(FrameworkSheetTest, ASheetWithNoPageShowsItsButtonsAndOkEndsIt)
{
    CPropertySheet sheet("Empty");
    bool buttons = false;
    Drive("Empty", [&](WindowTarget& t, HWND hSheet) {
        // The four buttons must exist without any page to ask for them; of these, OK must also be
        // visible.
        buttons = GetDlgItem(hSheet, IDOK) && GetDlgItem(hSheet, IDCANCEL) && GetDlgItem(hSheet, ID_APPLY_NOW) &&
                  GetDlgItem(hSheet, ID_HELP) && IsWindowVisible(GetDlgItem(hSheet, IDOK));
        Click(t, GetDlgItem(hSheet, IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    Finish();
    EXPECT_TRUE(buttons);
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
}

// The common controls' sheet hosts framework pages as a host library does: its own field
// after the description holds the page object, which takes over the dialog window.
struct HostedPage {
    // Must come first: the controls know the record by the address of this member, and
    // HostedPageProc casts that address back to the whole.
    PROPSHEETPAGEA psp;
    CPropertyPage* pPage;
};

// The dialog starts with this procedure. On WM_INITDIALOG lParam points to the sheet's copy of the
// page record, from which the page object is taken and put in charge of the window.
INT_PTR CALLBACK HostedPageProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CPropertyPage* pPage = reinterpret_cast<HostedPage*>(lParam)->pPage;
    if (!pPage->SubclassWindow(hWnd))
        return FALSE;
    // Called by hand, because WM_INITDIALOG had already arrived here before the page took the
    // window over.
    return pPage->OnInitDialog();
}

TEST_F(FrameworkSheetTest, TheSamePageClassAnswersTheCommonControlsSheet)
{
    CLogPage general(IDD_PAGE_GENERAL, 0), security(IDD_PAGE_SECURITY, 1);
    std::vector<HPROPSHEETPAGE> pages;
    for (CLogPage* page : {&general, &security}) {
        HostedPage hosted{};
        // The size covers the whole HostedPage, so the page pointer behind the description is
        // copied along with it. That copy is also why a record local to the loop is enough.
        hosted.psp.dwSize = sizeof hosted;
        hosted.psp.hInstance = AfxGetResourceHandle();
        hosted.psp.pszTemplate = page->m_lpszTemplateName;
        hosted.psp.pfnDlgProc = HostedPageProc;
        hosted.pPage = page;
        pages.push_back(CreatePropertySheetPageA(&hosted.psp));
    }
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.pszCaption = "Hosted";
    header.nPages = static_cast<UINT>(pages.size());
    header.phpage = pages.data();
    security.m_bRefuseKill = true;
    bool applyAfterChange = false;
    Drive("Hosted", [&](WindowTarget& t, HWND hSheet) {
        ClickTab(t, hSheet, 1);
        ClickTab(t, hSheet, 0);
        // The click back to tab 0 is refused by page 1, so no second "setactive 0" follows and the
        // typing below goes into page 1.
        EXPECT_EQ(TakeLog(), (Lines{"init 0", "setactive 0", "killactive 0", "init 1", "setactive 1", "killactive 1"}));
        EXPECT_TRUE(t.TypeText(PageEdit(hSheet), "x").Ok());
        applyAfterChange = IsWindowEnabled(GetDlgItem(hSheet, IDC_PROPSHEET_APPLY));
        // OK asks the current page as well and would leave the sheet open if it still refused.
        security.m_bRefuseKill = false;
        Click(t, GetDlgItem(hSheet, IDOK));
    });
    // A positive result means the sheet was closed with its changes accepted.
    EXPECT_EQ(PropertySheetA(&header), 1);
    Finish();
    EXPECT_TRUE(applyAfterChange);
    // OnApply of every page with a window is its OnOK.
    EXPECT_EQ(TakeLog(), (Lines{"killactive 1", "ok 0", "ok 1"}));
    EXPECT_EQ(general.m_hWnd, nullptr);
}

} // namespace
} // namespace test

// The common controls' property sheet: pages copied with their own fields and counted in
// their parent, the activation and kill-active protocol, Apply, OK and Cancel with the
// pages' answers, the Apply button, the end order under both settings, and the dump.
#include "SheetFixture.h"

#include "automation/WindowDump.h"
#include "comctl/PropSheetSeams.h"

namespace test {
namespace {

using Lines = std::vector<std::string>;
using vl::automation::WindowTarget;

// Follows a page from creation to release. The size given covers the fields after the platform's
// description, so the copy carries them too, and the create callback, the dialog and the release
// all work on that one copy.
TEST_F(SheetTest, APageIsCopiedWholeAndItsCallbackAndDialogSeeTheSameCopy)
{
    TestPage page = MakePage(7, "One");
    HPROPSHEETPAGE handle = CreatePropertySheetPageA(&page.psp);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(m_references, 1u);
    page.number = 99;  // the sheet works on its copy, made at creation

    // Made after the number became 99, so its release logs 99 while the first page goes on as 7.
    // No "create 99" is logged, as that callback belongs to making the page's dialog and not its
    // handle.
    HPROPSHEETPAGE unused = CreatePropertySheetPageA(&page.psp);
    EXPECT_EQ(m_references, 2u);
    EXPECT_TRUE(DestroyPropertySheetPage(unused));
    EXPECT_EQ(m_references, 1u);
    EXPECT_EQ(TakeLog(), (Lines{"release 99"}));
    // Cleared first, so that the error checked below must come from the second destroy of the same
    // handle.
    SetLastError(0);
    EXPECT_FALSE(DestroyPropertySheetPage(unused));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    PROPSHEETPAGEA tooShort = page.psp;
    // Eight bytes can't hold the description. This call and the null one must fail without
    // touching the parent's count, which stays at 1 for the first page.
    tooShort.dwSize = 8;
    EXPECT_EQ(CreatePropertySheetPageA(&tooShort), nullptr);
    EXPECT_EQ(CreatePropertySheetPageA(nullptr), nullptr);
    EXPECT_EQ(m_references, 1u);

    UINT referencesDuring = 0;
    void* ownerInCopy = nullptr;
    const INT_PTR result = RunSheet(std::vector<HPROPSHEETPAGE>{handle}, [&](WindowTarget& t, HWND sheet) {
        referencesDuring = m_references;
        // The field after the description, read while the copy lives.
        ownerInCopy = m_initCopies.count(7) ? reinterpret_cast<TestPage*>(m_initCopies[7])->owner : nullptr;
        Click(t, GetDlgItem(sheet, IDCANCEL));
    });
    EXPECT_EQ(result, 0);  // nothing saved
    EXPECT_EQ(referencesDuring, 1u);
    EXPECT_EQ(m_references, 0u);
    ASSERT_TRUE(m_initCopies.count(7));
    // The pointers are compared and not followed, since the copy was released when the sheet
    // ended. That is also why the owner field was read inside the steps.
    EXPECT_EQ(m_initCopies[7], m_callbackCopies[7]);
    EXPECT_EQ(ownerInCopy, this);
    EXPECT_EQ(TakeLog(), (Lines{"create 7", "init 7", "setactive 7", "querycancel 7", "reset 7", "destroy 7", "release 7"}));
    EXPECT_FALSE(DestroyPropertySheetPage(handle));  // the sheet released it

    PROPSHEETHEADERA header{};
    // A header too short to be valid gives -1, which differs from the 0 of a cancelled sheet.
    header.dwSize = 4;
    EXPECT_EQ(PropertySheetA(&header), -1);
}

TEST_F(SheetTest, PagesAreMadeOnFirstActivationAndKillActiveRefusalKeepsThePage)
{
    // For PSN_KILLACTIVE a TRUE answer means the page refuses to be left.
    Answer(1, PSN_KILLACTIVE, TRUE);
    // Each flag starts as the opposite of what is expected, so steps that never ran can't pass the
    // checks at the end.
    bool applyAtStart = true, applyAfterChange = false, applyAfterApply = true;
    HWND pageParent = nullptr;
    m_onInit = [&](HWND page, int) { pageParent = GetParent(page); };
    const INT_PTR result = RunSheet({MakePage(0, "General"), MakePage(1, "Security"), MakePage(2, "Devices")},
                                    [&](WindowTarget& t, HWND sheet) {
        HWND apply = GetDlgItem(sheet, IDC_PROPSHEET_APPLY);
        applyAtStart = IsWindowEnabled(apply);
        ClickTab(t, sheet, 1);
        EXPECT_EQ(TakeLog(), (Lines{"create 0", "init 0", "setactive 0", "killactive 0", "create 1", "init 1", "setactive 1"}));
        ClickTab(t, sheet, 2);
        // Page 1 refuses, so page 2 is neither created nor activated and the tab goes back to 1.
        // Page 2 never gets a window in this test: its handle is released at the end, but no
        // "destroy 2" appears.
        EXPECT_EQ(TakeLog(), (Lines{"killactive 1"}));
        EXPECT_EQ(TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet)), 1);

        // Typing makes the edit send EN_CHANGE, which the page procedure turns into
        // PropSheet_Changed, and that enables Apply.
        EXPECT_TRUE(t.TypeText(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), kEditId), "x").Ok());
        applyAfterChange = IsWindowEnabled(apply);
        // Apply also asks the current page through PSN_KILLACTIVE first, so the refusal has to be
        // lifted or no page would be asked to apply.
        Answer(1, PSN_KILLACTIVE, FALSE);
        Click(t, apply);
        applyAfterApply = IsWindowEnabled(apply);
        // Only pages that have a window are asked to apply.
        EXPECT_EQ(TakeLog(), (Lines{"killactive 1", "apply 0", "apply 1"}));
        Click(t, GetDlgItem(sheet, IDOK));
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(applyAtStart);
    EXPECT_TRUE(applyAfterChange);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_NE(pageParent, nullptr);
    EXPECT_EQ(TakeLog(), (Lines{"killactive 1", "apply 0", "apply 1", "destroy 0", "destroy 1", "release 0", "release 1",
                              "release 2"}));
    EXPECT_EQ(m_references, 0u);
}

TEST_F(SheetTest, AnInvalidApplyShowsThatPageAndCancelAsksTheCurrentPageFirst)
{
    Answer(0, PSN_APPLY, PSNRET_INVALID_NOCHANGEPAGE);
    Answer(0, PSN_QUERYCANCEL, TRUE);
    const INT_PTR result = RunSheet({MakePage(0, "General"), MakePage(1, "Security")}, [&](WindowTarget& t, HWND sheet) {
        // Ctrl+Tab moves on as the tab control would.
        EXPECT_TRUE(t.PressKeys(sheet, {*vl::automation::ParseKeyStroke("Ctrl+Tab")}).Ok());
        // Drops the entries of the start and of the move to page 1, so the next check sees what OK
        // alone caused.
        TakeLog();
        Click(t, GetDlgItem(sheet, IDOK));
        // The current page 1 agrees to be left, then the pages are asked in their order. Page 0
        // refuses, so page 1 gets no "apply", and the sheet stays open with page 0 shown.
        EXPECT_EQ(TakeLog(), (Lines{"killactive 1", "apply 0", "setactive 0"}));
        EXPECT_EQ(TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet)), 0);
        EXPECT_TRUE(IsWindowVisible(sheet));

        Click(t, GetDlgItem(sheet, IDCANCEL));
        // The current page is now 0, and its TRUE keeps the sheet open without a reset.
        EXPECT_EQ(TakeLog(), (Lines{"querycancel 0"}));
        Answer(0, PSN_QUERYCANCEL, FALSE);
        // Esc in the page's edit is the sheet's Cancel.
        EXPECT_TRUE(t.PressKeys(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), kEditId),
                                {*vl::automation::ParseKeyStroke("Esc")}).Ok());
    });
    EXPECT_EQ(result, 0);
    // The second question is answered with FALSE, so both pages that have windows are reset before
    // the windows are destroyed and the handles released.
    EXPECT_EQ(TakeLog(), (Lines{"querycancel 0", "reset 0", "reset 1", "destroy 0", "destroy 1", "release 0", "release 1"}));
}

// The sheet's own procedure, put under the sheet by the first page as a host would.
WNDPROC g_sheetProc = nullptr;
// Logs on entry, before the sheet's own procedure sees the message. A release done while that
// procedure handles WM_NCDESTROY therefore comes after "sheet ncdestroy" in the log.
LRESULT CALLBACK SheetSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        SheetTest::Current()->Log("sheet destroy");
    if (message == WM_NCDESTROY)
        SheetTest::Current()->Log("sheet ncdestroy");
    return CallWindowProcA(g_sheetProc, hwnd, message, wParam, lParam);
}

TEST_F(SheetTest, TheEndOrderReleasesPagesBeforeOrAfterTheSheetsLastMessageAsTheLayerIsSet)
{
    struct Case {
        vl::comctl::PageReleaseOrder order;
        Lines end;
    };
    const Case kCases[] = {
        {vl::comctl::PageReleaseOrder::BeforeNcDestroy,
         {"destroy 0", "sheet destroy", "release 0", "release 1", "sheet ncdestroy"}},
        {vl::comctl::PageReleaseOrder::AfterNcDestroy,
         {"destroy 0", "sheet destroy", "sheet ncdestroy", "release 0", "release 1"}},
    };
    // Must run once per sheet. It does because OK is pressed on the first page and the second
    // never gets a window. A second run would store SheetSubclass as its own next procedure and
    // recurse without end.
    m_onInit = [](HWND page, int) {
        g_sheetProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(GetParent(page), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SheetSubclass)));
    };
    for (const Case& c : kCases) {
        vl::comctl::SetPageReleaseOrder(c.order);
        RunSheet({MakePage(0, "General"), MakePage(1, "Security")},
                 [&](WindowTarget& t, HWND sheet) { Click(t, GetDlgItem(sheet, IDOK)); });
        Lines log = TakeLog();
        // Guards the step back from the log's end: with fewer than five entries the range below
        // would begin before the log does.
        ASSERT_GE(log.size(), c.end.size());
        EXPECT_EQ(Lines(log.end() - static_cast<std::ptrdiff_t>(c.end.size()), log.end()), c.end);
    }
    // The setting belongs to the layer and outlives this test, so later sheets would inherit the
    // last case's order.
    vl::comctl::SetPageReleaseOrder(vl::comctl::PageReleaseOrder::BeforeNcDestroy);
}

TEST_F(SheetTest, TheSheetShowsInDumpsWithItsTabsButtonsAndHiddenPages)
{
    Lines dump;
    RunSheet({MakePage(0, "General"), MakePage(1, "Security")}, [&](WindowTarget& t, HWND sheet) {
        // Going to the second tab makes its page and coming back hides it. Without the visit the
        // dump would have one page, as pages are made on first activation.
        ClickTab(t, sheet, 1);
        ClickTab(t, sheet, 0);
        dump = vl::automation::DumpWindowTree(t, sheet, false);
        Click(t, GetDlgItem(sheet, IDCANCEL));
    });
    // The label's id 0xFFFF from the template comes back as -1 and is printed unsigned as
    // 4294967295. The title is the caption "Item" with the suffix that PSH_PROPTITLE adds.
    const Lines expected = {
        "#32770 #0 \"Item Properties\"",
        "  SysTabControl32 #12320 \"\" focused",
        "    row 0 \"General\" selected",
        "    row 1 \"Security\"",
        "  #32770 #0 \"\" hidden",  // the second page, placed after the tabs when it was made
        "    Static #4294967295 \"Name:\" hidden",
        "    Edit #100 \"\" hidden",
        "  #32770 #0 \"\"",
        "    Static #4294967295 \"Name:\"",
        "    Edit #100 \"\"",
        "  Button #1 \"OK\"",
        "  Button #2 \"Cancel\"",
        "  Button #12321 \"&Apply\" disabled",
    };
    EXPECT_EQ(dump, expected);
}

} // namespace
} // namespace test

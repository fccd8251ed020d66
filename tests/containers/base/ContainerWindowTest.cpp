// The container window over the test kind: rows shown sorted by the saved code with the
// new-item row first, the saved view and column widths, the view commands, the first attach
// that fails and is tried again, and label editing.
#include "ContainerFixture.h"

namespace vl::test {
namespace {

// Records what an update handler set.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override
    {
        // Done here because the base Enable is not called: it would need a menu or control to act
        // on, and there is none.
        m_bEnableChanged = TRUE;
        enabled = bOn;
    }
    void SetCheck(int nCheck) override { checked = nCheck != 0; }
    // Radio and check marks share one field, so a test cannot tell which of the two a handler set.
    void SetRadio(BOOL bOn) override { checked = bOn; }
    bool enabled = false, checked = false;
};

// Asks the target for the state of a command as MFC does before showing a menu. If no handler
// answers, enabled and checked both stay false.
RecordingCmdUI Update(CCmdTarget* pTarget, UINT nID)
{
    RecordingCmdUI ui(nID);
    pTarget->OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
    return ui;
}

using ContainerWindowTest = ContainerTest;

TEST_F(ContainerWindowTest, RowsAppearSortedByTheSavedCodeWithTheNewItemRowFirst)
{
    struct Case {
        int nLastSort;
        std::vector<std::string> names;
    };
    // Code 1 sorts by detail, where gamma has "1", beta "2" and alpha "3"; code 0 sorts by name.
    const Case cases[] = {
        {1, {"(New item)", "gamma", "beta", "alpha"}},
        {0, {"(New item)", "alpha", "beta", "gamma"}},
        {7, {"(New item)", "alpha", "beta", "gamma"}},  // no column has it: the current code stays
    };
    for (const Case& c : cases) {
        SetProfile("LastSort", c.nLastSort);
        // Dropping the container makes Show build a new one that takes up the LastSort just
        // written. For 7 that means the initial code, which sorts by name.
        m_pContainer.reset();
        ASSERT_TRUE(Show());
        EXPECT_EQ(Names(), c.names) << "LastSort " << c.nLastSort;
        const auto rows = m_target.ReadList(List());
        ASSERT_TRUE(rows.Ok());
        EXPECT_EQ(rows.Value()[0].cells.at(1), "") << "the new-item row has no detail";
        Close();
    }
}

TEST_F(ContainerWindowTest, TheListShowsOnlyAfterTheSortWhenTheWindowIsVisible)
{
    m_pContainer = std::make_unique<TestContainer>(m_section.c_str(), &m_log);
    // Made by hand, because Show pumps messages before it returns and the list would already be
    // visible.
    auto* pWnd = new CContainerListWnd(TRUE);
    ASSERT_TRUE(pWnd->Create(m_pContainer.get(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), CWnd::FromHandle(m_frame),
                             1, nullptr));
    EXPECT_FALSE(::IsWindowVisible(pWnd->GetListCtrl().GetSafeHwnd()));
    ::test::Pump();
    EXPECT_TRUE(::IsWindowVisible(pWnd->GetListCtrl().GetSafeHwnd()));
    pWnd->DestroyWindow();

    // The same container serves a second window, this time one without WS_VISIBLE.
    ASSERT_TRUE(Show(WS_CHILD));
    EXPECT_FALSE(::IsWindowVisible(List())) << "a hidden window's owner shows the list";
}

TEST_F(ContainerWindowTest, TheSavedViewIsShownWhenTheKindCanShowIt)
{
    struct Case {
        int nLastView;
        BOOL bNoColumns;
        int nShown;
    };
    // Saved 1, 2 and 3 stand for details, small icons and list. Details need columns, so 1 without
    // columns falls back to large icons, as do 9 and -1, which name no view.
    const Case cases[] = {
        {1, FALSE, LVS_REPORT}, {1, TRUE, LVS_ICON}, {2, FALSE, LVS_SMALLICON},
        {3, FALSE, LVS_LIST},   {9, FALSE, LVS_ICON}, {-1, FALSE, LVS_ICON},
    };
    for (const Case& c : cases) {
        SetProfile("LastView", c.nLastView);
        m_pContainer = std::make_unique<TestContainer>(m_section.c_str(), &m_log);
        // Has to be set before Show, since the saved view is chosen while the window is being
        // made.
        m_pContainer->m_bNoColumns = c.bNoColumns;
        ASSERT_TRUE(Show());
        EXPECT_EQ(m_pWnd->GetViewType(), c.nShown) << "LastView " << c.nLastView << " no columns " << c.bNoColumns;
        Close();
    }
}

TEST_F(ContainerWindowTest, ViewStateIsSavedOnCloseAndOnlyPositiveWidthsAreKept)
{
    SetProfile("LastView", 1);
    // Only column 1 gets a stored width, so column 0 shows the default of 100.
    SetProfile("Col1Width", 77);
    ASSERT_TRUE(Show());
    CListCtrl& list = m_pWnd->GetListCtrl();
    EXPECT_EQ(list.GetColumnWidth(0), 100) << "no stored width: the window's default";
    EXPECT_EQ(list.GetColumnWidth(1), 77);
    list.SetColumnWidth(0, 150);
    list.SetColumnWidth(1, 0);
    // Column 1 has sort code 1, and that code is what Close leaves in LastSort.
    m_pContainer->OnColumnClick(1);
    Close();
    EXPECT_EQ(Profile("Col0Width", -1), 150);
    EXPECT_EQ(Profile("Col1Width", -1), 77) << "a column dragged to nothing keeps its width";
    EXPECT_EQ(Profile("LastView", -1), 1);
    EXPECT_EQ(Profile("LastSort", -1), 1);
    // The container outlives its window, so it must not keep a pointer to it.
    EXPECT_EQ(m_pContainer->GetWindow(), nullptr);
}

TEST_F(ContainerWindowTest, LeavingDetailsSavesWidthsAndTheSameViewDoesNothing)
{
    SetProfile("LastView", 1);
    ASSERT_TRUE(Show());
    m_pWnd->GetListCtrl().SetColumnWidth(0, 140);
    m_pWnd->SetViewType(LVS_REPORT);
    // The -1 is the default passed to Profile, so getting it back means that no width was written.
    EXPECT_EQ(Profile("Col0Width", -1), -1) << "the same view saves nothing";
    // MFC asks the update handler before it runs a command, so a disabled one has no effect even
    // when sent directly.
    m_pWnd->SendMessage(WM_COMMAND, ID_VIEW_LIST);
    EXPECT_EQ(m_pWnd->GetViewType(), LVS_REPORT) << "disabled: the kind has no small images";
    // A direct call does not go through the update handler. The view really changes here, and
    // leaving details writes the 140.
    m_pWnd->SetViewType(LVS_LIST);
    EXPECT_EQ(Profile("Col0Width", -1), 140);
}

TEST_F(ContainerWindowTest, ViewCommandsAreEnabledByWhatTheKindCanShow)
{
    m_pContainer = std::make_unique<TestContainer>(m_section.c_str(), &m_log);
    m_pContainer->m_bNoColumns = TRUE;
    ASSERT_TRUE(Show());
    EXPECT_FALSE(Update(m_pWnd, ID_VIEW_DETAILS).enabled) << "no columns";
    EXPECT_FALSE(Update(m_pWnd, ID_VIEW_LARGE_ICONS).enabled) << "no images";
    // The mark follows the view on screen, even when the command for that view is disabled.
    EXPECT_TRUE(Update(m_pWnd, ID_VIEW_LARGE_ICONS).checked) << "the view shown has the radio mark";

    EXPECT_TRUE(Update(m_pWnd, ID_VIEW_AUTO_ARRANGE).enabled);
    m_pWnd->SendMessage(WM_COMMAND, ID_VIEW_AUTO_ARRANGE);
    EXPECT_TRUE(Update(m_pWnd, ID_VIEW_AUTO_ARRANGE).checked);
    // Auto arrange was switched on just above, but in the list view its command is disabled and
    // loses its check mark too.
    m_pWnd->SetViewType(LVS_LIST);
    const RecordingCmdUI arrange = Update(m_pWnd, ID_VIEW_AUTO_ARRANGE);
    EXPECT_FALSE(arrange.enabled);
    EXPECT_FALSE(arrange.checked);
}

TEST_F(ContainerWindowTest, AFailedFirstAttachFailsTheWindowAndIsTriedAgain)
{
    m_pContainer = std::make_unique<TestContainer>(m_section.c_str(), &m_log);
    // The first attach loads the entries, so this makes Create itself fail and Show return false.
    m_pContainer->m_bFailLoad = TRUE;
    EXPECT_FALSE(Show());
    EXPECT_EQ(m_pContainer->GetWindow(), nullptr);
    // LoadEntries clears before it fails, so nothing half loaded is left behind.
    EXPECT_EQ(m_pContainer->GetEntryCount(), 0);
    m_pContainer->m_bFailLoad = FALSE;
    // The failed attach must not count as a load: the same container loads now and shows the
    // new-item row and three entries.
    ASSERT_TRUE(Show());
    EXPECT_EQ(Names().size(), 4u);
    Close();
    EXPECT_TRUE(Show()) << "a second window reuses the entries";
    EXPECT_EQ(m_pContainer->GetEntryCount(), 4);
}

TEST_F(ContainerWindowTest, ALabelEditRenamesTheEntryAndTheNewItemRowRefusesIt)
{
    ASSERT_TRUE(Show());
    TestEntry* pBeta = m_pContainer->Entry("beta");
    HWND hEdit = m_pWnd->EditLabel(pBeta);
    ASSERT_NE(hEdit, nullptr);
    ASSERT_NE(hEdit, reinterpret_cast<HWND>(-1));
    m_target.SetText(hEdit, "delta");
    m_target.PressKeys(hEdit, {{VK_RETURN, automation::kNoModifiers}});
    ::test::Pump();
    EXPECT_EQ(m_log.back(), "rename beta to delta");
    // "delta" sorts between "alpha" and "gamma", just where "beta" was, so the order is the same
    // whether or not the list sorts again.
    EXPECT_EQ(Names(), (std::vector<std::string>{"(New item)", "alpha", "delta", "gamma"}));

    CItemEntry* pNew = nullptr;
    // Row 0 is the new-item row, and its label edit is refused with a null handle.
    ASSERT_TRUE(m_pWnd->GetItemEntry(0, &pNew));
    EXPECT_EQ(m_pWnd->EditLabel(pNew), nullptr);
}

} // namespace
} // namespace vl::test

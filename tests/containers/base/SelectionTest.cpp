// The selection follows the list, re-reads it when every row changes at once, routes
// commands to the one selected entry, and gates the actions on several entries.
#include "ContainerFixture.h"

namespace vl::test {
namespace {

// Checks that the container's selection matches the list's selected rows and decides which actions
// are allowed. Rows are changed through the window or straight in the list control, and the result
// is read from the selection, the entries' log, the message boxes and the state of the delete
// command. SetUp shows the window before it clears the box records.
class SelectionTest : public ContainerTest {
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        ASSERT_TRUE(Show());
        vl::user::ClearMessageBoxRecords();
    }
    CContainerSelection& Selection() { return m_pContainer->GetSelection(); }
    std::vector<std::string> SelectedNames()
    {
        std::vector<std::string> names;
        for (CItemEntry* pEntry : Selection().Entries())
            names.push_back(pEntry->GetName());
        return names;
    }
    bool DeleteEnabled()
    {
        // Keeps the answer in a field and does not call the base, which would need a menu or
        // control.
        struct Probe : CCmdUI {
            void Enable(BOOL bOn) override
            {
                m_bEnableChanged = TRUE;
                enabled = bOn;
            }
            bool enabled = false;
        } probe;
        probe.m_nID = ID_ITEM_DELETE;
        m_pWnd->OnCmdMsg(ID_ITEM_DELETE, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
        return probe.enabled;
    }
};

TEST_F(SelectionTest, TheSelectionFollowsTheRowsInTheOrderSelected)
{
    SelectRows({3, 1});
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"gamma", "alpha"}));
    // Adding a held entry still succeeds, but the count stays at 2.
    EXPECT_TRUE(Selection().Add(m_pContainer->Entry("gamma")));
    EXPECT_EQ(Selection().GetCount(), 2) << "an entry is held once";
    m_pWnd->SelectRow(3, FALSE);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"alpha"}));
}

TEST_F(SelectionTest, AChangeToAllRowsIsReadBackFromTheList)
{
    SelectRows({1, 2, 3});
    // Index -1 changes all rows in one call, so the selection cannot follow row by row and has to
    // read the list again.
    m_pWnd->GetListCtrl().SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(Selection().GetCount(), 0);
    PressKey(VK_DELETE);
    // Confirmation is on, so a delete with anything selected would have shown a box.
    EXPECT_TRUE(vl::user::MessageBoxRecords().empty());
    EXPECT_EQ(m_pContainer->GetEntryCount(), 4) << "rows the user deselected are not deleted";

    m_pWnd->GetListCtrl().SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    // The new-item row is counted along with the three entries.
    EXPECT_EQ(Selection().GetCount(), 4);
}

TEST_F(SelectionTest, CommandsGoToTheOneSelectedEntryOnly)
{
    SelectRows({2});
    m_pWnd->SendMessage(WM_COMMAND, ID_ITEM_PROPERTIES);
    EXPECT_EQ(m_log, (Log{"properties beta"}));
    // Beta stays selected, so alpha makes two and the log keeps its single line.
    SelectRows({1});
    m_pWnd->SendMessage(WM_COMMAND, ID_ITEM_PROPERTIES);
    EXPECT_EQ(m_log.size(), 1u) << "two selected: no entry gets the command";
    int nSubMenu = -1;
    HWND hOwner = nullptr;
    EXPECT_EQ(m_pContainer->GetSelectionMenu(&nSubMenu, &hOwner), static_cast<UINT>(IDR_TEST_SEVERAL));
    EXPECT_EQ(hOwner, m_frame);
}

TEST_F(SelectionTest, TheNewItemRowActsAloneButNotWithOthers)
{
    SelectRows({0});
    EXPECT_FALSE(DeleteEnabled()) << "the new-item row refuses deletion";
    m_pWnd->SendMessage(WM_COMMAND, ID_ITEM_NEW);
    EXPECT_EQ(m_log, (Log{"create and add"}));

    // Row 0 is still selected, so the new-item row and beta are now selected together.
    SelectRows({2});
    EXPECT_FALSE(DeleteEnabled());
    // The count may not start at zero, so the beep is measured against this value.
    const uint32_t beeps = m_target.BeepCount();
    PressKey(VK_RETURN);
    EXPECT_EQ(m_target.BeepCount(), beeps + 1);
    PressKey(VK_DELETE);
    EXPECT_TRUE(vl::user::MessageBoxRecords().empty());
    int nSubMenu = 0;
    HWND hOwner = nullptr;
    // 0 means there is no menu for this mixed selection.
    EXPECT_EQ(m_pContainer->GetSelectionMenu(&nSubMenu, &hOwner), 0u);

    // With the new-item row gone, beta alone can be deleted.
    m_pWnd->SelectRow(0, FALSE);
    EXPECT_TRUE(DeleteEnabled());
}

} // namespace
} // namespace vl::test

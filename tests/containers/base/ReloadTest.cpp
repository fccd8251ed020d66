// Reloading frees the entries the rows point at: the rows must be gone first, a failed load
// leaves an empty list, and the next refresh tries again. Reading the rows asks the entries
// for their texts, which AddressSanitizer turns into a failure for a freed entry.
#include "ContainerFixture.h"

namespace vl::test {
namespace {

using ReloadTest = ContainerTest;

TEST_F(ReloadTest, ReloadShowsOnlyTheNewEntries)
{
    ASSERT_TRUE(Show());
    SelectRows({1});
    m_pContainer->m_items = {{"omega", "9"}, {"alpha", "1"}};
    EXPECT_TRUE(m_pContainer->Refresh());
    EXPECT_EQ(Names(), (std::vector<std::string>{"(New item)", "alpha", "omega"}));
    EXPECT_EQ(m_pContainer->GetSelection().GetCount(), 0) << "the selection held a freed entry";
    for (int row = 0; row < 3; ++row) {
        CItemEntry* pEntry = nullptr;
        ASSERT_TRUE(m_pWnd->GetItemEntry(row, &pEntry));
        EXPECT_NE(std::find(m_pContainer->Entries().begin(), m_pContainer->Entries().end(), pEntry),
                  m_pContainer->Entries().end());
    }
}

TEST_F(ReloadTest, AFailedLoadLeavesAnEmptyListAndTheNextRefreshTriesAgain)
{
    ASSERT_TRUE(Show());
    m_pContainer->m_bFailLoad = TRUE;
    EXPECT_FALSE(m_pContainer->Refresh());
    EXPECT_EQ(m_pWnd->GetListCtrl().GetItemCount(), 0);
    EXPECT_TRUE(Names().empty());
    m_pWnd->SendMessage(WM_PAINT);

    m_pContainer->m_bFailLoad = FALSE;
    m_pWnd->SendMessage(WM_COMMAND, ID_ITEM_REFRESH);
    EXPECT_EQ(Names(), (std::vector<std::string>{"(New item)", "alpha", "beta", "gamma"}));
}

} // namespace
} // namespace vl::test

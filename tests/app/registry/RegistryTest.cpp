// The registry makes each kind's container once, retries one that failed to initialise, and
// deletes what it made in its row order when the program exits.
#include "ItemKindRegistry.h"

#include "ItemContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the test containers did; the registry runs on this thread only.
std::vector<std::string> g_log;
// The kind whose Initialize fails. 0 stands for no failure, since the registry makes no container
// for kind 0.
int g_failingKind = 0;

class CTestContainer : public CItemContainer {
public:
    explicit CTestContainer(int nKind) : m_nKind(nKind) {}
    ~CTestContainer() override { g_log.push_back("delete " + std::to_string(m_nKind)); }
    BOOL Initialize() override
    {
        // Logged before the answer is given, so a failed attempt leaves a line too.
        g_log.push_back("initialize " + std::to_string(m_nKind));
        return m_nKind != g_failingKind;
    }
    int GetImageCount(int) override { return 0; }
    const UINT* GetImageIds(int, BOOL) override { return nullptr; }
    // The comma sets the count to 0 first and then yields the null pointer.
    const UINT* GetColumnTitleIds(int* pnCount) override { return *pnCount = 0, nullptr; }
    const int* GetColumnSortCodes(int* pnCount) override { return *pnCount = 0, nullptr; }
    BOOL LoadEntries() override { return TRUE; }

private:
    int m_nKind;
};

// The caller owns the result; in these tests that is the registry, which deletes it.
CAbsContainer* MakeTestContainer(int nKind)
{
    return new CTestContainer(nKind);
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry of the previous test logs its deletions when its fixture is destroyed,
        // after the test body, so the log has to be emptied here.
        g_log.clear();
        g_failingKind = 0;
    }
    CItemKindRegistry m_registry{&MakeTestContainer};
};

TEST_F(Registry, AKindsContainerIsMadeOnceAndKindsOutsideTheTableGetNone)
{
    CAbsContainer* first = m_registry.GetContainer(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_registry.GetContainer(3), first);
    for (int kind : {0, -1, 8})
        EXPECT_EQ(m_registry.GetContainer(kind), nullptr) << kind;
    // A single line shows that neither the repeated request nor the three kinds outside the table
    // made anything.
    EXPECT_EQ(g_log, (std::vector<std::string>{"initialize 3"}));
}

TEST_F(Registry, AContainerThatFailsToInitialiseIsDeletedAndTheNextRequestTriesAgain)
{
    g_failingKind = 4;
    EXPECT_EQ(m_registry.GetContainer(4), nullptr);
    g_failingKind = 0;
    EXPECT_NE(m_registry.GetContainer(4), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"initialize 4", "delete 4", "initialize 4"}));
}

TEST_F(Registry, TeardownDeletesWhatWasMadeInRowOrderAndALaterRequestMakesItAgain)
{
    for (int kind : {5, 7, 1, 6, 2})
        m_registry.GetContainer(kind);
    g_log.clear();
    m_registry.DestroyContainers();
    // The order comes from the registry's rows: it is neither the order of the requests (5, 7, 1,
    // 6, 2) nor that of the numbers, as 5 goes last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete 1", "delete 2", "delete 6", "delete 7", "delete 5"}));
    g_log.clear();
    EXPECT_NE(m_registry.GetContainer(1), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"initialize 1"}));
}

TEST(RegistryKinds, TheDialUpKindHasNoContainerYet)
{
    // Calls the program's own factory, not MakeTestContainer.
    EXPECT_EQ(CItemKindRegistry::MakeKindContainer(5), nullptr);
    EXPECT_EQ(CItemKindRegistry::MakeKindContainer(0), nullptr);
}

} // namespace

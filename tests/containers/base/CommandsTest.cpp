// The list's keys and commands: open, properties, new item and delete with its
// confirmation, as a user reaches them from the keyboard.
#include "ContainerFixture.h"

namespace vl::test {
namespace {

// Drives the shown list by keys and commands, then checks the commands that reached the frame, the
// boxes shown, the entries' log and the rows left. SetUp shows the window first and clears the
// records after it, so a test sees what it caused itself. In the default sort, row 0 is the
// new-item row, 1 is alpha, 2 is beta and 3 is gamma.
class CommandsTest : public ContainerTest {
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        ASSERT_TRUE(Show());
        vl::user::ClearMessageBoxRecords();
        ::test::Recorder::Get().Clear();
    }
};

TEST_F(CommandsTest, EnterOpensAndAltEnterShowsPropertiesOnlyWithTheirModifiers)
{
    struct Case {
        automation::KeyModifiers modifiers;
        std::vector<UINT> commands;
    };
    using namespace automation;
    // Shift does not stop Enter from opening, but Ctrl does. Alt has to be alone: with Shift or
    // Ctrl added, neither command is sent.
    const Case cases[] = {
        {kNoModifiers, {ID_TEST_RUN}},
        {kShift, {ID_TEST_RUN}},
        {kCtrl, {}},
        {kAlt, {ID_ITEM_PROPERTIES}},
        {static_cast<KeyModifiers>(kAlt | kShift), {}},
        {static_cast<KeyModifiers>(kAlt | kCtrl), {}},
    };
    SelectRows({2});
    for (const Case& c : cases) {
        ::test::Recorder::Get().Clear();
        PressKey(VK_RETURN, c.modifiers);
        EXPECT_EQ(FrameCommands(), c.commands) << "modifiers " << int(c.modifiers);
    }
}

TEST_F(CommandsTest, OpeningSeveralEntriesOpensEachOfThem)
{
    SelectRows({1, 2, 3});
    PressKey(VK_RETURN);
    EXPECT_EQ(FrameCommands(), (std::vector<UINT>{ID_TEST_RUN, ID_TEST_RUN, ID_TEST_RUN}));
}

TEST_F(CommandsTest, InsertMakesAnItemOnlyWhenTheOptionIsSet)
{
    PressKey(VK_INSERT);
    EXPECT_EQ(m_pContainer->GetEntryCount(), 4);
    // Written after the window is shown, so the key has to look the option up when it is pressed.
    SetContainerOption("InsertKey", 1);
    PressKey(VK_INSERT, automation::kCtrl);
    EXPECT_EQ(m_pContainer->GetEntryCount(), 4);
    PressKey(VK_INSERT);
    ASSERT_EQ(m_pContainer->GetEntryCount(), 5);
    EXPECT_EQ(Names().back(), "made") << "added at the end, not sorted in";
    EXPECT_EQ(m_pContainer->GetSelection().GetSingleEntry(), m_pContainer->Entry("made"));
}

TEST_F(CommandsTest, DeleteAsksWithTheNumberOfItemsAndHonoursTheAnswer)
{
    SelectRows({1});
    // The answer is set up before the key, because the box is modal and has closed by the time
    // PressKey returns.
    Then(Press(IDNO));
    PressKey(VK_DELETE);
    // Row 1 is still selected after the refusal, so adding rows 2 and 3 makes the 3 items the
    // second box asks about.
    SelectRows({2, 3});
    Then(Press(IDYES));
    PressKey(VK_DELETE);
    const auto shown = TakeShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::string("box ") + kAppName + ": Are you sure you want to delete this item?");
    EXPECT_EQ(shown[1], std::string("box ") + kAppName + ": Are you sure you want to delete these 3 items?");
    EXPECT_EQ(Names(), (std::vector<std::string>{"(New item)"}));
    EXPECT_EQ(m_pContainer->GetSelection().GetCount(), 0);
}

TEST_F(CommandsTest, DeleteWithoutConfirmationStopsAtTheFirstRefusal)
{
    SetContainerOption("ConfirmDelete", 0);
    // Alpha goes first and is freed, beta answers FALSE, and gamma is not asked at all.
    m_pContainer->Entry("beta")->m_bRefuseDelete = TRUE;
    SelectRows({1, 2, 3});
    m_pWnd->SendMessage(WM_COMMAND, ID_ITEM_DELETE);
    EXPECT_TRUE(TakeShown().empty());
    EXPECT_EQ(m_log, (Log{"delete alpha", "free alpha", "delete beta"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"(New item)", "beta", "gamma"}));
}

TEST_F(CommandsTest, AnEntryThatRemovesItselfWhileDeletingIsNotTouchedAgain)
{
    SetContainerOption("ConfirmDelete", 0);
    // Alpha is already freed when its DeleteItem returns TRUE. A single "free alpha" in the log
    // shows that the container did not remove it a second time, and beta still gets its turn.
    m_pContainer->Entry("alpha")->m_bRemoveSelf = TRUE;
    SelectRows({1, 2});
    EXPECT_TRUE(m_pContainer->DeleteSelected());
    EXPECT_EQ(m_log, (Log{"delete alpha", "free alpha", "delete beta", "free beta"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"(New item)", "gamma"}));
}

} // namespace
} // namespace vl::test

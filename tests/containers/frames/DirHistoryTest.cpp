// The directory combo's history: ten recent directories, newest first, then the kind's
// default, kept in the kind's profile section.
#include "FrameFixture.h"

namespace vl::test {
namespace {

using Texts = std::vector<std::string>;

std::string Dir(int n)
{
    return "C:\\Dir" + std::to_string(n);
}

// A combo row is either history or the fixed default at the bottom. A fresh frame already shows
// both, because the starting directory C:\Default is the first history row and is also the last
// row. Each successful ChangeDirectory puts its directory on top.
TEST_F(ContainerFrameTest, HistoryKeepsTheNewestFirstWithoutDuplicatesAndTheDefaultLast)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(Items(pFrame), (Texts{"C:\\Default", "C:\\Default"}));
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\A"));
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\B"));
    EXPECT_EQ(Items(pFrame), (Texts{"C:\\B", "C:\\A", "C:\\Default", "C:\\Default"}));
    // Case does not make another directory.
    ASSERT_TRUE(pFrame->ChangeDirectory("c:\\a"));
    // The old spelling C:\A is dropped and the new one takes the top, so the list keeps four rows
    // and the combo shows the text that was last used.
    EXPECT_EQ(Items(pFrame), (Texts{"c:\\a", "C:\\B", "C:\\Default", "C:\\Default"}));
    // The history's own copy of the default moves from the third row to the first. The bottom row
    // does not count as a duplicate and stays where it is.
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\Default"));
    EXPECT_EQ(Items(pFrame), (Texts{"C:\\Default", "c:\\a", "C:\\B", "C:\\Default"}));
    // The container answers FALSE for this path, and the list must then keep its old front row,
    // since the top row stands for the directory in use.
    m_container->m_refused.insert("C:\\Refused");
    EXPECT_FALSE(pFrame->ChangeDirectory("C:\\Refused"));
    EXPECT_EQ(Items(pFrame).front(), "C:\\Default");
}

TEST_F(ContainerFrameTest, TheEleventhDirectoryPushesOutTheOldestButNeverTheDefault)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    // With the starting C:\Default this makes twelve directories for ten places. C:\Default and
    // Dir1 fall out as the oldest, which leaves Dir11 down to Dir2.
    for (int n = 1; n <= 11; ++n)
        ASSERT_TRUE(pFrame->ChangeDirectory(Dir(n).c_str()));
    Texts expected;
    for (int n = 11; n >= 2; --n)
        expected.push_back(Dir(n));
    expected.push_back("C:\\Default");
    EXPECT_EQ(Items(pFrame), expected);

    Close(pFrame);
    // Ten, although the combo shows eleven rows: the default at the bottom is not saved as
    // history. The fallback -5 can't be mistaken for a saved count.
    EXPECT_EQ(m_app.GetProfileInt(kSection, "NumDirs", -5), 10);
    EXPECT_EQ(Profile(kSection, "DirHist0"), Dir(11));
    EXPECT_EQ(Profile(kSection, "DirHist9"), Dir(2));
    EXPECT_EQ(Profile(kSection, "CurrentDirectory"), Dir(11));
}

TEST_F(ContainerFrameTest, StoredCountsOutsideTheRangeReadTenAndEmptyValuesLeaveNoGap)
{
    const struct {
        int nStored;
        int nRead;
    } kCases[] = {{25, 10}, {-1, 10}, {10, 10}, {3, 3}, {0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nStored);
        // Each round writes all twelve values again, because closing the previous frame has saved
        // its own history over them. Twelve are more than the limit, so a count of 25 that was
        // taken as it stands would show extra rows.
        for (int i = 0; i < 12; ++i)
            SetProfile(kSection, ("DirHist" + std::to_string(i)).c_str(), i == 1 ? "" : Dir(i));
        m_app.WriteProfileInt(kSection, "NumDirs", c.nStored);
        SetProfile(kSection, "CurrentDirectory", "C:\\Default");
        TestFrame* pFrame = ShowTestFrame();
        ASSERT_NE(pFrame, nullptr);
        Texts expected{"C:\\Default"};
        // With a stored count of 3 the values 0, 1 and 2 are read and the empty 1 is skipped,
        // which gives Default, Dir0, Dir2, Default. A count of 0 leaves just the current directory
        // and the default.
        for (int i = 0; i < c.nRead; ++i)
            if (i != 1)
                expected.push_back(Dir(i));
        expected.push_back("C:\\Default");
        EXPECT_EQ(Items(pFrame), expected);
        Close(pFrame);
    }
}

TEST_F(ContainerFrameTest, AnEmptyComboSavesNoHistory)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    // A count of 4 is stored first, so the 0 below proves that saving an empty combo overwrites
    // the old count.
    m_app.WriteProfileInt(kSection, "NumDirs", 4);
    pFrame->GetToolBar()->GetCombo()->ResetContent();
    pFrame->SaveDirHistory();
    EXPECT_EQ(m_app.GetProfileInt(kSection, "NumDirs", -5), 0);
    EXPECT_EQ(Profile(kSection, "DirHist0"), "");
}

TEST_F(ContainerFrameTest, StartsInTheLastDirectoryOnlyWhenTheKindMayChangeIt)
{
    for (const BOOL bAllow : {TRUE, FALSE}) {
        SCOPED_TRACE(bAllow);
        SetProfile(kSection, "CurrentDirectory", "C:\\Last");
        m_log.clear();
        auto* pFrame = new TestFrame;
        // The right has to be set before Show, as the frame asks for it while it is being made.
        pFrame->m_bAllow = bAllow;
        ASSERT_TRUE(Show(pFrame));
        // The first log entry is the frame's first choice of directory. The log is cleared in each
        // round so that front() belongs to this frame.
        EXPECT_EQ(m_log.front(), bAllow ? "change C:\\Last" : "change C:\\Default");
        // Without the right there is no combo, so no history.
        EXPECT_EQ(Items(pFrame).empty(), !bAllow);
        Close(pFrame);
    }
}

TEST_F(ContainerFrameTest, PickingFromTheComboSwitchesAndTellsTheParent)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\A"));
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\B"));
    m_container->m_refused.insert("C:\\A");
    CComboBox* pCombo = pFrame->GetToolBar()->GetCombo();
    // Setting the selection from code sends no notification, so the helper sends the close-up
    // itself to the combo's parent, as a user's pick would. The rows at this point are B, A,
    // Default, Default.
    const auto closeUp = [&](int nSel) {
        pCombo->SetCurSel(nSel);
        pCombo->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DIRECTORY_COMBO, CBN_CLOSEUP),
                                         reinterpret_cast<LPARAM>(pCombo->m_hWnd));
    };

    closeUp(1);  // refused: the current one is shown again, nobody is told
    EXPECT_EQ(pCombo->GetCurSel(), 0);
    EXPECT_EQ(m_container->m_dir, "C:\\B");
    // This also shows that the two direct ChangeDirectory calls above sent no notification; the
    // parent hears of a switch picked in the combo.
    EXPECT_TRUE(m_pMain->m_notes.empty());

    // A list closed without a selection must show the current directory again instead of an empty
    // field.
    closeUp(-1);
    EXPECT_EQ(pCombo->GetCurSel(), 0);

    closeUp(2);
    EXPECT_EQ(m_container->m_dir, "C:\\Default");
    EXPECT_EQ(Items(pFrame).front(), "C:\\Default");
    ASSERT_EQ(m_pMain->m_notes.size(), 1u);
    const TestMainFrame::Note note = m_pMain->m_notes[0];
    EXPECT_EQ(note.wParam, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(note.idFrom, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(note.hwndFrom, pFrame->m_hWnd);
    EXPECT_EQ(note.code, NM_CONTAINER_DIR_CHANGED);

    m_log.clear();
    // Picking the row that is already current must not reach the container at all, so the log
    // stays empty and no second notification is sent.
    closeUp(0);
    EXPECT_EQ(m_log, Log{});
    EXPECT_EQ(m_pMain->m_notes.size(), 1u);
}

} // namespace
} // namespace vl::test

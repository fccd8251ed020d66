// The frames' toolbars: the kinds' tables, the group-9 options and the directory right that
// show their parts, the rebuild the main window asks for, and a toolbar that cannot be made.
#include "FrameFixture.h"

namespace vl::test {
namespace {

// Common to five kinds after their launch button: new, delete, properties and the views.
constexpr const char* kTail = "57600 32808 32806 | 32790 32791 32792 32793";

// Runs over all six kinds, first checking the table against its strip without a window and then
// the finished toolbar.
TEST_F(ContainerFrameTest, EachKindShowsItsTableWithItsPictures)
{
    const struct {
        const char* name;
        std::string slots;
        UINT nBitmapId;
    } kKinds[] = {
        {"CRemoteCtrlFrame", std::string("| | 32781 | 32778 | ") + kTail, IDB_CALLHOST_TOOLBAR},
        {"CBeHostFrame", std::string("| | 32781 | 32810 | ") + kTail, IDB_BEHOST_TOOLBAR},
        {"CFileXferFrame", std::string("| | 32781 | 40002 | ") + kTail, IDB_CALLHOST_TOOLBAR},
        {"CGatewayFrame", std::string("| | 32781 | 32819 | ") + kTail, IDB_GATEWAY_TOOLBAR},
        {"COnlineSvcFrame", std::string("| | 32781 | 32778 | ") + kTail, IDB_ONLINESVC_TOOLBAR},
        {"CCallerFrame", "| | 32781 | 57600 32808 32806 | 32790 32791 32792 32793", IDB_CALLER_TOOLBAR},
    };
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The table can be read before the frame has a window. Show takes the same object
        // afterwards.
        auto* pFrame = static_cast<CSerialContainerFrame*>(CRuntimeClass::CreateObject(kind.name));
        int nCount = 0;
        UINT nBitmapId = 0;
        const CONTAINER_TOOLBAR_ROW* pRows = pFrame->GetToolBarDef(&nCount, &nBitmapId);
        EXPECT_EQ(nBitmapId, kind.nBitmapId);
        // Every picture a row names is in the strip.
        const HINSTANCE hResources = AfxGetResourceHandle();
        const HBITMAP hStrip = ::LoadBitmapA(hResources, MAKEINTRESOURCEA(nBitmapId));
        BITMAP info{};
        ASSERT_TRUE(hStrip && ::GetObjectA(hStrip, sizeof info, &info));
        ::DeleteObject(hStrip);
        // The pictures are square, so the strip's width divided by its height is their number. A
        // strip of 160 by 16 holds ten, and the highest index allowed is then 9.
        for (int i = 0; i < nCount; ++i)
            EXPECT_LT(pRows[i].iImage, info.bmWidth / info.bmHeight) << "row " << i;
        ASSERT_TRUE(Show(pFrame));
        EXPECT_EQ(Slots(pFrame), kind.slots);
        // The combo sits in the first place, as wide as a quarter of the screen.
        ASSERT_NE(pFrame->GetToolBar()->GetCombo(), nullptr);
        CRect combo, place;
        pFrame->GetToolBar()->GetCombo()->GetWindowRect(&combo);
        pFrame->GetToolBar()->GetItemRect(0, &place);
        EXPECT_EQ(combo.Width(), place.Width());
        // The screen counts as at most 1024 wide and the combo gets at least 120. A width of 1920
        // gives 1024 / 4 = 256, 800 gives 200, and 400 would give 100 and is raised to 120.
        EXPECT_EQ(combo.Width(), std::max(std::min(::GetSystemMetrics(SM_CXFULLSCREEN), 1024) / 4, 120));
        // The combo's place is a separator in the toolbar, which is why the slots begin with "|",
        // but it carries the combo's id.
        EXPECT_EQ(pFrame->GetToolBar()->GetItemID(0), static_cast<UINT>(IDC_DIRECTORY_COMBO));
        Close(pFrame);
    }
}

TEST_F(ContainerFrameTest, OptionsAndTheDirectoryRightShowTheComboAndTheBrowseButton)
{
    // The combo accounts for the two leading separators, the browse button for "32781 |". Without
    // the directory right both disappear even with both options on, so the last case has the same
    // slots as the one with both options off.
    const struct {
        BOOL bBrowse, bCombo, bAllow;
        std::string slots;
        bool bHasCombo;
    } kCases[] = {
        {TRUE, TRUE, TRUE, std::string("| | 32781 | 32778 | ") + kTail, true},
        {TRUE, FALSE, TRUE, std::string("32781 | 32778 | ") + kTail, false},
        {FALSE, TRUE, TRUE, std::string("| | 32778 | ") + kTail, true},
        {FALSE, FALSE, TRUE, std::string("32778 | ") + kTail, false},
        {TRUE, TRUE, FALSE, std::string("32778 | ") + kTail, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.slots);
        // Set before the frame is made, since the toolbar is built from the options at that
        // moment.
        SetOptions(c.bBrowse, c.bCombo);
        auto* pFrame = new TestFrame;
        pFrame->m_bAllow = c.bAllow;
        ASSERT_TRUE(Show(pFrame));
        EXPECT_EQ(Slots(pFrame), c.slots);
        EXPECT_EQ(pFrame->GetToolBar()->GetCombo() != nullptr, c.bHasCombo);
        Close(pFrame);
    }
}

TEST_F(ContainerFrameTest, RebuildingTheToolbarFollowsTheOptionsAndKeepsTheHistory)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    // The history is now B, A, Default, with the fixed default below it.
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\A"));
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\B"));

    SetOptions(TRUE, FALSE);
    pFrame->SendMessage(WM_CONTAINER_FRAME_REBUILD);
    EXPECT_EQ(Slots(pFrame), std::string("32781 | 32778 | ") + kTail);
    EXPECT_EQ(pFrame->GetToolBar()->GetCombo(), nullptr);
    // The rebuild saves the history before the old combo goes, three entries without the fixed
    // default. From here on the profile is the one place that holds it.
    EXPECT_EQ(m_app.GetProfileInt(kSection, "NumDirs", 0), 3);

    SetOptions(TRUE, TRUE);
    pFrame->SendMessage(WM_CONTAINER_FRAME_REBUILD);
    EXPECT_EQ(Slots(pFrame), std::string("| | 32781 | 32778 | ") + kTail);
    // The rows come back from the profile. The rebuild that started without a combo must not have
    // saved a count of 0 over them, as an empty combo would.
    EXPECT_EQ(Items(pFrame), (std::vector<std::string>{"C:\\B", "C:\\A", "C:\\Default", "C:\\Default"}));
    // The pane lies below the toolbar again.
    CRect bar, pane;
    pFrame->GetToolBar()->GetWindowRect(&bar);
    pFrame->GetContainerWnd()->GetWindowRect(&pane);
    // Both rectangles are in screen coordinates, so the edges can be compared directly.
    EXPECT_EQ(pane.top, bar.bottom);
}

TEST_F(ContainerFrameTest, AToolbarThatCannotBeRebuiltLeavesTheFrameWithoutOne)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    // Set after the frame was made with a good strip, so that only the rebuild fails.
    pFrame->m_nBitmapId = 1;  // no such strip
    pFrame->SendMessage(WM_CONTAINER_FRAME_REBUILD);
    EXPECT_EQ(pFrame->GetToolBar(), nullptr);
    // The failed bar must also be gone from the frame's list of control bars, not just from
    // GetToolBar.
    EXPECT_EQ(pFrame->GetControlBar(ID_DIRECTORY_TOOLBAR), nullptr);
    CRect frame, pane;
    pFrame->GetClientRect(&frame);
    pFrame->GetContainerWnd()->GetClientRect(&pane);
    // With no bar left, the layout has to be computed again and gives the pane the whole client
    // area.
    EXPECT_EQ(pane.Size(), frame.Size());
    // Without a combo the switches go on and leave no history.
    ASSERT_TRUE(pFrame->ChangeDirectory("C:\\A"));
    Close(pFrame);
    // The current directory is saved apart from the history and does not need the combo.
    EXPECT_EQ(Profile(kSection, "CurrentDirectory"), "C:\\A");
}

TEST_F(ContainerFrameTest, AToolbarThatCannotBeMadeFailsTheFrame)
{
    auto* pFrame = new TestFrame;
    // Here the strip is wrong from the start. A missing toolbar is tolerated in a rebuild but
    // makes the creation fail.
    pFrame->m_nBitmapId = 1;
    EXPECT_FALSE(Show(pFrame));
    EXPECT_EQ(m_pMain->GetDlgItem(AFX_IDW_PANE_FIRST), nullptr);
}

TEST_F(ContainerFrameTest, KindsStartInTheirSharedDirectoryOrTheProgramDirectory)
{
    {
        // The block ends the writer's life before the first frame is made, so the frames see only
        // what Save has stored.
        CSharedData shared;
        shared.SetWord(CSharedData::kUseRecordDirectories, 1);
        shared.SetBeHostDir("C:\\Hosts");
        ASSERT_TRUE(shared.Save());
    }
    // A kind without a directory of its own uses the program's.
    const std::string programDir = CSharedData::ProgramDirectory();
    const struct {
        const char* name;
        std::string directory;
    } kCases[] = {
        {"CBeHostFrame", "C:\\Hosts"}, {"CRemoteCtrlFrame", programDir}, {"CFileXferFrame", programDir},
        {"CCallerFrame", programDir},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* pFrame = static_cast<CSerialContainerFrame*>(CRuntimeClass::CreateObject(c.name));
        ASSERT_TRUE(Show(pFrame));
        // No last directory is stored for these kinds, so each starts in its default.
        EXPECT_EQ(m_container->m_dir, c.directory);
        // The default is also the fixed bottom row of the combo.
        EXPECT_EQ(Items(pFrame).back(), c.directory);
        Close(pFrame);
    }
}

TEST_F(ContainerFrameTest, AKindWithoutTheRightIgnoresItsLastDirectory)
{
    {
        CSharedData shared;
        shared.SetWord(CSharedData::kUseRecordDirectories, 1);
        // Takes the right from the Gateway kind alone. Its directory is still set below, as the
        // kind must start there.
        shared.SetWord(CSharedData::AllowChangeOffset(CSharedData::Kind::Gateway), 0);
        shared.SetGatewayDir("C:\\Gates");
        ASSERT_TRUE(shared.Save());
    }
    SetProfile("GatewayPrefs", "CurrentDirectory", "C:\\Elsewhere");
    auto* pFrame = static_cast<CSerialContainerFrame*>(CRuntimeClass::CreateObject("CGatewayFrame"));
    ASSERT_TRUE(Show(pFrame));
    EXPECT_EQ(m_container->m_dir, "C:\\Gates");
    // Without the right there is neither a combo nor a browse button, so the launch button comes
    // first.
    EXPECT_EQ(Slots(pFrame), std::string("32819 | ") + kTail);
}

} // namespace
} // namespace vl::test

// Making a frame in the main window: what it makes in which order, how it routes commands,
// and what happens when it cannot be made.
#include "FrameFixture.h"

namespace vl::test {
namespace {

TEST_F(ContainerFrameTest, ChoosesTheDirectoryBeforeItMakesTheContainerWindow)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    // The whole log is compared, so the order counts: the container must have its directory before
    // its window is attached.
    EXPECT_EQ(m_log, (Log{"change C:\\Default", "attach window"}));
    // The pane of the main window: a child with the pane id, without the client edge.
    EXPECT_EQ(m_pMain->GetDlgItem(AFX_IDW_PANE_FIRST), pFrame);
    EXPECT_EQ(::GetWindowLongA(pFrame->m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    ASSERT_NE(pFrame->GetContainerWnd(), nullptr);
    // The same pane id is used on two levels, for the frame inside the main window and for the
    // container window inside the frame. Each is found by asking its own parent.
    EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), pFrame->GetContainerWnd());
    CRect main, pane;
    m_pMain->GetClientRect(&main);
    pFrame->GetClientRect(&pane);
    EXPECT_EQ(pane.Size(), main.Size());
    // The directory is in the profile as soon as the frame is made, without waiting for it to
    // close.
    EXPECT_EQ(Profile(kSection, "CurrentDirectory"), "C:\\Default");
}

TEST_F(ContainerFrameTest, ErrorTwentyWhenNoDirectoryCanBeUsedAndTheFrameIsGone)
{
    // The container is made here because Show makes one only when there is none, and this one must
    // refuse from the first call on.
    m_container = std::make_unique<DirContainer>(&m_log);
    m_container->m_bRefuseAll = true;
    SetProfile(kSection, "CurrentDirectory", "C:\\Last");
    // The answer is queued before the frame is made, since the message box holds up ShowTestFrame
    // until it is closed.
    Then(Press(IDOK));
    EXPECT_FALSE(ShowTestFrame());
    const auto shown = TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("box ")) << shown[0];
    // The last directory, the default, then the process's current directory were tried.
    ASSERT_EQ(m_log.size(), 3u);
    EXPECT_EQ(m_log[0], "refuse C:\\Last");
    EXPECT_EQ(m_log[1], "refuse C:\\Default");
    EXPECT_EQ(m_log[2], "refuse " + kernel::CurrentWindowsDirectory());
    EXPECT_EQ(m_pMain->GetDlgItem(AFX_IDW_PANE_FIRST), nullptr);
}

// Two ways to fail before the container is used: no toolbar table, and no container. The empty log
// at the end shows that neither frame asked for a directory or attached a window.
TEST_F(ContainerFrameTest, AFrameThatCouldNotBeMadeIsNotTouchedAgain)
{
    // Under the address checker a touch of the deleted frame fails the test.
    auto* pNoTable = new TestFrame;
    pNoTable->m_bNoTable = true;
    EXPECT_FALSE(Show(pNoTable));
    auto* pNoContainer = new TestFrame;
    // Called directly, because Show would supply a container.
    EXPECT_FALSE(pNoContainer->CreateInMainFrame(nullptr, m_pMain, nullptr));
    EXPECT_EQ(m_pMain->GetDlgItem(AFX_IDW_PANE_FIRST), nullptr);
    EXPECT_EQ(m_log, Log{});
}

TEST_F(ContainerFrameTest, RoutesCommandsToTheContainerWindowFirst)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    m_log.clear();
    pFrame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    pFrame->SendMessage(WM_COMMAND, ID_ITEM_NEW);
    // ID_FILE_NEW ends in the container's NewItem, while ID_ITEM_NEW is taken by its OnCmdMsg. The
    // two different log texts tell the paths apart.
    EXPECT_EQ(m_log, (Log{"new item", "command new item"}));
}

TEST_F(ContainerFrameTest, TheNewItemMessageMakesAnItemThroughTheContainer)
{
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);
    m_log.clear();
    // The message takes the command path, so the log has the command's text and not the one
    // NewItem writes.
    EXPECT_EQ(pFrame->SendMessage(WM_CONTAINER_FRAME_NEW_ITEM), 0);
    EXPECT_EQ(m_log, Log{"command new item"});
}

TEST_F(ContainerFrameTest, KindFramesAreCreatedByTheirClassNames)
{
    const struct {
        UINT nCommand;
        const char* name;
        const char* section;
    } kKinds[] = {
        {ID_VIEW_REMOTECTRL, "CRemoteCtrlFrame", "RemoteCtrlPrefs"}, {ID_VIEW_BEHOST, "CBeHostFrame", "BeHostPrefs"},
        {ID_VIEW_FILEXFER, "CFileXferFrame", "FileXferPrefs"},       {ID_VIEW_GATEWAY, "CGatewayFrame", "GatewayPrefs"},
        {ID_VIEW_ONLINESVC, "COnlineSvcFrame", "OnlineSvcPrefs"},    {ID_VIEW_CALLERS, "CCallerFrame", "CallerPrefs"},
    };
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        CRuntimeClass* pClass = LookupKindFrameClass(kind.nCommand);
        ASSERT_NE(pClass, nullptr);
        // The class found by command and the class found by name must be the same one, as the
        // frame is created below by its name.
        EXPECT_EQ(CRuntimeClass::FromName(kind.name), pClass);
        auto* pFrame = dynamic_cast<CSerialContainerFrame*>(CRuntimeClass::CreateObject(kind.name));
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->GetCommandId(), kind.nCommand);
        EXPECT_STREQ(pFrame->GetProfileSection(), kind.section);
        // All kinds are shown over the same container, which Show keeps from the first round on.
        ASSERT_TRUE(Show(pFrame));
        Close(pFrame);
    }
    // A view command without a frame class gives NULL.
    EXPECT_EQ(LookupKindFrameClass(ID_VIEW_RAS), nullptr);
}

} // namespace
} // namespace vl::test

// The folder chooser behind the browse button: it starts in the container's directory,
// shows only the directory and drive choice, and OK switches to the folder it shows.
#include "FrameFixture.h"

#include "comdlg/CommonDialogIds.h"

namespace vl::test {
namespace {

TEST_F(ContainerFrameTest, BrowsingSwitchesToTheChosenFolderAndTellsTheParent)
{
    std::filesystem::create_directory(m_dir.Path() / "items");
    const std::string start = kernel::ToWindowsPath(m_dir.Path().string());
    m_default = start;
    TestFrame* pFrame = ShowTestFrame();
    ASSERT_NE(pFrame, nullptr);

    std::vector<bool> visible;
    Then([&](HWND dialog) {
        for (int id : {lst1, edt1, cmb1, stc2, chx1, lst2, cmb2, stc1})
            visible.push_back(::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE);
        EXPECT_EQ(Text(dialog, stc1), start);
        // Into the subdirectory, as a double click on it does.
        const HWND list = ::GetDlgItem(dialog, lst2);
        const LRESULT row = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("items"));
        ASSERT_GE(row, 0);
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(lst2, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        Command(dialog, IDOK);
    });
    pFrame->SendMessage(WM_COMMAND, ID_CHOOSE_DIRECTORY);
    ::test::Pump();
    EXPECT_EQ(visible, (std::vector<bool>{false, false, false, false, false, true, true, true}));
    EXPECT_EQ(m_container->m_dir, start + "\\items");
    EXPECT_EQ(Items(pFrame).front(), start + "\\items");
    ASSERT_EQ(m_pMain->m_notes.size(), 1u);
    EXPECT_EQ(m_pMain->m_notes[0].code, NM_CONTAINER_DIR_CHANGED);

    // Cancel changes nothing and tells nobody.
    Then(Press(IDCANCEL));
    pFrame->SendMessage(WM_COMMAND, ID_CHOOSE_DIRECTORY);
    ::test::Pump();
    EXPECT_EQ(m_container->m_dir, start + "\\items");
    EXPECT_EQ(m_pMain->m_notes.size(), 1u);
}

} // namespace
} // namespace vl::test

// The clipboard shared by two processes of one private desktop: the test and the
// clipboard child.
#include "user/user.h"

#include "kernel/globalmem.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "user/support/ChildProcesses.h"

#include <filesystem>
#include <string>

#include <signal.h>

#include <gtest/gtest.h>

namespace {

using test::TextOf;
using test::WaitUntil;

// Members are built in declared order and destroyed in reverse: the directory exists before
// VL_DESKTOP names it, and the variable is set before a child can be started to inherit it.
class ClipboardProcessesTest : public testing::Test {
protected:
    // A failed ASSERT can leave the test with the clipboard open. When it is already closed the
    // call just fails, and its result is ignored.
    void TearDown() override { CloseClipboard(); }

    vl::test::TempDir m_desktop;
    vl::test::ScopedEnv m_env{"VL_DESKTOP", m_desktop.Path().c_str()};
    test::ChildProcesses m_children{VL_CLIPBOARD_CHILD};
};

TEST_F(ClipboardProcessesTest, FilesCopiedInOneProcessArePastedInAnother)
{
    const PROCESS_INFORMATION child = m_children.Start("drop VlClipDropper C:\\items\\first.itm \"D:\\two words.txt\"");
    // The child runs on its own time, so the test polls. Asking whether a format is available
    // needs no opened clipboard.
    ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_HDROP) != FALSE; }));
    const HWND owner = FindWindowA("VlClipDropper", nullptr);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(GetClipboardOwner(), owner);

    ASSERT_TRUE(OpenClipboard(nullptr));
    const HDROP drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    ASSERT_NE(drop, nullptr);
    // The index 0xFFFFFFFF asks for the number of files and needs no buffer.
    ASSERT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    char path[MAX_PATH];
    EXPECT_EQ(DragQueryFileA(drop, 0, path, sizeof path), 18u);
    EXPECT_STREQ(path, "C:\\items\\first.itm");
    EXPECT_EQ(DragQueryFileA(drop, 1, path, sizeof path), 16u);
    EXPECT_STREQ(path, "D:\\two words.txt");

    // Opening with a null window and then emptying leaves no owner. The former owner lives in the
    // child, so its reaction shows up later, as a changed caption.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_TRUE(WaitUntil([&] { return TextOf(owner) == "destroyed"; })) << "the owner hears it lost the clipboard";
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    ASSERT_TRUE(PostMessageA(owner, WM_CLOSE, 0, 0));
    EXPECT_EQ(test::ChildProcesses::ExitCodeAfterEnd(child), 0u);
}

TEST_F(ClipboardProcessesTest, RegisteredFormatsAgreeAcrossProcesses)
{
    // Each process is first to register one of the two names, so agreement is checked in both
    // directions and with different letter case.
    const UINT early = RegisterClipboardFormatA("VlClipEarly");
    const PROCESS_INFORMATION child = m_children.Start("copy shared VLCLIPEARLY VlClipLate");
    ASSERT_EQ(test::ChildProcesses::ExitCodeAfterEnd(child), 0u);
    const UINT late = RegisterClipboardFormatA("vlcliplate");
    ASSERT_GE(early, 0xC000u);
    ASSERT_GE(late, 0xC000u);
    ASSERT_NE(early, late);

    char name[32];
    EXPECT_EQ(GetClipboardFormatNameA(late, name, sizeof name), 10);
    EXPECT_STREQ(name, "VlClipLate") << "as the other process first spelled it";
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Enumeration follows the order in which the child was given the names, early before late.
    EXPECT_EQ(EnumClipboardFormats(0), early);
    EXPECT_EQ(EnumClipboardFormats(early), late);
    for (UINT format : {early, late}) {
        HGLOBAL block = GetClipboardData(format);
        ASSERT_NE(block, nullptr) << format;
        // Six letters and the NUL make 7 bytes.
        EXPECT_EQ(GlobalSize(block), 7u);
        EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "shared");
        GlobalUnlock(block);
    }
}

TEST_F(ClipboardProcessesTest, AnOpenerInAnotherProcessKeepsOthersOutUntilItClosesOrDies)
{
    for (const bool killed : {false, true}) {
        const std::string marker = m_desktop / (killed ? "killed" : "closes");
        const PROCESS_INFORMATION child = m_children.Start("hold " + marker);
        // The marker file is the child's sign that it holds the clipboard. Without this wait the
        // open below could succeed simply by coming first.
        ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(marker); })) << killed;

        SetLastError(0);
        EXPECT_FALSE(OpenClipboard(nullptr)) << killed;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << killed;
        if (killed) {
            // SIGKILL leaves the child no chance to close anything, so the later open succeeds
            // only if a dead opener stops counting.
            ASSERT_EQ(::kill(static_cast<pid_t>(child.dwProcessId), SIGKILL), 0);
            ASSERT_EQ(WaitForSingleObject(child.hProcess, test::kChildPatience), WAIT_OBJECT_0);
        } else {
            // Removing the marker lets the child finish. Waiting for its exit code puts its close
            // before the open below.
            std::filesystem::remove(marker);
            EXPECT_EQ(test::ChildProcesses::ExitCodeAfterEnd(child), 0u);
        }
        EXPECT_TRUE(OpenClipboard(nullptr)) << killed;
        EXPECT_TRUE(CloseClipboard()) << killed;
    }
}

} // namespace

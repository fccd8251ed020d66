// Two processes on one private desktop: the test process and the desktop child.
#include "user/user.h"

#include "kernel/handles.h"
#include "kernel/process.h"
#include "kernel/sync.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr DWORD kPatience = 10000;  // ms; a child that takes longer has hung

// Polls every 2 ms, because the other process acts on its own time. The condition is tried before
// the clock is looked at, so one that already holds succeeds at once. Returns false after 10
// seconds.
bool WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string TextOf(HWND hwnd)
{
    char text[256];
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

class DesktopTest : public testing::Test {
protected:
    // Ends the children a failed test left running; the wait of 0 only asks whether a child is
    // done. This body runs before the members are destroyed, so the desktop directory still exists
    // here. Tests must not close these handles themselves.
    ~DesktopTest() override
    {
        for (const PROCESS_INFORMATION& child : m_children) {
            if (WaitForSingleObject(child.hProcess, 0) != WAIT_OBJECT_0)
                TerminateProcess(child.hProcess, 9);
            CloseHandle(child.hThread);
            CloseHandle(child.hProcess);
        }
    }

    // With `environment` (a block of NUL-separated entries) in place of this process's.
    PROCESS_INFORMATION Start(const std::string& arguments, const char* environment = nullptr)
    {
        // The quotes keep a program path with spaces as one argument. CreateProcessA takes a
        // writable command line, hence the local string and data().
        std::string line = std::string("\"") + VL_DESKTOP_CHILD + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0,
                                   const_cast<char*>(environment), nullptr, &startup, &info))
            << GetLastError();
        // A failed start has already been reported above and leaves a null handle, which must not
        // reach the destructor's list.
        if (info.hProcess)
            m_children.push_back(info);
        return info;
    }

    // Starts a child showing a window of `className` and waits until the desktop shows it
    // as the child leaves it: minimised.
    HWND StartWindow(const char* className, PROCESS_INFORMATION* info = nullptr)
    {
        const PROCESS_INFORMATION started = Start(std::string("window ") + className + " Target");
        if (info)
            *info = started;
        HWND found = nullptr;
        // Finding the window is not enough: the child creates it first and minimises it
        // afterwards, so a test could otherwise see it in between.
        EXPECT_TRUE(WaitUntil([&] { return (found = FindWindowA(className, nullptr)) && IsIconic(found); }))
            << className;
        return found;
    }

    // The wait has to come first, because a running process has no final exit code yet.
    static DWORD ExitCodeAfterEnd(const PROCESS_INFORMATION& info)
    {
        EXPECT_EQ(WaitForSingleObject(info.hProcess, kPatience), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        return code;
    }

    // Lists the "proc-" files in the desktop directory. Tests use it to see that a running child
    // has left something there and that nothing remains after its end.
    std::vector<std::string> FilesOfPlaces() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_desktop.Path())) {
            if (entry.path().filename().string().starts_with("proc-"))
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Declared before the variable that points at it, so it is also removed after VL_DESKTOP is
    // restored.
    vl::test::TempDir m_desktop;
    vl::test::ScopedEnv m_env{"VL_DESKTOP", m_desktop.Path().c_str()};
    std::vector<PROCESS_INFORMATION> m_children;
};

TEST_F(DesktopTest, SecondProcessFindsRestoresRaisesAndClosesTheFirst)
{
    PROCESS_INFORMATION info;
    const HWND hwnd = StartWindow("VlDeskTarget", &info);
    ASSERT_NE(hwnd, nullptr);

    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(IsIconic(hwnd));
    // Class and caption both match without regard to case, and a null argument matches anything.
    EXPECT_EQ(FindWindowA(nullptr, "TARGET"), hwnd);
    EXPECT_EQ(FindWindowA("vldesktarget", "Target"), hwnd);
    EXPECT_EQ(FindWindowA("VlDeskTarget", "Another"), nullptr);
    EXPECT_EQ(TextOf(hwnd), "Target");
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 6);
    char className[64];
    EXPECT_EQ(GetClassNameA(hwnd, className, sizeof className), 12);
    EXPECT_STREQ(className, "VlDeskTarget");
    DWORD pid = 0;
    EXPECT_NE(GetWindowThreadProcessId(hwnd, &pid), 0u);
    EXPECT_EQ(pid, info.dwProcessId);
    // The vector travels through the LPARAM because the callback cannot capture. Only this window
    // is counted, since the child shows a companion window as well.
    std::vector<HWND> listed;
    EnumWindows(
        [](HWND h, LPARAM out) {
            reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&listed));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), hwnd), 1);

    // The result tells whether the window was visible before the call, not whether the call
    // worked.
    EXPECT_TRUE(ShowWindow(hwnd, SW_RESTORE));  // it was visible, if minimised
    // The child carries out the restore itself, so the change is waited for.
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(hwnd); }));
    EXPECT_TRUE(SetForegroundWindow(hwnd));
    EXPECT_TRUE(BringWindowToTop(hwnd));
    // The child works out its exit code when it handles WM_CLOSE, so the close is posted after the
    // three requests it reports on: 1 + 2 + 4 = 7.
    ASSERT_TRUE(PostMessageA(hwnd, WM_CLOSE, 0, 0));

    EXPECT_EQ(ExitCodeAfterEnd(info), 7u) << "restored 1, foreground 2, on top 4";
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(FindWindowA("VlDeskTarget", nullptr), nullptr);
    EXPECT_TRUE(FilesOfPlaces().empty());
}

TEST_F(DesktopTest, WindowOfAKilledProcessIsGoneAtOnce)
{
    PROCESS_INFORMATION info;
    const HWND hwnd = StartWindow("VlDeskKilled", &info);
    ASSERT_NE(hwnd, nullptr);
    // Makes sure there is something to remove; without it the last check could pass on a desktop
    // that never had such a file.
    ASSERT_FALSE(FilesOfPlaces().empty());

    // SIGKILL cannot be handled, so the child removes neither its window nor its files.
    ASSERT_EQ(::kill(static_cast<pid_t>(info.dwProcessId), SIGKILL), 0);
    ASSERT_EQ(WaitForSingleObject(info.hProcess, kPatience), WAIT_OBJECT_0);

    // There is no WaitUntil here on purpose: the very first lookup after the death must already
    // miss the window.
    EXPECT_EQ(FindWindowA("VlDeskKilled", nullptr), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessageA(hwnd, WM_CLOSE, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(FilesOfPlaces().empty()) << "what the killed process left is removed";
}

TEST_F(DesktopTest, PointerMessagesAreRefusedAndNumbersCross)
{
    const HWND hwnd = StartWindow("VlDeskMessages");
    ASSERT_NE(hwnd, nullptr);
    char text[] = "never read";
    // Each of these messages carries a pointer or handle that means something only in the sending
    // process, so the post itself must fail.
    for (UINT message : {WM_SETTEXT, WM_GETTEXT, WM_COPYDATA, WM_NOTIFY, WM_SETFONT, WM_CREATE}) {
        SetLastError(0);
        EXPECT_FALSE(PostMessageA(hwnd, message, 0, reinterpret_cast<LPARAM>(text))) << message;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << message;
    }

    // The child writes both numbers into its caption, which this process can read, so the text
    // proves that the values arrived.
    ASSERT_TRUE(PostMessageA(hwnd, WM_COMMAND, 1234, 56));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(hwnd) == "command 1234 56"; })) << TextOf(hwnd);
    // The same name gives the same number in both processes.
    const UINT ping = RegisterWindowMessageA("vldesktopPING");
    ASSERT_GE(ping, 0xC000u);
    ASSERT_TRUE(PostMessageA(hwnd, ping, 7, 8));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(hwnd) == "ping 7 8"; })) << TextOf(hwnd);
}

TEST_F(DesktopTest, CallsNotServedAcrossProcessesFailCleanly)
{
    const HWND hwnd = StartWindow("VlDeskUnserved");
    ASSERT_NE(hwnd, nullptr);
    RECT rect;
    // Each entry turns its call's own result into success or failure, so one loop covers them all.
    // 77 is not a ShowWindow command.
    const struct {
        const char* call;
        std::function<bool()> succeeds;
    } kCalls[] = {
        {"SendMessageA", [&] { return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")) != 0; }},
        {"SetWindowTextA", [&] { return SetWindowTextA(hwnd, "x") != FALSE; }},
        {"DestroyWindow", [&] { return DestroyWindow(hwnd) != FALSE; }},
        {"GetWindowRect", [&] { return GetWindowRect(hwnd, &rect) != FALSE; }},
        {"SetWindowPos", [&] { return SetWindowPos(hwnd, nullptr, 1, 1, 5, 5, SWP_NOZORDER) != FALSE; }},
        {"SetWindowLongA", [&] { return SetWindowLongA(hwnd, GWL_STYLE, 0) != 0; }},
        {"ShowWindow", [&] { return ShowWindow(hwnd, 77) != FALSE; }},
    };
    for (const auto& c : kCalls) {
        SetLastError(0);
        EXPECT_FALSE(c.succeeds()) << c.call;
        // Either error will do; what matters is that the call fails and says why.
        EXPECT_TRUE(GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_INVALID_PARAMETER)
            << c.call << " " << GetLastError();
    }
    // The refused calls, two of which tried to set the caption to "x", had no effect on the
    // child's window.
    EXPECT_EQ(TextOf(hwnd), "Target");
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(DesktopTest, ProcessOnARefusedDirectoryKeepsItsWindowsToItself)
{
    // Mode 0755 lets others read the directory, which is what gets it refused as a desktop.
    const fs::path open = m_desktop.Path() / "open";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    // Overrides the fixture's VL_DESKTOP until the end of this test, so the child inherits the
    // refused directory.
    vl::test::ScopedEnv env("VL_DESKTOP", open.c_str());
    EXPECT_EQ(ExitCodeAfterEnd(Start("lonely VlDeskLonely")), 0u) << "its window is made all the same";
    // The child got its window without writing anything into the directory it refused.
    EXPECT_TRUE(fs::is_empty(open));
}

TEST_F(DesktopTest, StartedProcessDoesNotInheritTheUiScript)
{
    // Set in this process, so a child that inherited everything would end with 1.
    vl::test::ScopedEnv script("VL_UISCRIPT", "/nonexistent/script.txt");
    EXPECT_EQ(ExitCodeAfterEnd(Start("env VL_UISCRIPT")), 0u);
    EXPECT_EQ(ExitCodeAfterEnd(Start("env VL_DESKTOP")), 1u) << "other variables are passed on";
    // The written NUL ends the last entry, and the literal's own NUL after it ends the block.
    const char kBlock[] = "VL_UISCRIPT=/given/script.txt\0VL_KEPT=1\0";
    EXPECT_EQ(ExitCodeAfterEnd(Start("env VL_UISCRIPT", kBlock)), 0u) << "nor from a block the caller gives";
    // VL_KEPT exists only in the block, so 1 shows that the block was used and only the script
    // entry was left out.
    EXPECT_EQ(ExitCodeAfterEnd(Start("env VL_KEPT", kBlock)), 1u);
}

} // namespace

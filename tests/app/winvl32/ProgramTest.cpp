// WINVL32 as a user meets it: the main window and its bars, the splash, and items started
// from the recent programs, as a process or through the host service.
#include "support/Argv.h"
#include "support/HostService.h"
#include "support/ServiceCleanup.h"
#include "support/TempDir.h"

#include "vlcfgmgr.h"

#include "kernel/registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramRun {
    int exitCode = -1;
    std::string log;
};

class Winvl32 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first-run wizard is done.
        ASSERT_NE(VLRegSetOptionValue(0, 14, 1), 0);
    }

    pid_t Start(const std::string& script, const std::string& logName, std::vector<std::string> env = {})
    {
        const std::string scriptFile = m_dir / (logName + ".txt");
        std::ofstream(scriptFile) << script;
        env.push_back("VL_CLOCK=virtual");
        if (!script.empty())
            env.insert(env.end(), {"VL_UISCRIPT=" + scriptFile, "VL_UILOG=" + (m_dir / logName), "VL_UITIMEOUT=30"});
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        std::vector<std::string> args{VL_WINVL32};
        std::vector<char*> argv = vl::test::ArgvOf(args), envp = vl::test::ArgvOf(env);
        pid_t pid = 0;
        return posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
    }
    ProgramRun Finish(pid_t pid, const std::string& logName)
    {
        ProgramRun run;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.exitCode = WEXITSTATUS(status);
        run.log = ReadFile(m_dir / logName);
        return run;
    }
    ProgramRun Run(const std::string& script, std::vector<std::string> env = {})
    {
        return Finish(Start(script, "run", std::move(env)), "run");
    }

    static void SetProfile(const char* section, const char* name, const std::string& value)
    {
        HKEY hKey = nullptr;
        const std::string key = std::string("Software\\Velmora\\WINVL32\\") + section;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(hKey);
    }

    vl::test::TempDir m_dir;
};

TEST_F(Winvl32, TheMainWindowShowsItsMenuActionBarAndStatusBar)
{
    const std::string dump = m_dir / "main.dump";
    const std::string snapshot = std::string(VL_SNAPSHOT_DIR) + "/winvl32-main.png";
    const ProgramRun run = Run("wait @\"Velmora\"\n"
                               "advance 3000\n"
                               "expect menu @\"Velmora\" \"View/Remote Control\" enabled\n"
                               "expect menu @\"Velmora\" \"View/Dial-Up Networking\" disabled\n"
                               "expect menu @\"Velmora\" \"View/Action Bar\" checked\n"
                               "expect menu @\"Velmora\" \"Tools/Options...\" disabled\n"
                               "expect menu @\"Velmora\" \"Tools/Shared Data...\" absent\n"
                               "dump @\"Velmora\" \"" + dump + "\"\n"
                               "snap @\"Velmora\" \"" + snapshot + "\"\n"
                               "quit 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(ReadFile(dump), ReadFile(VL_WINVL32_GOLDEN));
}

TEST_F(Winvl32, TheSplashClosesAfterItsTimeOrAClick)
{
    const ProgramRun timed = Run("wait @\"Velmora\"\n"
                                 "expect .AfxWnd visible\n"
                                 "advance 2400\n"
                                 "expect .AfxWnd visible\n"
                                 "advance 200\n"
                                 "expect gone .AfxWnd\n"
                                 "quit 0\n");
    EXPECT_EQ(timed.exitCode, 0) << timed.log;
    const ProgramRun clicked = Run("wait @\"Velmora\"\n"
                                   "click .AfxWnd\n"
                                   "expect gone .AfxWnd\n"
                                   "quit 0\n");
    EXPECT_EQ(clicked.exitCode, 0) << clicked.log;
}

TEST_F(Winvl32, ARecentProgramStartsWithItsArgumentsAndClosesTheWindow)
{
    const std::string host = std::string(std::getenv("VL_PROG_DIR")) + "/VLHOST32.EXE";
    SetProfile("RecentFiles", "AppName0", vl::kernel::ToWindowsPath(host));
    SetProfile("RecentFiles", "CommandLine0", "\"C:\\My Items\\it's \\\"here\\\".vl\" /x");
    SetProfile("RecentFiles", "MenuName0", "Mine");
    const ProgramRun run = Run("wait @\"Velmora\"\ncommand @\"Velmora\" 40013\nwaitgone @\"Velmora\"\n",
                               {"VL_PLATFORM=95"});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const std::vector<vl::test::HostRun> runs = vl::test::WaitForHostRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].startedAs, "program");
    EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"C:\\My Items\\it's \"here\".vl", "/x"}));
    ::kill(std::stoi(runs[0].pid), SIGTERM);
}

TEST_F(Winvl32, OnNTTheHostServiceIsStoppedAfterAYesAndStartedWithTheItem)
{
    ASSERT_TRUE(vl::test::RegisterHostService());
    vl::test::ServiceCleanup cleanup(vl::test::kHostServiceName);
    SetProfile("RecentFiles", "AppName0", "vlhost32.exe");
    SetProfile("RecentFiles", "CommandLine0", "\"C:\\Items\\a b.vl\"");
    SetProfile("RecentFiles", "MenuName0", "Host");
    // Not running: no question; the item is stored and the service started.
    ProgramRun run = Run("wait @\"Velmora\"\ncommand @\"Velmora\" 40013\nwaitgone @\"Velmora\" 20000\n"
                         "expect messageboxes 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    std::vector<vl::test::HostRun> runs = vl::test::WaitForHostRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].option, "\"C:\\Items\\a b.vl\"");

    // Running: No leaves it alone, Yes restarts it with the new item.
    SetProfile("RecentFiles", "CommandLine0", "\"C:\\Items\\other.vl\"");
    run = Run("wait @\"Velmora\"\nanswer messagebox ~\"is running\" press No\ncommand @\"Velmora\" 40013\n"
              "advance 100\nexpect messageboxes 1\nexpect @\"Velmora\" visible\n"
              "answer messagebox ~\"is running\" press Yes\ncommand @\"Velmora\" 40013\n"
              "waitgone @\"Velmora\" 20000\n");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    runs = vl::test::WaitForHostRuns(2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].stopped);
    EXPECT_EQ(runs[1].option, "\"C:\\Items\\other.vl\"");
}

} // namespace

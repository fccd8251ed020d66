// WINVL32 as a user meets it: the main window and its bars, the splash, a second start, the
// placement kept between runs, and items started from the recent programs, as a process or
// through the host service.
#include "app/support/ProfileValue.h"
#include "support/HostService.h"
#include "support/ScriptedProcess.h"
#include "support/ServiceCleanup.h"
#include "support/TempDir.h"

#include "vlcfgmgr.h"

#include "kernel/registry.h"
#include "user/user.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <thread>

namespace {

using vl::test::ReadTextFile;

// The splash stays up for 2500 ms of virtual time, and a quit closes the first window it finds.
constexpr char kQuit[] = "advance 2600\nquit 0\n";

// A menu's items, one a line, indented by depth: "text id", or "----" for a separator.
void DumpMenu(HMENU hMenu, int depth, std::string& out)
{
    // GetMenuItemCount gives -1 for a bad handle and 0 for an empty menu; pos is signed, so in
    // both cases the loop adds nothing.
    for (int pos = 0; pos < GetMenuItemCount(hMenu); ++pos) {
        char text[128] = {};
        GetMenuStringA(hMenu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        const HMENU hPopup = GetSubMenu(hMenu, pos);
        // The id is 0 for a separator and (UINT)-1 for an item that opens a submenu, so the popup
        // has to be tested first, or 4294967295 would be printed. At depth 1 an item A with id
        // 40003 gives two spaces and "A 40003".
        const UINT id = GetMenuItemID(hMenu, pos);
        out += std::string(static_cast<size_t>(depth) * 2, ' ');
        out += hPopup ? std::string(text) : id == 0 ? std::string("----") : std::string(text) + " " + std::to_string(id);
        out += '\n';
        if (hPopup)
            DumpMenu(hPopup, depth + 1, out);
    }
}

// The menus of an ordinary start and of administrator mode, as the resource library holds them.
std::string DumpMainMenus()
{
    // VL_PROG_DIR has to be set: a std::string cannot be made from the null pointer getenv returns
    // for a missing variable.
    const std::string library = vl::kernel::ToWindowsPath(std::string(std::getenv("VL_PROG_DIR")) + "/vlres.dll");
    HMODULE hRes = LoadLibraryA(library.c_str());
    std::string out;
    for (UINT id : {2005u, 12002u}) {
        // Without the library both heading lines still come out, with no items under them, so the
        // gap shows in the caller's comparison.
        HMENU hMenu = hRes ? LoadMenuA(hRes, MAKEINTRESOURCEA(id)) : nullptr;
        out += "menu " + std::to_string(id) + "\n";
        if (hMenu) {
            DumpMenu(hMenu, 1, out);
            // A menu from LoadMenuA that is attached to no window belongs to the caller, who has
            // to destroy it.
            DestroyMenu(hMenu);
        }
    }
    if (hRes)
        FreeLibrary(hRes);
    return out;
}

using ProgramRun = vl::test::ScriptedRun;

// Start launches a program with a script, Finish collects its exit code and log, and Run does both
// in turn. The script and log files are named after logName, so Finish needs the name given to
// Start, and two programs alive at once need different names.
class Winvl32 : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no program starts with the
    // option unset. Removing a log that does not exist merely fails, and the result is ignored.
    void SetUp() override
    {
        // The first-run wizard is done.
        ASSERT_NE(VLRegSetOptionValue(0, 14, 1), 0);
        // The host's log is the test process's: each test reads only its own starts.
        std::remove(vl::test::HostLogPath().c_str());
    }

    // The lists are taken by value, so the clock setting added here does not reach the caller's
    // own list. A test that needs switches passes the program as the first element of args.
    pid_t Start(const std::string& script, const std::string& logName, std::vector<std::string> env = {},
                std::vector<std::string> args = {VL_WINVL32})
    {
        env.push_back("VL_CLOCK=virtual");
        return vl::test::StartScripted(std::move(args), script, m_dir / (logName + ".txt"), m_dir / logName,
                                       std::move(env));
    }
    ProgramRun Finish(pid_t pid, const std::string& logName) { return vl::test::FinishScripted(pid, m_dir / logName); }
    // Repeated runs in one test share the name "run"; that works because one run is finished
    // before the next begins.
    ProgramRun Run(const std::string& script, std::vector<std::string> env = {})
    {
        return Finish(Start(script, "run", std::move(env)), "run");
    }

    // A missing key, a missing value and a value longer than four bytes give -1, so a check for 0
    // or for a positive number also proves that the program wrote the value. The type is read but
    // not compared.
    static int ContextValue(const char* name)
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Velmora\\WINVL32\\Context", 0, KEY_READ, &hKey) !=
            ERROR_SUCCESS)
            return -1;
        DWORD value = 0, type = 0, size = sizeof value;
        const LONG result = RegQueryValueExA(hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
        RegCloseKey(hKey);
        return result == ERROR_SUCCESS ? static_cast<int>(value) : -1;
    }
    static void SetContext(const char* name, DWORD value) { vl::test::SetProfileValue("Context", name, value); }
    // The string counterpart of SetContext. ASSERT_EQ needs a function returning void, and its
    // failure leaves this function alone: the calling test goes on.
    static void SetProfile(const char* section, const char* name, const std::string& value)
    {
        HKEY hKey = nullptr;
        const std::string key = std::string("Software\\Velmora\\WINVL32\\") + section;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        // The stored size counts the terminating null, which belongs to the data of a REG_SZ
        // value.
        RegSetValueExA(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(hKey);
    }

    // GoogleTest makes a new fixture object for each test, so scripts, logs, dumps and the private
    // program directory are not shared between tests.
    vl::test::TempDir m_dir;
};

// The 3000 ms advance takes the clock past the splash's 2500, so the dump and the final quit meet
// the main window alone. The golden file holds the window dump followed directly by the text of
// both menus, so a change to either one shows up here.
TEST_F(Winvl32, TheMainWindowShowsItsMenuActionBarAndStatusBar)
{
    const std::string dump = m_dir / "main.dump";
    // The picture goes to a directory outside m_dir and so stays after the test; nothing here
    // compares it.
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
    // With every button shown no command is removed: the window has menu 2005 as it is.
    EXPECT_EQ(ReadTextFile(dump) + DumpMainMenus(), ReadTextFile(VL_WINVL32_GOLDEN));
}

// A program directory of the test's own, where velmora.bin is kept: the program copied, the
// rest linked.
std::string PrivateProgram(const vl::test::TempDir& dir)
{
    namespace fs = std::filesystem;
    // Good for one call per directory: copy_file and create_symlink throw if the target is already
    // there. velmora.bin is left out so that the first start finds no password record, and what
    // the program writes stays in this directory.
    const fs::path prog = fs::path(dir.Path()) / "prog";
    fs::create_directory(prog);
    for (const fs::directory_entry& entry : fs::directory_iterator(std::getenv("VL_PROG_DIR"))) {
        const fs::path name = entry.path().filename();
        if (name == "WINVL32.EXE")
            fs::copy_file(entry.path(), prog / name);
        else if (name != "velmora.bin")
            fs::create_symlink(entry.path(), prog / name);
    }
    return (prog / "WINVL32.EXE").string();
}

// The first start finds no record and asks for a new password twice; the second finds the record
// and asks for it once. The switch is given as "x/a" and then as "/A", so it has to be found
// behind another character and in either case.
TEST_F(Winvl32, SlashAAsksForAFirstPasswordThenForItAndAWrongOneIsRefused)
{
    const std::string program = PrivateProgram(m_dir);
    const std::string record = std::filesystem::path(program).parent_path() / "velmora.bin";
    // Both starts get the same setting, so the record is read back under the one it was written
    // with.
    const std::vector<std::string> env{"VL_SECRET_SCRYPT_LOG2N=10"};
    ProgramRun run = Finish(Start(std::string("wait @\"Set Start-up Password\"\n"
                                              "type @\"Set Start-up Password\" #10097 \"Secret1\"\n"
                                              "key @\"Set Start-up Password\" #10097 Enter\n"
                                              "type @\"Set Start-up Password\" #10098 \"Secret1\"\n"
                                              "key @\"Set Start-up Password\" #10098 Enter\n"
                                              "wait @\"Velmora\"\n"
                                              "expect menu @\"Velmora\" \"Tools/Start-up Password...\" enabled\n"
                                              "expect menu @\"Velmora\" \"Tools/Shared Data...\" disabled\n") +
                                      kQuit,
                                  "first", env, {program, "x/a"}),
                            "first");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // The record is read after Finish, when the program has ended and the file is complete. Its
    // size is fixed, and the typed password must not appear in it as plain text.
    const std::string bytes = ReadTextFile(record);
    EXPECT_EQ(bytes.size(), 2228u);
    EXPECT_EQ(bytes.find("Secret1"), std::string::npos);

    // "secret1" differs from the stored password in one letter's case, which is enough to be
    // refused. The answer is set up before Enter, as the message box would otherwise wait for a
    // user. Cancel (#2) in the dialog that returns still opens the main window, but without the
    // administrator's menu item.
    run = Finish(Start(std::string("answer messagebox \"Incorrect Password\" press OK\n"
                                   "wait @\"Start-up Password\"\n"
                                   "type @\"Start-up Password\" #10097 \"secret1\"\n"
                                   "key @\"Start-up Password\" #10097 Enter\n"
                                   "expect messagebox \"Incorrect Password\"\n"
                                   "expect messagebox caption \"Error\"\n"
                                   "wait @\"Start-up Password\"\n"
                                   "click @\"Start-up Password\" #2\n"
                                   "wait @\"Velmora\"\n"
                                   "expect menu @\"Velmora\" \"Tools/Start-up Password...\" absent\n") +
                           kQuit,
                       "second", env, {program, "/A"}),
                 "second");
    EXPECT_EQ(run.exitCode, 0) << run.log;
}

// A modal dialog disables its owner and enables it again on closing, which the two checks on the
// main window show. The splash is dismissed beforehand; the second advance in kQuit then has
// nothing left to close.
TEST_F(Winvl32, PrintSetupRunsTheFrameworksPrintSetupDialog)
{
    const ProgramRun run = Run(std::string("wait @\"Velmora\"\nadvance 2600\n"
                                           "menu @\"Velmora\" \"File/Print Setup...\"\n"
                                           "wait @\"Print Setup\"\n"
                                           "expect @\"Velmora\" disabled\n"
                                           "click @\"Print Setup\" #2\n"
                                           "waitgone @\"Print Setup\"\n"
                                           "expect @\"Velmora\" enabled\n") +
                               kQuit);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("FAIL"), std::string::npos) << run.log;
}

// The command is posted by its id, and the answer stands ready before it, so the box closes at
// once and its text and caption are checked afterwards from the record.
TEST_F(Winvl32, TheActivityReportWithoutItsFunctionSaysSo)
{
    const ProgramRun run = Run(std::string("wait @\"Velmora\"\nanswer messagebox press OK\n"
                                           "command @\"Velmora\" 32823\nadvance 10\n"
                                           "expect messagebox \"Error loading LogReport function\"\n"
                                           "expect messagebox caption \"Error\"\n") +
                               kQuit);
    EXPECT_EQ(run.exitCode, 0) << run.log;
}

TEST_F(Winvl32, TheSplashClosesAfterItsTimeOrAClick)
{
    // 2400 ms is still short of the splash's 2500; another 200 makes 2600, and it has gone.
    const ProgramRun timed = Run("wait @\"Velmora\"\n"
                                 "expect .AfxWnd visible\n"
                                 "advance 2400\n"
                                 "expect .AfxWnd visible\n"
                                 "advance 200\n"
                                 "expect gone .AfxWnd\n"
                                 "quit 0\n");
    EXPECT_EQ(timed.exitCode, 0) << timed.log;
    // No time is advanced here, so the click alone must have closed the splash.
    const ProgramRun clicked = Run("wait @\"Velmora\"\n"
                                   "click .AfxWnd\n"
                                   "expect gone .AfxWnd\n"
                                   "quit 0\n");
    EXPECT_EQ(clicked.exitCode, 0) << clicked.log;
}

// The first program's sleep keeps its window up while the second looks for it. Both are alive
// together, hence the separate names.
TEST_F(Winvl32, ASecondStartBringsTheFirstWindowForwardAndEnds)
{
    const pid_t first = Start(std::string("wait @\"Velmora\"\nsleep 1500\n") + kQuit, "first");
    ASSERT_GT(first, 0);
    // Polls for up to 500 times 10 ms, about five seconds, until the first program's window can be
    // found from this process.
    for (int i = 0; i < 500 && !FindWindowA("WINVL32", nullptr); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A failure here must not return early, since both programs still have to be finished.
    EXPECT_TRUE(FindWindowA("WINVL32", nullptr));
    // The second start runs no script: it finds the first's window and ends by itself.
    const pid_t second = Start("", "second");
    // The second is awaited first: it has to end while the first is still open.
    EXPECT_EQ(Finish(second, "second").exitCode, 0);
    EXPECT_EQ(Finish(first, "first").exitCode, 0);
}

// Values are set between runs because the program takes them up at its start and writes them at
// its end. The first run shows the defaults being saved, the second a good placement surviving,
// the third bad values being dropped.
TEST_F(Winvl32, ThePlacementAndViewAreKeptAndBadOnesIgnored)
{
    ProgramRun run = Run(std::string("wait @\"Velmora\"\n") + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(ContextValue("View"), 0);
    EXPECT_GT(ContextValue("Width"), 0);

    SetContext("XPos", 40);
    SetContext("YPos", 30);
    SetContext("Width", 500);
    SetContext("Height", 350);
    SetContext("State", 1);
    run = Run(std::string("wait @\"Velmora\"\n") + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // 40 and 500 come back only if the program opened with them and saved them again; otherwise
    // its own defaults would have replaced them.
    EXPECT_EQ(ContextValue("XPos"), 40);
    EXPECT_EQ(ContextValue("Width"), 500);

    // Off the screen, or a view that is the exit command: neither is used.
    SetContext("XPos", 100000);
    SetContext("View", 32776);
    // Written out without kQuit, because the visibility check has to stand between the splash's
    // end and the quit.
    run = Run("wait @\"Velmora\"\nadvance 2600\nexpect @\"Velmora\" visible\nquit 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(ContextValue("XPos"), 100000);
}

// Recent program 0 is made of three values with the same number, and command 40013 starts it. The
// script has no quit, as starting the item is what closes the window.
TEST_F(Winvl32, ARecentProgramStartsWithItsArgumentsAndClosesTheWindow)
{
    const std::string host = std::string(std::getenv("VL_PROG_DIR")) + "/VLHOST32.EXE";
    SetProfile("RecentFiles", "AppName0", vl::kernel::ToWindowsPath(host));
    // The stored text is "C:\My Items\it's \"here\".vl" /x with its quotes and backslashes. The
    // host must receive two arguments: the path, with its spaces and inner quotes kept, and /x.
    SetProfile("RecentFiles", "CommandLine0", "\"C:\\My Items\\it's \\\"here\\\".vl\" /x");
    SetProfile("RecentFiles", "MenuName0", "Mine");
    // The platform setting makes the program start the host as a process; the NT test below runs
    // without it and goes through the service.
    const ProgramRun run = Run("wait @\"Velmora\"\ncommand @\"Velmora\" 40013\nwaitgone @\"Velmora\"\n",
                               {"VL_PLATFORM=95"});
    // The program ends by itself, perhaps before its script has written the summary.
    EXPECT_EQ(run.log.find("FAIL"), std::string::npos) << run.log;
    // The host is a separate process that writes its own log, so its entry may come after the
    // program has ended. The pid in that entry is what the test uses to stop it.
    const std::vector<vl::test::HostRun> runs = vl::test::WaitForHostRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].startedAs, "program");
    EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"C:\\My Items\\it's \"here\".vl", "/x"}));
    ::kill(std::stoi(runs[0].pid), SIGTERM);
}

TEST_F(Winvl32, OnNTTheHostServiceIsStoppedAfterAYesAndStartedWithTheItem)
{
    ASSERT_TRUE(vl::test::RegisterHostService());
    // A local object, so it is destroyed on every way out of the test, a failed ASSERT included.
    vl::test::ServiceCleanup cleanup(vl::test::kHostServiceName);
    // The bare name in lower case, with no directory, has to be enough for the item to be taken as
    // the host.
    SetProfile("RecentFiles", "AppName0", "vlhost32.exe");
    SetProfile("RecentFiles", "CommandLine0", "\"C:\\Items\\a b.vl\"");
    SetProfile("RecentFiles", "MenuName0", "Host");
    // Not running: no question; the item is stored and the service started.
    ProgramRun run = Run("wait @\"Velmora\"\ncommand @\"Velmora\" 40013\nwaitgone @\"Velmora\" 20000\n"
                         "expect messageboxes 0\n");
    EXPECT_EQ(run.log.find("FAIL"), std::string::npos) << run.log;
    std::vector<vl::test::HostRun> runs = vl::test::WaitForHostRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    // The service gets the command line as one stored string, quotes included, where a process
    // gets it split into arguments.
    EXPECT_EQ(runs[0].option, "\"C:\\Items\\a b.vl\"");

    // Running: No leaves it alone, Yes restarts it with the new item.
    SetProfile("RecentFiles", "CommandLine0", "\"C:\\Items\\other.vl\"");
    // The service from the first run is still running, so the same command now asks. After No
    // there has been one box and the window stays; the second answer then turns the same question
    // into a Yes. Stopping and starting a service takes a while, hence the 20000 ms limit.
    run = Run("wait @\"Velmora\"\nanswer messagebox ~\"is running\" press No\ncommand @\"Velmora\" 40013\n"
              "advance 100\nexpect messageboxes 1\nexpect @\"Velmora\" visible\n"
              "answer messagebox ~\"is running\" press Yes\ncommand @\"Velmora\" 40013\n"
              "waitgone @\"Velmora\" 20000\n");
    EXPECT_EQ(run.log.find("FAIL"), std::string::npos) << run.log;
    // The log is cleared in SetUp alone, so the first start is still entry 0, now marked as
    // stopped, and the restart is entry 1.
    runs = vl::test::WaitForHostRuns(2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].stopped);
    EXPECT_EQ(runs[1].option, "\"C:\\Items\\other.vl\"");
}


// Options of group 9 and the bar they give: its slots, and the menu items removed with them.
TEST_F(Winvl32, TheActionBarShowsTheButtonsItsOptionsAllow)
{
    // Each case lists the options turned off, the slots the bar must then have, with '|' for a
    // separator, and script lines for the menu. Turning off option 0 takes 40003 away together
    // with the separator after it; option 6 takes 32772. With 0 to 6 off just 32776 remains, and
    // with 7 off too the bar is empty.
    struct Case {
        std::vector<int> off;
        const char* buttons;
        const char* menuChecks;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, "32776", "expect menu @\"Velmora\" \"View/Be-a-Host\" absent\n"
                                         "expect menu @\"Velmora\" \"File/New or Recent...\" absent\n"},
        {{0}, "32773 32780 40001 32774 32777 32772 | 32776", "expect menu @\"Velmora\" \"View/Be-a-Host\" enabled\n"},
        {{6}, "40003 | 32773 32780 40001 32774 32777 | 32776",
         "expect menu @\"Velmora\" \"View/Online Service\" absent\n"
         "expect menu @\"Velmora\" \"File/New Item/Online Service Item\" enabled\n"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, "", "expect menu @\"Velmora\" \"View/Action Bar\" disabled\n"},
    };
    // The options outlive a run, so all eight are set to 1 before a case turns its own off;
    // otherwise the previous case would still count.
    for (const Case& c : cases) {
        for (int id = 0; id < 8; ++id)
            VLSetOptionValue(9, id, 1);
        for (int id : c.off)
            VLSetOptionValue(9, id, 0);
        const ProgramRun run = Run(std::string("wait @\"Velmora\"\n") + "expect .ToolbarWindow32 buttons \"" +
                                   c.buttons + "\"\n" + c.menuChecks + kQuit);
        EXPECT_EQ(run.exitCode, 0) << c.buttons << "\n" << run.log;
    }
}

} // namespace

// WINVL32 editing the items of each item-file kind as a person would: the kind's wizard run
// from the new-item row, rename in place through the label edit, delete with and without
// the confirmation, the Enter keys, and damaged item files among good ones.
#include "app/support/ProfileValue.h"
#include "support/HostService.h"
#include "app/support/ItemManagers.h"
#include "support/ScriptedProcess.h"
#include "support/ScriptText.h"
#include "support/TempDir.h"

#include "itemdata/KindObjectMgrs.h"
#include "kernel/Paths.h"
#include "vlcfgmgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using vl::test::ManagerOf;
using vl::test::ScriptQuoted;

namespace fs = std::filesystem;

// What Enter on an item starts: a program of the program directory, whose start line in
// its log begins with `started`, and the arguments before the item's file; or, with no
// log, the item's property sheet.
struct Opens {
    const char* log = nullptr;  // under XDG_RUNTIME_DIR
    const char* started = nullptr;
    std::vector<std::string> arguments;
    std::vector<std::string> env;  // of the runs of WINVL32
};

struct Kind {
    const char* test;  // the name of the test instance
    const char* menu;  // the View menu's item
    const char* wizard;
    const char* extension;
    bool login;  // the wizard asks for a log-in name, which may not be empty
    Opens opens;
    vl::test::ManagerMaker makeManager;
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.test;
}

const Opens kCallProgram{"item-programs.log", "start VLCALL32.EXE ", {}, {}};
// Started as a plain program, not as the service it is on NT.
const Opens kHost{"vlhost32.log", "start pid=", {}, {"VL_PLATFORM=95"}};

const Kind kKinds[] = {
    {"RemoteControl", "Remote Control", "New Remote Control Item", ".vrc", false, kCallProgram,
     ManagerOf<CCallHostObjectMgr>()},
    {"BeAHost", "Be-a-Host", "New Be-a-Host Item", ".vbh", false, kHost, ManagerOf<CBeHostObjectMgr>()},
    {"FileTransfer", "File Transfer", "New File Transfer Item", ".vrc", false,
     {"item-programs.log", "start VLCALL32.EXE ", {"/F"}, {}}, ManagerOf<CCallHostObjectMgr>()},
    {"Gateway", "Gateway", "New Gateway Item", ".vgw", false, {"item-programs.log", "start VLGATE32.EXE ", {}, {}},
     ManagerOf<CGatewayObjectMgr>()},
    {"OnlineService", "Online Service", "New Online Service Item", ".vos", false,
     {"item-programs.log", "start VLTERM32.EXE ", {}, {}}, ManagerOf<COnlineServiceObjectMgr>()},
    {"Callers", "Callers", "New Caller", ".vcl", true, {}, ManagerOf<CCallerObjectMgr>()},
};

// One start of a program, from its log.
struct Started {
    pid_t pid = 0;
    std::vector<std::string> arguments;
};

std::vector<Started> ReadStarts(const Opens& opens)
{
    std::vector<Started> starts;
    std::ifstream in(std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + opens.log);
    bool ours = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("start ")) {
            ours = line.starts_with(opens.started);
            if (ours)
                starts.push_back({static_cast<pid_t>(std::stoi(line.substr(line.find("pid=") + 4))), {}});
        } else if (ours && line.starts_with("argument=")) {
            starts.back().arguments.push_back(line.substr(9));
        }
    }
    return starts;
}

class ItemEdit : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        ASSERT_NE(VLRegSetOptionValue(0, 14, 1), 0);  // the first-run wizard is done
        ASSERT_NE(VLRegSetOptionString(0, 20, Directory().c_str()), 0);
        m_manager.reset(Param().makeManager());
        ASSERT_NE(m_manager->ConnectToIOEngine(Directory().c_str(), 0x140), 0);
    }
    void TearDown() override
    {
        // The host stays up until it is asked to end.
        if (Param().opens.log == kHost.log)
            for (const Started& start : ReadStarts(kHost))
                ::kill(start.pid, SIGTERM);
    }

    static const Kind& Param() { return GetParam(); }
    static bool Launches() { return Param().opens.log != nullptr; }
    std::string Directory() const { return vl::kernel::ToWindowsPath(m_items.Path().string()); }
    fs::path ItemFile(const std::string& name) const { return m_items.Path() / (name + Param().extension); }

    void MakeItem(const std::string& name)
    {
        CSerialObject* item = m_manager->CreateObject(name.c_str(), 0, nullptr);
        ASSERT_NE(item, nullptr) << name;
        item->Close();
    }

    // Runs the script once the main window shows the kind's list; the exit code and log.
    // Without `quit` the script leaves the program running, to end by itself.
    vl::test::ScriptedRun Run(const std::string& script, bool quit = true)
    {
        // The splash stays up for 2500 ms of virtual time.
        const std::string shown = "wait @\"Velmora\"\nadvance 3000\nmenu @\"Velmora\" " +
                                  ScriptQuoted(std::string("View/") + Param().menu) + "\n";
        std::vector<std::string> env = Param().opens.env;
        env.push_back("VL_CLOCK=virtual");
        const std::string log = m_dir / "log";
        const pid_t pid = vl::test::StartScripted({VL_WINVL32}, shown + script + (quit ? "quit 0\n" : ""),
                                                  m_dir / "script.txt", log, env);
        // A program that does not end when its script has gone is ended, so the test fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        siginfo_t ended{};
        while (pid > 0 && ::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               ended.si_pid == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (pid > 0 && std::chrono::steady_clock::now() >= deadline)
            ::kill(pid, SIGKILL);
        return vl::test::FinishScripted(pid, log);
    }
    // The program ended itself, perhaps before its script wrote the summary.
    static void ExpectNoFailure(const vl::test::ScriptedRun& run)
    {
        EXPECT_EQ(run.log.find("FAIL"), std::string::npos) << run.log;
    }

    // The starts of the kind's program once `count` have come; programs start on their own.
    static std::vector<Started> WaitForStarts(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<Started> starts = ReadStarts(Param().opens);
        while (starts.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            starts = ReadStarts(Param().opens);
        }
        return starts;
    }

    // The arguments the kind's program gets for the item.
    std::vector<std::string> ArgumentsFor(const std::string& name) const
    {
        std::vector<std::string> arguments = Param().opens.arguments;
        arguments.push_back(vl::kernel::ToWindowsPath(ItemFile(name).string()));
        return arguments;
    }

    // Closes the item's sheet when the kind opens items that way.
    static std::string SheetOpensAndCloses(const std::string& name)
    {
        if (Launches())
            return {};
        const std::string sheet = "@" + ScriptQuoted(name + " Properties");
        return "wait " + sheet + "\nclick " + sheet + " #2\nwaitgone " + sheet + "\n";
    }

    vl::test::TempDir m_dir;
    vl::test::TempDir m_items;
    std::unique_ptr<CAbsSerializedObjectMgr> m_manager;
};

const std::string kList = "@\"Velmora\" .SysListView32";
// A program that an item starts takes the main window's place.
const std::string kMainWindowCloses = "waitgone @\"Velmora\"\n";

std::string KindName(const testing::TestParamInfo<Kind>& info)
{
    return info.param.test;
}

TEST_P(ItemEdit, TheNewItemRowRunsTheWizardWhichListsTheItemOrOpensItAtOnce)
{
    const std::string wizard = "@" + ScriptQuoted(Param().wizard);
    const std::string started = "click " + kList + " row 0\nkey " + kList + " Enter\nwait " + wizard + "\n";
    // Up to Finish: the name, and the log-in name where the kind needs one.
    auto filled = [&](const std::string& name, bool openNow) {
        return started + "settext " + wizard + " #1003 " + ScriptQuoted(name) + "\nclick " + wizard + " #1011\n" +
               (Param().login ? "settext " + wizard + " #1005 " + ScriptQuoted(name + "-login") + "\n" : "") +
               (openNow ? "check " + wizard + " #1008\n" : "") + "click " + wizard + " #1\n";
    };
    std::string script = started + "click " + wizard + " #2\nwaitgone " + wizard + "\nexpect " + kList +
                         " count 1\n" + filled("Listed", false) + "waitgone " + wizard + "\nexpect " + kList +
                         " count 2\nexpect " + kList + " row 1 \"Listed\"\n" + filled("Opened", true);
    if (!Launches())
        script += SheetOpensAndCloses("Opened") + "waitgone " + wizard + "\nexpect " + kList + " row 2 \"Opened\"\n";
    if (Launches()) {
        ExpectNoFailure(Run(script + kMainWindowCloses, false));
    } else {
        const vl::test::ScriptedRun run = Run(script);
        EXPECT_EQ(run.exitCode, 0) << run.log;
    }
    EXPECT_TRUE(fs::exists(ItemFile("Listed")));
    EXPECT_TRUE(fs::exists(ItemFile("Opened")));
    if (Launches()) {
        const std::vector<Started> starts = WaitForStarts(1);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].arguments, ArgumentsFor("Opened"));
    }
}

TEST_P(ItemEdit, RenameInPlaceTakesAGoodNameAndRefusesBlanksAndBadNames)
{
    MakeItem("Office");
    MakeItem("Spare");
    struct Refused {
        std::string name;
        std::string message;
    };
    const std::string bad = "A name cannot contain";
    const std::vector<Refused> refused = {
        {"   ", "An item needs a name"},
        {"a\\b", bad},
        {"a/b", bad},
        {"a:b", bad},
        {"..", bad},
        {"a\tb", bad},
        {"CON", bad},
        {"com1.txt", bad},
    };
    const std::string edit = kList + " .Edit";
    // The first edit starts as a person starts it, with a slow second click on the label.
    std::string script = "answer messagebox press OK\nclick " + kList + " row 1\nclick " + kList +
                         " row 1\nadvance 1000\n";
    int shown = 0;
    for (const Refused& name : refused) {
        if (shown > 0)
            script += "key " + kList + " F2\n";
        script += "wait " + edit + "\nsettext " + edit + " " + ScriptQuoted(name.name) + "\nkey " + edit + " Enter\n" +
                  "expect messagebox " + std::to_string(++shown) + " ~" + ScriptQuoted(name.message) + "\n" +
                  "expect " + kList + " row 1 \"Office\"\n";
    }
    script += "key " + kList + " F2\nwait " + edit + "\nsettext " + edit + " \"  Renamed\"\nkey " + edit +
              " Enter\nexpect " + kList + " row 1 \"Renamed\"\nexpect messageboxes " + std::to_string(shown) + "\n";
    // The renamed row opens its item under the new file name.
    const std::string sheet = "@\"Renamed Properties\"";
    script += "key " + kList + " Alt+Enter\nwait " + sheet + "\nclick " + sheet + " #2\nwaitgone " + sheet + "\n" +
              "expect messageboxes " + std::to_string(shown) + "\n";
    const vl::test::ScriptedRun run = Run(script);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(fs::exists(ItemFile("Renamed")));
    EXPECT_FALSE(fs::exists(ItemFile("Office")));
    EXPECT_TRUE(fs::exists(ItemFile("Spare")));
}

TEST_P(ItemEdit, DeleteAsksFirstAndNoKeepsTheItem)
{
    MakeItem("Office");
    MakeItem("Spare");
    const std::string ask = "\"Are you sure you want to delete this item?\"";
    const vl::test::ScriptedRun run =
        Run("answer messagebox " + ask + " press No\nclick " + kList + " row 1\nkey " + kList +
            " Delete\nexpect messagebox " + ask + "\nexpect " + kList + " count 3\nanswer messagebox " + ask +
            " press Yes\nkey " + kList + " Delete\nexpect " + kList + " count 2\nexpect " + kList +
            " row 1 \"Spare\"\nexpect messageboxes 2\n");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(fs::exists(ItemFile("Office")));
    EXPECT_TRUE(fs::exists(ItemFile("Spare")));
}

TEST_P(ItemEdit, WithoutTheConfirmationDeleteRemovesEverySelectedItemAndNoOther)
{
    vl::test::SetProfileValue("Container", "ConfirmDelete", 0);
    MakeItem("Office");
    MakeItem("Spare");
    MakeItem("Stays");
    // The item chosen first is deselected by the next plain click.
    const vl::test::ScriptedRun run =
        Run("click " + kList + " row 3\nclick " + kList + " row 1\nclick " + kList + " row 2 Ctrl\nkey " + kList +
            " Delete\nexpect " + kList + " count 2\nexpect " + kList + " row 1 \"Stays\"\nexpect messageboxes 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(fs::exists(ItemFile("Office")));
    EXPECT_FALSE(fs::exists(ItemFile("Spare")));
    EXPECT_TRUE(fs::exists(ItemFile("Stays")));
}

TEST_P(ItemEdit, EnterAndShiftEnterOpenTheSelectedItemsAltEnterShowsTheSheetCtrlAndAltShiftDoNothing)
{
    MakeItem("Office");
    const std::string sheet = "@\"Office Properties\"";
    const std::string selected = "click " + kList + " row 1\n";
    const std::string script = selected + "key " + kList + " Ctrl+Enter\nidle\nexpect gone " + sheet + "\nkey " +
                               kList + " Alt+Shift+Enter\nidle\nexpect gone " + sheet + "\nkey " + kList +
                               " Alt+Enter\nwait " + sheet + "\nclick " + sheet + " #2\nwaitgone " + sheet +
                               "\nexpect beeps 0\n";
    if (!Launches()) {
        const vl::test::ScriptedRun run =
            Run(script + "key " + kList + " Enter\n" + SheetOpensAndCloses("Office") + "key " + kList +
                " Shift+Enter\n" + SheetOpensAndCloses("Office"));
        EXPECT_EQ(run.exitCode, 0) << run.log;
        return;
    }
    // The program an item starts closes the main window: one run for each key that starts it,
    // the second with two items selected, each of which is started.
    MakeItem("Spare");
    ExpectNoFailure(Run(script + "key " + kList + " Enter\n" + kMainWindowCloses, false));
    EXPECT_EQ(WaitForStarts(1).size(), 1u);
    ExpectNoFailure(Run(selected + "click " + kList + " row 2 Ctrl\nkey " + kList + " Shift+Enter\n" +
                            kMainWindowCloses,
                        false));
    const std::vector<Started> starts = WaitForStarts(3);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].arguments, ArgumentsFor("Office"));
    std::set<std::vector<std::string>> both = {starts[1].arguments, starts[2].arguments};
    EXPECT_EQ(both, (std::set<std::vector<std::string>>{ArgumentsFor("Office"), ArgumentsFor("Spare")}));
    // Nothing else was started: another start would have come by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadStarts(Param().opens).size(), 3u);
}

TEST_P(ItemEdit, DamagedItemFilesDoNotHideTheOthers)
{
    MakeItem("Office");
    MakeItem("Zulu");
    std::ifstream good(ItemFile("Office"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(good)), {});
    std::ofstream(ItemFile("Cut"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(ItemFile("Empty"), std::ios::binary);
    std::ofstream(ItemFile("Noise"), std::ios::binary) << std::string(bytes.size(), '\x5A');
    const vl::test::ScriptedRun run = Run("expect " + kList + " count 3\nexpect " + kList + " row 1 \"Office\"\n" +
                                          "expect " + kList + " row 2 \"Zulu\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // The damaged files are left as they were.
    EXPECT_EQ(fs::file_size(ItemFile("Cut")), bytes.size() / 2);
    EXPECT_EQ(fs::file_size(ItemFile("Empty")), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachKind, ItemEdit, ::testing::ValuesIn(kKinds), KindName);

} // namespace

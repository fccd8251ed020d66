// WINVL32's item lists as a user works them, for each item-file kind: sorting by each column
// and the sort, view and column widths the next start comes back to; the directory combo
// and its history of ten; running Remote Control and File Transfer items; each kind's
// property sheet opened and closed from the keyboard and from the item's menu.
#include "app/support/ItemManagers.h"
#include "support/ScriptedProcess.h"
#include "support/ScriptText.h"
#include "support/TempDir.h"

#include "itemdata/ItemObjects.h"
#include "itemdata/KindObjectMgrs.h"
#include "kernel/Paths.h"
#include "kernel/registry.h"
#include "vlcfgmgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using vl::test::ManagerOf;
using vl::test::ScriptQuoted;
using vl::test::ReadTextFile;

// The three items every kind lists, in name order; a kind's fill gives item `n` column texts
// that order the items otherwise, so each column's sort is seen, and marks it changed.
constexpr const char* kNames[] = {"Alpha", "Bravo", "Charlie"};

void Put(BYTE* field, const char* text, size_t size)
{
    std::strncpy(reinterpret_cast<char*>(field), text, size);
}

void UseDevice(CConnectInfoMgr* pDevice, const char* name)
{
    std::strcpy(pDevice->GetConnectInfo()->szDeviceName, name);
    pDevice->SetInUse(TRUE);
}

// Alpha and Bravo dial COM2 and COM3, Charlie reaches its host on COM1 over the network.
void FillCallHost(CSerialObject& object, int n)
{
    auto& item = static_cast<CCallHost&>(object);
    CONNECT_INFO* pInfo = item.GetConnectInfo()->GetConnectInfo();
    const char* devices[] = {"COM2", "COM3", "COM1"};
    const char* phones[] = {"555-0002", "555-0001", ""};
    pInfo->bDeviceType = n == 2 ? 12 : 3;
    std::strcpy(pInfo->szDeviceName, devices[n]);
    BYTE* pDial = item.GetDialInfo()->GetEntries()->GetAt(0)->GetEntry();
    Put(pDial + 2, phones[n], 31);
    Put(pDial + 160, n == 2 ? "10.0.0.1" : "", 25);
    item.SetModified(TRUE);
}

void FillBeHost(CSerialObject& object, int n)
{
    auto& item = static_cast<CBeHost&>(object);
    const char* devices[] = {"COM2", "COM3", "COM1"};
    const char* callers[] = {"C:\\Second", "C:\\First", ""};
    UseDevice(item.GetDevices()->GetAt(0), devices[n]);
    Put(item.GetRecord() + 22, callers[n], 259);
    item.SetModified(TRUE);
}

void FillGateway(CSerialObject& object, int n)
{
    auto& item = static_cast<CGateway&>(object);
    const char* devices[] = {"COM2", "COM3", "COM1"};
    const char* ids[] = {"GW2", "GW1", ""};
    UseDevice(item.GetFirstDevices()->GetAt(0), devices[n]);
    Put(item.GetRecord() + 4240, ids[n], 5);
    item.SetModified(TRUE);
}

void FillOnlineService(CSerialObject& object, int n)
{
    auto& item = static_cast<COnlineService&>(object);
    const char* phones[] = {"555-0002", "555-0001", "555-0003"};
    const char* terminals[] = {"ANSI", "VT100", "VT52"};
    item.GetConnectInfo()->GetConnectInfo()->bDeviceType = 3;
    Put(item.GetDialInfo()->GetEntries()->GetAt(0)->GetEntry() + 2, phones[n], 31);
    Put(item.GetExtra()->GetBlock(), terminals[n], 16);
    item.GetRecord()[1350] = n == 1 ? 1 : 0;  // Bravo transfers by the protocol that sorts last
    item.SetModified(TRUE);
}

void FillCaller(CSerialObject& object, int n)
{
    auto& item = static_cast<CCaller&>(object);
    item.GetRecord()[12] = static_cast<BYTE>(n == 0 ? 0x21 : 0x01);  // Alpha is called back
    item.SetModified(TRUE);
}

struct Kind {
    const char* menu;     // the View menu's item
    const char* newRow;   // the label of the new-item row
    const char* section;  // the profile section of its list
    vl::test::ManagerMaker makeManager;
    void (*fill)(CSerialObject&, int);
    // The rows after clicking each column in turn, as the items' initials; the sort is
    // stable, so equal texts keep the order of the click before.
    std::vector<const char*> orders;
};

const Kind kKinds[] = {
    {"Remote Control", "(New Remote Control Item)", "RemoteCtrlPrefs", ManagerOf<CCallHostObjectMgr>(), FillCallHost,
     {"ABC", "CAB", "ABC", "CBA"}},
    {"Be-a-Host", "(New Be-a-Host Item)", "BeHostPrefs", ManagerOf<CBeHostObjectMgr>(), FillBeHost, {"ABC", "CAB", "CBA"}},
    {"File Transfer", "(New File Transfer Item)", "FileXferPrefs", ManagerOf<CCallHostObjectMgr>(), FillCallHost,
     {"ABC", "CAB", "ABC", "CBA"}},
    {"Gateway", "(New Gateway Item)", "GatewayPrefs", ManagerOf<CGatewayObjectMgr>(), FillGateway, {"ABC", "CAB", "CBA"}},
    {"Online Service", "(New Online Service Item)", "OnlineSvcPrefs", ManagerOf<COnlineServiceObjectMgr>(),
     FillOnlineService, {"ABC", "BAC", "ABC", "ACB"}},
    {"Callers", "(New Caller)", "CallerPrefs", ManagerOf<CCallerObjectMgr>(), FillCaller, {"ABC", "BCA"}},
};

std::string ViewMenu(const Kind& kind)
{
    return "menu @\"Velmora\" " + ScriptQuoted(std::string("View/") + kind.menu) + "\n";
}

// Lines that expect the list's item rows (after the new-item row) in the order of `initials`.
std::string ExpectRows(const char* initials)
{
    std::string lines;
    for (int row = 0; initials[row]; ++row)
        lines += "expect @\"Velmora\" .SysListView32 row " + std::to_string(row + 1) + " " +
                 ScriptQuoted(kNames[initials[row] - 'A']) + "\n";
    return lines;
}

// The program's profile in the test's registry.
class Profile {
public:
    explicit Profile(const std::string& section) : m_path("Software\\Velmora\\WINVL32\\" + section) {}

    void SetInt(const char* name, DWORD value) const
    {
        Set(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    void SetString(const char* name, const std::string& value) const
    {
        Set(name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    }
    std::optional<DWORD> Int(const char* name) const
    {
        DWORD value = 0, size = sizeof value, type = 0;
        if (!Query(name, &type, reinterpret_cast<BYTE*>(&value), &size) || type != REG_DWORD)
            return std::nullopt;
        return value;
    }
    std::optional<std::string> String(const char* name) const
    {
        char text[512] = {};
        DWORD size = sizeof text - 1, type = 0;
        if (!Query(name, &type, reinterpret_cast<BYTE*>(text), &size) || type != REG_SZ)
            return std::nullopt;
        return std::string(text);
    }

private:
    void Set(const char* name, DWORD type, const BYTE* data, DWORD size) const
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, name, 0, type, data, size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    bool Query(const char* name, DWORD* type, BYTE* data, DWORD* size) const
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        const bool found = RegQueryValueExA(key, name, nullptr, type, data, size) == ERROR_SUCCESS;
        RegCloseKey(key);
        return found;
    }

    std::string m_path;
};

class ItemViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(VLRegSetOptionValue(0, 14, 1), 0);  // the first-run wizard is done
        ASSERT_NE(VLSetOptionValue(9, 10, 1), 0);  // the frames show the directory combo
        UseDirectory(MakeDirectory("items"));
    }

    std::string MakeDirectory(const std::string& name)
    {
        const std::filesystem::path path = m_dir.Path() / name;
        std::filesystem::create_directories(path);
        return vl::kernel::ToWindowsPath(path.string());
    }
    static void UseDirectory(const std::string& directory)
    {
        EXPECT_NE(VLRegSetOptionString(0, 20, directory.c_str()), 0);
    }

    // An item of the kind in `directory`, its columns filled as item `n` of the three; its
    // file name.
    static std::string MakeItem(const Kind& kind, const std::string& directory, const std::string& name, int n)
    {
        std::unique_ptr<CAbsSerializedObjectMgr> manager(kind.makeManager());
        EXPECT_NE(manager->ConnectToIOEngine(directory.c_str(), 0x140), 0);
        CSerialObject* item = manager->CreateObject(name.c_str(), 0, nullptr);
        if (!item) {
            ADD_FAILURE() << "cannot make " << name;
            return {};
        }
        kind.fill(*item, n);
        EXPECT_TRUE(item->Save(0, nullptr));
        std::string file = item->ObjDirInfo()->szFileName;
        item->Close();
        return file;
    }
    void MakeItems(const Kind& kind, const std::string& directory)
    {
        for (int n = 0; n < 3; ++n)
            MakeItem(kind, directory, kNames[n], n);
    }

    // Runs the script after the splash; `ending` ends it, by default with a quit.
    vl::test::ScriptedRun Run(const std::string& script, const std::string& name, std::vector<std::string> env = {},
                              const std::string& ending = "quit 0\n")
    {
        env.push_back("VL_CLOCK=virtual");
        return vl::test::RunScripted({VL_WINVL32}, kShown + script + ending, m_dir / (name + ".txt"), m_dir / name,
                                     std::move(env));
    }

    // The splash stays up for 2500 ms of virtual time.
    static constexpr const char* kShown = "wait @\"Velmora\"\nadvance 3000\n";

    vl::test::TempDir m_dir;
};

// Each column a different width, so a click that hits the right column shows the widths
// were taken.
constexpr int kWidths[] = {130, 70, 110, 90};

int ColumnCentre(size_t column)
{
    int left = 0;
    for (size_t c = 0; c < column; ++c)
        left += kWidths[c];
    return left + kWidths[column] / 2;
}

TEST_F(ItemViews, EachColumnSortsTheListAndTheNextStartComesBackToTheSortViewAndWidths)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.menu);
        const std::string directory = MakeDirectory(kind.section);
        UseDirectory(directory);
        MakeItems(kind, directory);
        const Profile profile(kind.section);
        for (size_t c = 0; c < kind.orders.size(); ++c)
            profile.SetInt(("Col" + std::to_string(c) + "Width").c_str(), static_cast<DWORD>(kWidths[c]));

        std::string script = ViewMenu(kind) + "click @\"Velmora\" #59425 button 32793\nidle\n";
        for (size_t c = 0; c < kind.orders.size(); ++c) {
            script += "click @\"Velmora\" .SysListView32 " + std::to_string(ColumnCentre(c)) + " 5\n";
            script += "expect @\"Velmora\" .SysListView32 row 0 " + ScriptQuoted(kind.newRow) + "\n";
            script += ExpectRows(kind.orders[c]);
        }
        vl::test::ScriptedRun run = Run(script, std::string(kind.section) + "-sort");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(profile.Int("LastView"), 1u) << "the report view";
        EXPECT_EQ(profile.Int("Col0Width"), static_cast<DWORD>(kWidths[0]));
        const std::optional<DWORD> lastSort = profile.Int("LastSort");
        ASSERT_TRUE(lastSort);

        // The next start lists the items sorted by the last column clicked, in the report
        // view with the same widths: a header click near the name column's right edge sorts
        // by name.
        const std::string snapshot = std::string(VL_SNAPSHOT_DIR) + "/winvl32-" + kind.section + "-report.png";
        run = Run(ViewMenu(kind) + ExpectRows(kind.orders.back()) + "snap @\"Velmora\" " + ScriptQuoted(snapshot) + "\n" +
                      "click @\"Velmora\" .SysListView32 " +
                      std::to_string(kWidths[0] - 10) + " 5\n" + ExpectRows("ABC"),
                  std::string(kind.section) + "-restart");
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(profile.Int("LastView"), 1u);
        EXPECT_NE(profile.Int("LastSort"), lastSort) << "the name sort of the second run is kept";
        for (size_t c = 0; c < kind.orders.size(); ++c)
            EXPECT_EQ(profile.Int(("Col" + std::to_string(c) + "Width").c_str()), static_cast<DWORD>(kWidths[c])) << c;
    }
}

TEST_F(ItemViews, TheDirectoryComboKeepsTenRecentDirectoriesAndSwitchesTheListToTheChosenOne)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.menu);
        const Profile profile(kind.section);
        std::vector<std::string> history;
        for (int i = 0; i < 10; ++i) {
            history.push_back(MakeDirectory(std::string(kind.section) + "-" + std::to_string(i)));
            MakeItem(kind, history.back(), "Item " + std::to_string(i), 0);
            profile.SetString(("DirHist" + std::to_string(i)).c_str(), history.back());
        }
        profile.SetInt("NumDirs", 10);
        // The directory shown last is not in the history: it comes first and the oldest goes.
        const std::string current = MakeDirectory(std::string(kind.section) + "-current");
        MakeItem(kind, current, "Current", 0);
        profile.SetString("CurrentDirectory", current);

        const std::string combo = "@\"Velmora\" #2002";
        vl::test::ScriptedRun run =
            Run(ViewMenu(kind) + "expect @\"Velmora\" .SysListView32 row 1 \"Current\"\n" + "expect " + combo +
                    " count 11\n" + "expect " + combo + " text " + ScriptQuoted(current) + "\n" + "select " + combo +
                    " index 4\n" + "expect @\"Velmora\" .SysListView32 row 1 \"Item 3\"\n" +
                    "expect @\"Velmora\" .SysListView32 count 2\n" + "expect " + combo + " text " + ScriptQuoted(history[3]) +
                    "\n" + "expect " + combo + " count 11\n",
                std::string(kind.section) + "-combo");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(profile.Int("NumDirs"), 10u);
        EXPECT_EQ(profile.String("CurrentDirectory"), history[3]);
        const std::vector<std::string> expected = {history[3], current,    history[0], history[1], history[2],
                                                   history[4], history[5], history[6], history[7], history[8]};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(profile.String(("DirHist" + std::to_string(i)).c_str()), expected[static_cast<size_t>(i)]) << i;

        run = Run(ViewMenu(kind) + "expect @\"Velmora\" .SysListView32 row 1 \"Item 3\"\n" + "expect " + combo +
                      " count 11\n",
                  std::string(kind.section) + "-combo-restart");
        EXPECT_EQ(run.exitCode, 0) << run.log;
    }
}

// The item programs' log once it holds `wanted`, or as it is after two seconds: the program
// runs on its own.
std::string ReadLog(const std::filesystem::path& log, const std::string& wanted)
{
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text = ReadTextFile(log.string());
        if (text.find(wanted) != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

TEST_F(ItemViews, RemoteControlAndFileTransferItemsRunTheCallProgramWithTheItemsArguments)
{
    struct Case {
        const Kind& kind;
        const char* how;  // script lines that run the selected item
        const char* arguments;
    };
    const Kind& remote = kKinds[0];
    const Kind& transfer = kKinds[2];
    const Case kCases[] = {
        {remote, "key @\"Velmora\" .SysListView32 Enter\n", "arguments=1\nargument=%s\n"},
        {remote, "click @\"Velmora\" #59425 button 32778\n", "arguments=1\nargument=%s\n"},
        {transfer, "key @\"Velmora\" .SysListView32 Enter\n", "arguments=2\nargument=/F\nargument=%s\n"},
        {transfer, "rclick @\"Velmora\" .SysListView32 row 1\npopup #40002\n", "arguments=2\nargument=/F\nargument=%s\n"},
    };
    const std::string directory = MakeDirectory("run");
    UseDirectory(directory);
    const std::string file = MakeItem(remote, directory, "Alpha", 0);
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.kind.menu) + ": " + c.how);
        const std::filesystem::path log = m_dir.Path() / ("programs-" + std::to_string(++n) + ".log");
        // Starting the item closes the main window: the program ends by itself, perhaps
        // before its script has written the summary.
        const vl::test::ScriptedRun run =
            Run(ViewMenu(c.kind) + "click @\"Velmora\" .SysListView32 row 1\n" + c.how, "run-" + std::to_string(n),
                {"VL_ITEM_PROGRAM_LOG=" + log.string()}, "waitgone @\"Velmora\"\n");
        EXPECT_EQ(run.log.find("FAIL"), std::string::npos) << run.log;
        std::string arguments = c.arguments;
        arguments.replace(arguments.find("%s"), 2, file);
        const std::string ran = ReadLog(log, arguments);
        EXPECT_NE(ran.find("start VLCALL32.EXE"), std::string::npos) << ran;
        EXPECT_NE(ran.find(arguments), std::string::npos) << ran;
    }
}

TEST_F(ItemViews, EachKindsSheetOpensFromTheKeyboardAndFromTheItemsMenuAndCloses)
{
    const std::string sheet = "@\"Alpha Properties\"";
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.menu);
        const std::string directory = MakeDirectory(std::string(kind.section) + "-sheet");
        UseDirectory(directory);
        MakeItem(kind, directory, "Alpha", 0);
        const vl::test::ScriptedRun run =
            Run(ViewMenu(kind) + "click @\"Velmora\" .SysListView32 row 1\n" +
                    "key @\"Velmora\" .SysListView32 Alt+Enter\n" + "wait " + sheet + "\n" + "click " + sheet + " #1\n" +
                    "waitgone " + sheet + "\n" + "rclick @\"Velmora\" .SysListView32 row 1\n" + "popup \"Properties\"\n" +
                    "wait " + sheet + "\n" + "click " + sheet + " #2\n" + "waitgone " + sheet + "\n" +
                    "expect @\"Velmora\" .SysListView32 row 1 \"Alpha\"\n",
                std::string(kind.section) + "-sheet-run");
        EXPECT_EQ(run.exitCode, 0) << run.log;
    }
}

} // namespace

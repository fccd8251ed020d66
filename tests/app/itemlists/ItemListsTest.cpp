// WINVL32 with items on disk: each kind's list shown by its switch with the new-item row
// first, the switch marked, the kind shown again at the next start, and an item's sheet
// opened and closed from its list.
#include "app/support/ItemManagers.h"
#include "support/ScriptedProcess.h"
#include "support/TempDir.h"

#include "itemdata/KindObjectMgrs.h"
#include "kernel/Paths.h"
#include "vlcfgmgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using vl::test::ManagerOf;
using vl::test::ReadTextFile;

// Runs the WINVL32 program under text scripts and checks the item list it shows for each kind.
// Each test first makes an item on disk through the kind's own manager, in a temporary directory
// whose path is stored as an option, and only then starts the program, which has to find the item
// through that option. The script's expectations decide the outcome: a run passes when its exit
// code is 0, and its log is printed otherwise.
struct Kind {
    const char* menu;      // the View menu's item
    const char* newRow;    // the label of the new-item row
    vl::test::ManagerMaker makeManager;
};

// Remote Control and File Transfer use the same manager, so the new-item row and the menu mark are
// what tell their lists apart here. The sheet test takes entry 0 as Remote Control, so that entry
// must stay first.
const Kind kKinds[] = {
    {"Remote Control", "(New Remote Control Item)", ManagerOf<CCallHostObjectMgr>()},
    {"Be-a-Host", "(New Be-a-Host Item)", ManagerOf<CBeHostObjectMgr>()},
    {"File Transfer", "(New File Transfer Item)", ManagerOf<CCallHostObjectMgr>()},
    {"Gateway", "(New Gateway Item)", ManagerOf<CGatewayObjectMgr>()},
    {"Online Service", "(New Online Service Item)", ManagerOf<COnlineServiceObjectMgr>()},
    {"Callers", "(New Caller)", ManagerOf<CCallerObjectMgr>()},
};

class ItemLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(VLRegSetOptionValue(0, 14, 1), 0);  // the first-run wizard is done
    }

    // An item of the kind in a new item directory of every kind; its display name.
    std::string MakeItem(const Kind& kind)
    {
        // A fresh directory for each call keeps the previous kind's item out of the list, so the
        // new item can be expected at row 1.
        m_items = std::make_unique<vl::test::TempDir>();
        const std::string directory = vl::kernel::ToWindowsPath(m_items->Path().string());
        EXPECT_NE(VLRegSetOptionString(0, 20, directory.c_str()), 0);
        std::unique_ptr<CAbsSerializedObjectMgr> manager(kind.makeManager());
        EXPECT_NE(manager->ConnectToIOEngine(directory.c_str(), 0x140), 0);
        // No name is given, so the manager picks one and it has to be read back below.
        CSerialObject* item = manager->CreateObject(nullptr, 0, nullptr);
        // A fatal ASSERT cannot be used in a function that returns a value, hence the check and
        // the early return after it.
        EXPECT_NE(item, nullptr);
        if (!item)
            return {};
        // Copied into a string before Close, because the item is not touched afterwards.
        std::string name = item->ObjDirInfo()->szDisplayName;
        item->Close();
        return name;
    }
    vl::test::ScriptedRun Run(const std::string& script, const std::string& name)
    {
        return vl::test::RunScripted({VL_WINVL32}, script, m_dir / (name + ".txt"), m_dir / name,
                                     {"VL_CLOCK=virtual"});
    }

    vl::test::TempDir m_dir;
    std::unique_ptr<vl::test::TempDir> m_items;
};

// The splash stays up for 2500 ms of virtual time.
const std::string kShown = "wait @\"Velmora\"\nadvance 3000\n";

TEST_F(ItemLists, EachKindsSwitchShowsItsListWithTheNewItemRowFirstAndTheNextStartShowsItAgain)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.menu);
        const std::string item = MakeItem(kind);
        const std::string menu = std::string("\"View/") + kind.menu + "\"";
        const std::string rows = std::string("expect @\"Velmora\" .SysListView32 row 0 \"") + kind.newRow + "\"\n" +
                                 "expect @\"Velmora\" .SysListView32 row 1 \"" + item + "\"\n";
        vl::test::ScriptedRun run = Run(kShown + "menu @\"Velmora\" " + menu + "\n" + rows +
                                            "expect menu @\"Velmora\" " + menu + " radio\nquit 0\n",
                                        "switch");
        EXPECT_EQ(run.exitCode, 0) << run.log;
        // This script leaves out the menu command but expects the same rows and mark, so it relies
        // on the kind stored by the run before it.
        run = Run(kShown + rows + "expect menu @\"Velmora\" " + menu + " radio\nquit 0\n", "restart");
        EXPECT_EQ(run.exitCode, 0) << run.log;
    }
}

TEST_F(ItemLists, ARemoteControlListInReportViewAndTheSheetOfItsItem)
{
    const std::string item = MakeItem(kKinds[0]);
    const std::string snapshot = std::string(VL_SNAPSHOT_DIR) + "/winvl32-remote-control.png";
    // Row 1 is the item, since row 0 is the new-item row. The idle lets the view change settle
    // before the snapshot, and waitgone makes sure the sheet has closed before the list is checked
    // again.
    const vl::test::ScriptedRun run =
        Run(kShown + "menu @\"Velmora\" \"View/Remote Control\"\n"
                     "click @\"Velmora\" #59425 button 32793\nidle\n"
                     "snap @\"Velmora\" \"" + snapshot + "\"\n"
                     "click @\"Velmora\" .SysListView32 row 1\n"
                     "key @\"Velmora\" .SysListView32 Alt+Enter\n"
                     "wait @\"" + item + " Properties\"\n"
                     "click @\"" + item + " Properties\" #1\n"
                     "waitgone @\"" + item + " Properties\"\n"
                     "expect @\"Velmora\" .SysListView32 row 1 \"" + item + "\"\n"
                     "quit 0\n",
            "sheet");
    EXPECT_EQ(run.exitCode, 0) << run.log;
}

} // namespace

// The item sheets over real item files: caption, prompt parent, the pages a page-order
// table admits, and when the item is written, including writes that fail.
#include "app/support/AppTest.h"

#include "BasePropertyPage.h"
#include "ItemSheets.h"

#include "itemdata/KindObjectMgrs.h"
#include "kernel/Paths.h"
#include "user/ModalSeams.h"
#include "vltables.h"

#include <functional>
#include <memory>
#include <string>

namespace vl::test {
namespace {

using Mode = CAbsSerializedObjectMgr::AccessMode;
constexpr size_t kCallerLogin = 16;  // a text field no manager checks on reading
using MakeSheet = std::function<std::unique_ptr<CItemPropertySheet>(CSerialObject*, LPCSTR, CWnd*)>;

// Gives the sheet constructors one signature, so that a table can hold them and one test can run
// over all kinds. The last constructor argument is fixed at 0.
template <class TSheet>
MakeSheet SheetOf()
{
    return [](CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParent) {
        return std::make_unique<TSheet>(pItem, pszCaption, pParent, 0);
    };
}

struct Kind {
    const char* name;
    std::function<CAbsSerializedObjectMgr*()> makeManager;
    MakeSheet makeSheet;
};

// The manager is returned as a raw pointer. ItemSheetTest::Open takes ownership of it by putting
// it into m_manager.
template <class TMgr>
std::function<CAbsSerializedObjectMgr*()> ManagerOf()
{
    return [] { return new TMgr; };
}

const Kind kKinds[] = {
    {"OnlineService", ManagerOf<COnlineServiceObjectMgr>(), SheetOf<COnlineSvcPropertySheet>()},
    {"Caller", ManagerOf<CCallerObjectMgr>(), SheetOf<CCallerPropertySheet>()},
    {"Gateway", ManagerOf<CGatewayObjectMgr>(), SheetOf<CGatewayPropertySheet>()},
    {"CallHost", ManagerOf<CCallHostObjectMgr>(), SheetOf<CCallHostPropertySheet>()},
    {"BeHost", ManagerOf<CBeHostObjectMgr>(), SheetOf<CBeHostPropertySheet>()},
};

class CTestPage : public CBasePropertyPage {
public:
    explicit CTestPage(UINT nID) : CBasePropertyPage(nID) {}
};

// A sheet that holds pages of its own and adds them by a table of the resource library.
class CTestSheet : public CItemPropertySheet {
public:
    CTestSheet(CSerialObject* pItem, UINT nTableId) : CItemPropertySheet(pItem, "Test sheet", nullptr, 0)
    {
        // The pages are members and so are already constructed when this body runs. The order in
        // this array is deliberately not the order of the table, which lets a test see that the
        // table decides.
        CPropertyPage* const held[] = {&m_callback, &m_device, &m_protect};
        AddPagesInTableOrder(nTableId, held);
    }
    using CBasePropertySheet::m_applied;

    CTestPage m_callback{11803}, m_device{11836}, m_protect{11844};
};

// Keeps one manager and one open item at a time, over real files in a temporary directory. A test
// that opens a second item must first close the current one and set m_item to null, because Open
// replaces the manager.
class ItemSheetTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Resources such as the page-order tables are looked up through this handle, so it is
        // pointed at the test program itself.
        AfxGetModuleState()->m_hCurrentResourceHandle = ::GetModuleHandleA(nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "ItemSheetOwner";
        RegisterClassA(&wc);
        m_owner = CreateWindowExA(0, "ItemSheetOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
        m_app.m_pMainWnd = CWnd::FromHandle(m_owner);
    }
    void TearDown() override
    {
        // The item is closed before the manager goes. A manager deletes the items still open in
        // it, so the other order would leave m_item pointing at a deleted object.
        if (m_item)
            m_item->Close();
        m_manager.reset();
        m_app.m_pMainWnd = nullptr;
        DestroyWindow(m_owner);
        AppTest::TearDown();
    }

    // A new item of the kind, written once, then open in `mode`.
    CSerialObject* Open(CAbsSerializedObjectMgr* pManager, Mode mode)
    {
        // This deletes the previous manager and any item still open in it, so an old m_item is
        // invalid from here on.
        m_manager.reset(pManager);
        EXPECT_NE(m_manager->ConnectToIOEngine(vl::kernel::ToWindowsPath(m_items.Path().string()).c_str(), 0x140), 0);
        CSerialObject* made = m_manager->CreateObject(nullptr, 0, nullptr);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        // The name is copied first, because Close deletes the item that holds it.
        m_fileName = made->ObjDirInfo()->szFileName;
        made->Close();
        m_item = m_manager->OpenObject(m_fileName.c_str(), mode, 0, nullptr);
        EXPECT_NE(m_item, nullptr);
        return m_item;
    }
    // The item's kind record as it is on disk.
    template <class TItem>
    std::string RecordOnDisk(size_t offset, size_t size)
    {
        // Opens the file a second time as a separate item, while m_item may still be open. The
        // bytes therefore come from the file and not from the record in memory. AccessLoad leaves
        // no handle behind.
        auto* read = static_cast<TItem*>(m_manager->OpenObject(m_fileName.c_str(), Mode::AccessLoad, 0, nullptr));
        EXPECT_NE(read, nullptr);
        if (!read)
            return {};
        std::string bytes(reinterpret_cast<const char*>(read->KindRecord()) + offset, size);
        read->Close();
        return bytes;
    }
    std::string Caption(HWND window)
    {
        char text[300] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    TempDir m_items;
    std::unique_ptr<CAbsSerializedObjectMgr> m_manager;
    CSerialObject* m_item = nullptr;
    std::string m_fileName;
    HWND m_owner = nullptr;
};

TEST_F(ItemSheetTest, EveryKindsSheetOpensWithoutPagesNamedAfterTheItemAndGivesThePromptParentBack)
{
    for (const Kind& kind : kKinds) {
        // Five kinds with two answers each make ten rounds. The prompt parent must be given back
        // after Cancel just as after OK.
        for (int answer : {IDOK, IDCANCEL}) {
            SCOPED_TRACE(std::string(kind.name) + (answer == IDOK ? " OK" : " Cancel"));
            CSerialObject* item = Open(kind.makeManager(), Mode::AccessEdit);
            ASSERT_NE(item, nullptr);
            const std::string name = item->ObjDirInfo()->szDisplayName;
            ASSERT_FALSE(name.empty());
            // A real window serves as the earlier prompt parent. With null, a sheet that merely
            // cleared the parent would pass as well.
            const HWND before = CreateWindowExA(0, "ItemSheetOwner", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                                nullptr, nullptr);
            item->SetPromptParent(before);

            std::unique_ptr<CItemPropertySheet> sheet = kind.makeSheet(item, "", CWnd::FromHandle(m_owner));
            HWND parentWhileShown = nullptr;
            // Starts at -1 so that the expected 0 can come only from the handler having run.
            int pages = -1;
            // The handler is queued before DoModal, which does not return until the sheet is
            // closed. It looks at the item while the sheet is up, then ends the sheet with the
            // chosen answer.
            Then([&](HWND window) {
                parentWhileShown = item->GetPromptParent() == window ? window : nullptr;
                pages = sheet->GetPageCount();
                Command(window, answer);
            });
            EXPECT_EQ(sheet->DoModal(), answer);
            EXPECT_EQ(TakeShown(), (std::vector<std::string>{"dialog " + name + " Properties"}));
            EXPECT_NE(parentWhileShown, nullptr);
            EXPECT_EQ(pages, 0);
            EXPECT_EQ(item->GetPromptParent(), before);
            // The sheet goes before the item it was made for, and the item before its manager,
            // which the next round's Open replaces.
            sheet.reset();
            DestroyWindow(before);
            m_item->Close();
            m_item = nullptr;
        }
    }
}

TEST_F(ItemSheetTest, AGivenCaptionStaysAndAnItemWithoutRecordInfoGivesAnEmptyName)
{
    EXPECT_EQ(CCallerPropertySheet(nullptr, "Mine", nullptr, 0).m_strCaption, "Mine");
    // A null caption counts as not given, as an empty one does. With no item the name part is
    // empty, so only the suffix with its leading space remains.
    EXPECT_EQ(CCallerPropertySheet(nullptr, nullptr, nullptr, 0).m_strCaption, " Properties");
    CCallHostPropertySheet sheet(nullptr, "", nullptr, 0);
    EXPECT_EQ(sheet.DriveTable(), nullptr);
    Then(Press(IDOK));  // nothing to write
    EXPECT_EQ(sheet.DoModal(), IDOK);
    TakeShown();
}

TEST_F(ItemSheetTest, ARemoteControlItemIsWrittenOnOkUnchangedAndOtherKindsOnlyWhenModified)
{
    auto* host = static_cast<CCallHost*>(Open(new CCallHostObjectMgr, Mode::AccessEdit));
    ASSERT_NE(host, nullptr);
    {
        CCallHostPropertySheet sheet(host, "", nullptr, 0);
        // Compares addresses: the sheet hands out the table inside the item's own record, so a
        // change made through it is a change to the item.
        EXPECT_EQ(sheet.DriveTable(), host->KindRecord() + kCallHostDriveTable);
        EXPECT_EQ(sheet.DriveCount(), 26);
        EXPECT_EQ(sheet.DriveMask(), 0xFFFFFFFFu);
        host->KindRecord()[kCallHostDriveTable] = 'Q';  // behind the managers' back: not marked
        Then(Press(IDOK));
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    // The byte reached the file although nothing marked the item as modified, so OK on this sheet
    // writes regardless of the mark.
    EXPECT_EQ(RecordOnDisk<CCallHost>(kCallHostDriveTable, 1), "Q");
    // m_item is set to null before the item is closed, so that TearDown does not close it a second
    // time.
    std::exchange(m_item, nullptr)->Close();

    auto* caller = static_cast<CCaller*>(Open(new CCallerObjectMgr, Mode::AccessEdit));
    ASSERT_NE(caller, nullptr);
    // The first round puts 'U' in memory without marking the item, and the file keeps its zero
    // byte. The second puts 'M' there and marks it, and 'M' reaches the file.
    for (BOOL marked : {FALSE, TRUE}) {
        caller->KindRecord()[kCallerLogin] = marked ? 'M' : 'U';
        if (marked)
            caller->SetModified(TRUE);
        CCallerPropertySheet sheet(caller, "", nullptr, 0);
        Then(Press(IDOK));
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // The expected zero byte is built as a string of length 1, because "" has length 0 and
        // would not equal the one byte read.
        EXPECT_EQ(RecordOnDisk<CCaller>(kCallerLogin, 1), marked ? "M" : std::string(1, '\0'));
    }
    TakeShown();
}

TEST_F(ItemSheetTest, TheTableOrdersTheHeldPagesAndSkipsIdsTheSheetDoesNotHold)
{
    CSerialObject* item = Open(new CCallerObjectMgr, Mode::AccessEdit);
    CTestSheet callers(item, IDT_PAGES_CALLER);  // protection, privileges, login, callback
    // Of the table's four pages the sheet holds two, protection and callback, and they appear in
    // that order although the sheet listed callback first. The device page is held but not in the
    // table, so it is left out.
    ASSERT_EQ(callers.GetPageCount(), 2);
    EXPECT_EQ(callers.GetPage(0), &callers.m_protect);
    EXPECT_EQ(callers.GetPage(1), &callers.m_callback);
    EXPECT_EQ(CTestSheet(item, 64999).GetPageCount(), 0);  // no such table
}

// A loaded item's file is closed, so writing it fails as a write-protected file would.
TEST_F(ItemSheetTest, AFailedWriteIsReportedOverTheSheetWhichStaysOpenWithItsChangesUnapplied)
{
    for (Mode mode : {Mode::AccessEdit, Mode::AccessLoad}) {
        const bool fails = mode == Mode::AccessLoad;
        SCOPED_TRACE(fails ? "write fails" : "write succeeds");
        auto* caller = static_cast<CCaller*>(Open(new CCallerObjectMgr, mode));
        ASSERT_NE(caller, nullptr);
        const std::string name = caller->ObjDirInfo()->szDisplayName;
        CTestSheet sheet(caller, IDT_PAGES_CALLER);
        int applied = -1;
        bool modifiedAfterApply = false, applyEnabled = false;
        HWND hSheet = nullptr;
        vl::user::ClearMessageBoxRecords();
        // Runs while the sheet is up: it changes the item, presses Apply Now, notes the state and
        // then presses OK. The state has to be noted here, since the controls are gone once
        // DoModal returns.
        Then([&](HWND window) {
            hSheet = window;
            caller->KindRecord()[kCallerLogin] = 'A';
            caller->SetModified(TRUE);
            sheet.m_protect.SetModified(TRUE);
            // Sent, not posted, so it returns after the apply is finished. In the failing round
            // that includes the message box, which is shown and answered inside this call.
            SendMessageA(window, WM_COMMAND, ID_APPLY_NOW, 0);
            applied = sheet.m_applied;
            modifiedAfterApply = sheet.m_protect.IsModified();
            applyEnabled = IsWindowEnabled(GetDlgItem(window, ID_APPLY_NOW));
            Command(window, IDOK);
        });
        const std::string box = "box " + std::string(kAppName) + ": The changes to \"" + name +
                                "\" cannot be saved. The item file may be in use or write-protected, or the disk "
                                "may be full.";
        // Handlers are used up in the order they were queued, one for each window shown. The sheet
        // takes the first, then the two boxes take these.
        if (fails) {
            Then(Press(IDOK));  // the box after Apply Now
            Then([](HWND window) {  // the box after OK; then the user gives up
                Command(window, IDOK);
                // After the failed write OK does not end the sheet, so DoModal would go on
                // waiting. The box's owner is the sheet, and the cancel is posted so that it is
                // handled after this handler has returned.
                PostMessageA(GetWindow(window, GW_OWNER), WM_COMMAND, IDCANCEL, 0);
            });
        }
        const int result = sheet.DoModal();
        EXPECT_EQ(result, fails ? IDCANCEL : IDOK);
        // Counts successful applies. After a failure it stays 0, the page keeps its modified mark
        // and Apply Now stays enabled, so the user can try again.
        EXPECT_EQ(applied, fails ? 0 : 1);
        EXPECT_EQ(modifiedAfterApply, fails);
        EXPECT_EQ(applyEnabled, fails);
        const std::vector<std::string> shown = TakeShown();
        if (fails) {
            // Two boxes, one for Apply Now and one for OK: the second attempt tries the write
            // again and reports its own failure.
            EXPECT_EQ(shown, (std::vector<std::string>{"dialog Test sheet", box, box}));
            for (const vl::user::MessageBoxRecord& record : vl::user::MessageBoxRecords())
                EXPECT_EQ(record.owner, hSheet);
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{"dialog Test sheet"}));
            EXPECT_EQ(RecordOnDisk<CCaller>(kCallerLogin, 1), "A");
        }
        m_item->Close();
        m_item = nullptr;
    }
}

} // namespace
} // namespace vl::test

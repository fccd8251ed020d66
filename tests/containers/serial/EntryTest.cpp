// The entries of item files: renaming in place with the checks of the typed name, the
// label edit's room, the properties and refresh of items that cannot be opened, the
// Be-a-Host columns, running an item and making one through the kind's wizard.
#include "SerialFixture.h"

#include "BeHostEntries.h"

#include "itemdata/ItemEngine.h"
#include "shell/shellfolder.h"

#include <filesystem>
#include <fstream>

namespace vl::test {
namespace {

// Drives the entries of a Remote Control container over real item files and compares what the
// list, the directory and the boxes show afterwards. Before a test body runs, one item named
// Office is on disk, the container has loaded it and its window is in report view. The tests then
// act on the entry directly, through the label edit or through a window command, and a second
// object manager plays another program. The answer to a box is queued before the action that opens
// it.
class EntryTest : public SerialTest {
protected:
    void SetUp() override
    {
        SerialTest::SetUp();
        // The file has to exist before Open, which loads the directory; an item made afterwards
        // would be missing from the rows.
        MakeCallHost("Office", {3, "COM1", "555-0100", ""});
        m_pContainer = Open<CRemoteCtrlContainer>();
        m_pWnd = Show(m_pContainer);
        ASSERT_NE(m_pWnd, nullptr);
        // The pointer is borrowed from the container's entries, so a test that replaces those
        // entries must look the entry up again.
        m_pOffice = EntryNamed(m_pContainer, "Office");
        ASSERT_NE(m_pOffice, nullptr);
    }
    // Types `name` into the row's label edit and ends it with Enter, as a user does.
    void TypeLabel(CItemEntry* pEntry, const std::string& name)
    {
        HWND hEdit = m_pWnd->EditLabel(pEntry);
        // A fatal assertion leaves this helper only; the calling test goes on and fails at its own
        // checks.
        ASSERT_NE(hEdit, nullptr);
        m_target.SetText(hEdit, name);
        m_target.PressKeys(hEdit, {{VK_RETURN, automation::kNoModifiers}});
        ::test::Pump();
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_items.Path()))
            if (entry.path().filename().string()[0] != '.')
                names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to compare them with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Answers the next box with OK.
    void ExpectBox() { Then(Press(IDOK)); }

    CRemoteCtrlContainer* m_pContainer = nullptr;
    CContainerListWnd* m_pWnd = nullptr;
    CSerialItemEntry* m_pOffice = nullptr;
};

TEST_F(EntryTest, ALabelEditRenamesTheFileWithoutTheLeadingBlanks)
{
    TypeLabel(m_pOffice, "  Head office");
    EXPECT_EQ(Names(m_pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Head office"}));
    // The exact list shows a move, not a copy: Office.vrc is gone and one file remains.
    EXPECT_EQ(Files(), std::vector<std::string>{"Head office.vrc"});
    EXPECT_NE(std::string(m_pOffice->RecordInfo().szFileName).find("Head office.vrc"), std::string::npos)
        << "the entry names the renamed file";
    EXPECT_TRUE(TakeShown().empty());
}

TEST_F(EntryTest, TheClipboardDataNameTheFileAndFollowARename)
{
    // Registering the same format name again gives the same number, so this matches the entry's
    // own registration.
    const UINT nShellFormat = ::RegisterClipboardFormatA(CFSTR_SHELLIDLIST);
    EXPECT_TRUE(m_pOffice->SupportsFormat(CF_HDROP));
    EXPECT_TRUE(m_pOffice->SupportsFormat(nShellFormat));
    EXPECT_FALSE(m_pOffice->SupportsFormat(CF_TEXT));
    int nSize = 0;
    // The data is read as a plain zero-terminated file name, not as a drop structure, and the size
    // counts the final zero.
    const auto* pName = static_cast<const char*>(m_pOffice->GetFormatData(CF_HDROP, &nSize));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(std::string(pName), m_pOffice->RecordInfo().szFileName);
    EXPECT_EQ(nSize, static_cast<int>(std::strlen(pName)) + 1);

    // The lambda asks for the data anew on both calls, so the one after the rename would reveal an
    // item list kept from the old name.
    auto pathOf = [&] {
        const auto pidl = static_cast<LPCITEMIDLIST>(m_pOffice->GetFormatData(nShellFormat, nullptr));
        return pidl ? shell::PathOfIdList(pidl).value_or("") : std::string();
    };
    EXPECT_EQ(pathOf(), m_pOffice->RecordInfo().szFileName);
    ASSERT_TRUE(m_pOffice->Rename("Moved"));
    EXPECT_EQ(pathOf(), m_pOffice->RecordInfo().szFileName) << "the list of the old name was dropped";
    // A format the entry does not support gives a null pointer, in line with SupportsFormat above.
    EXPECT_EQ(m_pOffice->GetFormatData(CF_TEXT, &nSize), nullptr);
}

TEST_F(EntryTest, ARefusedNameIsReportedAndChangesNothing)
{
    struct Case {
        const char* typed;
        const char* message;  // the start of the box's text
    };
    // Only blanks leave nothing once the leading ones are dropped, hence the different message.
    // Device names are refused in lower case and with an extension too, as com1.txt shows, and so
    // is a control character such as the tab.
    const Case cases[] = {
        {"   ", "An item needs a name"},
        {"a\\b", "A name cannot contain"},
        {"a/b", "A name cannot contain"},
        {"..", "A name cannot contain"},
        {"CON", "A name cannot contain"},
        {"com1.txt", "A name cannot contain"},
        {"tab\there", "A name cannot contain"},
    };
    for (const Case& c : cases) {
        ExpectBox();
        EXPECT_FALSE(m_pOffice->Rename(c.typed)) << c.typed;
        // The texts are taken in every round, so the count of one belongs to this case alone.
        const auto shown = TakeShown();
        ASSERT_EQ(shown.size(), 1u) << c.typed;
        EXPECT_NE(shown[0].find(c.message), std::string::npos) << c.typed << ": " << shown[0];
    }
    // Checked after all the refusals, so a single name that slipped through would show up here or
    // in the files.
    EXPECT_EQ(Names(m_pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Office"}));
    EXPECT_EQ(Files(), std::vector<std::string>{"Office.vrc"});
}

TEST_F(EntryTest, ARenameTheEngineRefusesIsReportedAndTheRowKeepsItsName)
{
    auto pOther = Manager<CCallHostObjectMgr>();
    // Holding the item open for editing in a second manager is what makes the engine refuse the
    // rename, although the typed name itself is valid.
    CSerialObject* pHeld = pOther->OpenObject(m_pOffice->RecordInfo().szFileName, CAbsSerializedObjectMgr::AccessEdit,
                                              0, nullptr);
    ASSERT_NE(pHeld, nullptr);
    ExpectBox();
    TypeLabel(m_pOffice, "Elsewhere");
    const auto shown = TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("cannot be renamed"), std::string::npos) << shown[0];
    // The typed text must not stay in the row when the file has kept its old name.
    EXPECT_EQ(Names(m_pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Office"}));
    pHeld->Close();
}

// The call-host engine with a directory text of 300 characters.
BOOL LongDirectory(DWORD, char* buffer, DWORD* size)
{
    // A null buffer asks for the size alone: 300 characters and the final zero make 301. The call
    // that would copy the text fails, so a caller has only the size to work with.
    if (!buffer) {
        *size = 301;
        return TRUE;
    }
    return FALSE;
}
// A copy of the real function table with one entry replaced; the other calls still reach the
// call-host engine.
const ITEMENGINE g_longDirectoryEngine = [] {
    ITEMENGINE engine = g_callHostEngine;
    engine.GetDirectory = LongDirectory;
    return engine;
}();

TEST_F(EntryTest, TheLabelEditLeavesRoomForTheDirectoryAndAtLeastOneCharacter)
{
    HWND hEdit = m_pWnd->EditLabel(m_pOffice);
    ASSERT_NE(hEdit, nullptr);
    const int nDirectory = static_cast<int>(m_itemDir.size()) + 1;
    // With a directory text of 40 characters, nDirectory is 41 and the limit is 260 - 46 = 214.
    EXPECT_EQ(static_cast<int>(::SendMessageA(hEdit, EM_GETLIMITTEXT, 0, 0)), 260 - (nDirectory + 5));
    ::SendMessageA(hEdit, WM_KEYDOWN, VK_ESCAPE, 0);
    ::test::Pump();

    // A directory text longer than a path leaves no room by the sum; one character stays.
    static_cast<CKindObjectMgr*>(m_pContainer->GetObjectMgr())->UseEngine(g_longDirectoryEngine);
    // The label edit is opened again because the limit belongs to the edit control, and the first
    // one was made under the real engine.
    hEdit = m_pWnd->EditLabel(m_pOffice);
    ASSERT_NE(hEdit, nullptr);
    // With 301 for the directory the sum gives 260 - 306 = -46, so the lower bound of one applies.
    // For an edit control, setting a limit of zero would mean the largest length, not no room.
    EXPECT_EQ(::SendMessageA(hEdit, EM_GETLIMITTEXT, 0, 0), 1);
}

TEST_F(EntryTest, PropertiesAndRefreshOfAnItemHeldElsewhereShowAMessage)
{
    auto pOther = Manager<CCallHostObjectMgr>();
    CSerialObject* pHeld = pOther->OpenObject(m_pOffice->RecordInfo().szFileName, CAbsSerializedObjectMgr::AccessEdit,
                                              0, nullptr);
    ASSERT_NE(pHeld, nullptr);
    ExpectBox();
    m_pOffice->ShowProperties();
    // The refresh now meets a missing file as well as a held item. The other manager keeps its
    // object open until the end of the test.
    std::filesystem::remove(*kernel::ToHostPath(m_pOffice->RecordInfo().szFileName));
    // One answer serves one box, so the refresh needs its own.
    ExpectBox();
    m_pOffice->Refresh();
    const auto shown = TakeShown();
    ASSERT_EQ(shown.size(), 2u);
    for (const std::string& box : shown)
        EXPECT_NE(box.find("cannot be opened"), std::string::npos) << box;
    // A refresh that fails leaves the row in place, even though its file is gone.
    EXPECT_EQ(Names(m_pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Office"}));
    pHeld->Close();
}

TEST_F(EntryTest, RefreshShowsWhatAnotherProgramWrote)
{
    auto pOther = Manager<CCallHostObjectMgr>();
    auto* pItem = static_cast<CCallHost*>(
        pOther->OpenObject(m_pOffice->RecordInfo().szFileName, CAbsSerializedObjectMgr::AccessEdit, 0, nullptr));
    ASSERT_NE(pItem, nullptr);
    std::strcpy(pItem->GetConnectInfo()->GetConnectInfo()->szDeviceName, "COM9");
    pItem->SetModified(TRUE);
    ASSERT_TRUE(pItem->Save(0, nullptr));
    // The item must be closed before the refresh; while it is held for editing, the entry could
    // not open it.
    pItem->Close();
    m_pOffice->Refresh();
    // Row 0 is the new-item row, so Office is row 1; its columns are name, device, network address
    // and number.
    EXPECT_EQ(Read(m_pWnd)[1], (std::vector<std::string>{"Office", "COM9", "", "555-0100"}));
}

// A Remote Control entry whose sheet runs out of memory.
class FailingSheetEntry : public CRemoteCtrlEntry {
public:
    using CRemoteCtrlEntry::CRemoteCtrlEntry;

protected:
    int RunPropertySheet(CSerialObject*) override { AfxThrowMemoryException(); }
};

class FailingSheetContainer : public CRemoteCtrlContainer {
public:
    // The container makes its entries through this virtual method, so items loaded from disk
    // become entries with the failing sheet.
    CItemEntry* WrapRecord(CSerialObject* pItem) override
    {
        return NewEntryOf<FailingSheetEntry>(0, pItem, static_cast<CSerialContainer*>(this));
    }
};

TEST_F(EntryTest, AMemoryFailureInThePropertiesKeepsTheEntryWithItsTexts)
{
    // The first container stays alive in the fixture, but its window goes; m_pWnd then stands for
    // the new one.
    Close(m_pWnd);
    auto* pContainer = Open<FailingSheetContainer>();
    m_pWnd = Show(pContainer);
    ASSERT_NE(m_pWnd, nullptr);
    ExpectBox();
    EntryNamed(pContainer, "Office")->ShowProperties();
    // The exception ends in one box instead of leaving ShowProperties.
    EXPECT_EQ(TakeShown().size(), 1u);
    EXPECT_EQ(Read(m_pWnd)[1], (std::vector<std::string>{"Office", "COM1", "", "555-0100"}));
}

TEST_F(EntryTest, RunningAnItemStartsTheCallHostProgramWithTheItemsArguments)
{
    const std::filesystem::path log = m_items.Path() / "programs.log";
    // Set before the command, because a started program takes its environment from this process.
    ScopedEnv logged("VL_ITEM_PROGRAM_LOG", log.c_str());
    const std::string file = m_pOffice->RecordInfo().szFileName;
    // The run command works on the selection, so the entry is selected first.
    m_pWnd->SelectEntry(m_pOffice, TRUE);
    m_pWnd->SendMessage(WM_COMMAND, ID_REMOTECTRL_RUN);
    const std::string ran = ReadLog(log, "start VLCALL32.EXE");
    EXPECT_NE(ran.find("arguments=1\nargument=" + file + "\n"), std::string::npos) << ran;

    // Without this, the wait below would be satisfied by the start line of the first run.
    std::filesystem::remove(log);
    m_pWnd->SendMessage(WM_COMMAND, ID_FILEXFER_RUN);
    const std::string transfer = ReadLog(log, "start VLCALL32.EXE");
    // File transfer passes /F ahead of the file name, which makes two arguments; the same window
    // and item serve both commands.
    EXPECT_NE(transfer.find("arguments=2\nargument=/F\nargument=" + file + "\n"), std::string::npos) << transfer;
}

TEST_F(EntryTest, EnterRunsTheKindsFirstCommandOfTheItemMenu)
{
    auto* pTransfer = Open<CFileXferContainer>();
    CContainerListWnd* pTransferWnd = Show(pTransfer);
    ASSERT_NE(pTransferWnd, nullptr);
    const std::pair<CContainerListWnd*, UINT> cases[] = {{m_pWnd, ID_REMOTECTRL_RUN}, {pTransferWnd, ID_FILEXFER_RUN}};
    for (const auto& [pWnd, nCommand] : cases) {
        ::test::Recorder::Get().Clear();
        CItemEntry* pEntry = nullptr;
        // Row 1 is the first real item; Enter on row 0 would concern the new-item row.
        ASSERT_TRUE(pWnd->GetItemEntry(1, &pEntry));
        pWnd->SelectEntry(pEntry, TRUE);
        m_target.PressKeys(pWnd->GetListCtrl().GetSafeHwnd(), {{VK_RETURN, automation::kNoModifiers}});
        ::test::Pump();
        std::vector<UINT> commands;
        for (const auto& logged : ::test::Recorder::Get().Of("Frame", WM_COMMAND))
            commands.push_back(LOWORD(logged.wParam));
        // The recorder is cleared for each window, so this also proves that Enter sends exactly
        // one command to the frame.
        EXPECT_EQ(commands, std::vector<UINT>{nCommand});
    }
}

TEST_F(EntryTest, TheNewItemRowRunsTheWizardAndAddsTheItemOrOpensItAtOnce)
{
    const std::filesystem::path log = m_items.Path() / "programs.log";
    ScopedEnv logged("VL_ITEM_PROGRAM_LOG", log.c_str());
    Then(Wizard("Added", false));
    m_pWnd->SendMessage(WM_COMMAND, ID_ITEM_NEW);
    // The new row goes to the end: sorted by name, Added would stand before Office.
    EXPECT_EQ(Names(m_pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Office", "Added"}));

    Then(Wizard("At once", true));
    ASSERT_NE(m_pContainer->GetNewItemEntry(), nullptr);
    static_cast<CNewItemEntry*>(m_pContainer->GetNewItemEntry())->CreateItem(TRUE);
    // The new-item row, Office, Added and At once make four.
    EXPECT_EQ(m_pContainer->GetEntryCount(), 4);
    const std::string ran = ReadLog(log, "At once.vrc");
    EXPECT_NE(ran.find("At once.vrc"), std::string::npos) << "the new item runs at once:\n" << ran;

    Then(Press(IDCANCEL));
    m_pWnd->SendMessage(WM_COMMAND, ID_ITEM_NEW);
    // A cancelled wizard adds no row, so the count stays at four.
    EXPECT_EQ(m_pContainer->GetEntryCount(), 4);
}

TEST_F(EntryTest, BeAHostShowsTheDevicesInUseJoinedByTheListSeparatorAndItsCallersDirectory)
{
    auto pMgr = Manager<CBeHostObjectMgr>();
    auto* pItem = static_cast<CBeHost*>(pMgr->CreateObject("Host", 0, nullptr));
    ASSERT_NE(pItem, nullptr);
    const char* names[] = {"COM1", "COM2", "LAN"};
    for (int i = 0; i < 3; ++i) {
        CConnectInfoMgr* pDevice = pItem->GetDevices()->GetAt(i);
        std::strcpy(pDevice->GetConnectInfo()->szDeviceName, names[i]);
        // COM1 and LAN are in use and COM2 is not, so a correct join skips the middle device
        // without leaving an empty place between commas.
        pDevice->SetInUse(i != 1);
    }
    std::strcpy(reinterpret_cast<char*>(pItem->GetRecord() + 22), "C:\\Callers");
    pItem->SetModified(TRUE);
    ASSERT_TRUE(pItem->Save(0, nullptr));
    pItem->Close();
    // An item left as it was created covers the empty case: no device in use and no directory give
    // blank columns, not a separator.
    auto* pIdle = pMgr->CreateObject("Idle", 0, nullptr);
    ASSERT_NE(pIdle, nullptr);
    pIdle->Close();

    CContainerListWnd* pWnd = Show(Open<CBeHostContainer>());
    ASSERT_NE(pWnd, nullptr);
    const Rows rows = Read(pWnd);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "(New Be-a-Host Item)");
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Host", "COM1,LAN", "C:\\Callers"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Idle", "", ""}));
}

} // namespace
} // namespace vl::test

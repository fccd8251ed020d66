// Loading the item files of a directory: the rows and their columns, the directory
// changes that reload and those that do not, and a failed load that the next refresh
// repairs. Reading the rows asks the entries for their texts, which AddressSanitizer turns
// into a failure for a freed entry.
#include "SerialFixture.h"

#include "itemdata/ItemEngine.h"

#include <filesystem>

namespace vl::test {
namespace {

using LoadTest = SerialTest;

// Both kinds read the same three files. The device decides which dial field is shown: the LAN item
// shows its address and the COM1 item its number, and the text "ignored" sits in the field that
// must stay hidden. The items are made out of order, so the rows also prove the sort by name.
TEST_F(LoadTest, EachItemShowsItsDeviceAndItsNumberOrNetworkAddressAndTheNewItemRowComesFirst)
{
    MakeCallHost("Office", {3, "COM1", "555-0100", "ignored"});
    MakeCallHost("Branch", {12, "LAN", "ignored", "10.0.0.7"});
    MakeCallHost("Secret", {3, "COM2", "555-0199", "", true});
    for (CItemContainer* pContainer : {static_cast<CItemContainer*>(Open<CRemoteCtrlContainer>()),
                                       static_cast<CItemContainer*>(Open<CFileXferContainer>())}) {
        CContainerListWnd* pWnd = Show(pContainer);
        ASSERT_NE(pWnd, nullptr);
        const Rows rows = Read(pWnd);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1], (std::vector<std::string>{"Branch", "LAN", "10.0.0.7", ""}));
        EXPECT_EQ(rows[2], (std::vector<std::string>{"Office", "COM1", "", "555-0100"}));
        EXPECT_EQ(rows[3], (std::vector<std::string>{"Secret", "", "", ""})) << "a protected item shows its name only";
        for (int nType : {LVSIL_NORMAL, LVSIL_SMALL})
            EXPECT_EQ(ImageList_GetImageCount(pContainer->GetImageList(nType)), 2) << "the kind's icons, type " << nType;
        Close(pWnd);
    }
    // Both containers are shown a second time after their windows were closed, which the loaded
    // entries must survive. The index follows the order of the Open calls.
    EXPECT_EQ(Names(Show(m_containers[0].get()))[0], "(New Remote Control Item)");
    EXPECT_EQ(Names(Show(m_containers[1].get()))[0], "(New File Transfer Item)");
}

TEST_F(LoadTest, TextsLongerThanTheirFieldsStopAtTheFieldsEnd)
{
    // The 65 characters fill the device field without a final zero, and the 40 digits are cut to
    // 31, also without one. A reader that relied on a zero would run on into the next field.
    const std::string full(65, 'd');
    MakeCallHost("Full", {3, full, std::string(40, '5'), ""});
    CContainerListWnd* pWnd = Show(Open<CRemoteCtrlContainer>());
    ASSERT_NE(pWnd, nullptr);
    const Rows rows = Read(pWnd);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], full);
    EXPECT_EQ(rows[1][3].size(), 31u) << "the number field's 31 bytes, then the next field";
}

TEST_F(LoadTest, ADamagedItemFileDoesNotHideTheOthers)
{
    MakeCallHost("First");
    const std::string damaged = MakeCallHost("Second");
    MakeCallHost("Third");
    // Cut to 10 bytes, the file still has its name and extension, so the enumeration comes upon it
    // between two good items and has to go on past it.
    std::filesystem::resize_file(*kernel::ToHostPath(damaged), 10);
    CContainerListWnd* pWnd = Show(Open<CRemoteCtrlContainer>());
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(Names(pWnd), (std::vector<std::string>{"(New Remote Control Item)", "First", "Third"}));
}

TEST_F(LoadTest, TheShownDirectoryReloadsOnlyWhenNothingButTheNewItemRowIsLoaded)
{
    auto* pContainer = Open<CRemoteCtrlContainer>();
    // The directory is still empty here, so the new-item row is the only entry.
    ASSERT_EQ(pContainer->GetEntryCount(), 1);
    MakeCallHost("Late");
    EXPECT_TRUE(pContainer->ChangeDirectory(m_itemDir.c_str()));
    ASSERT_EQ(pContainer->GetEntryCount(), 2) << "only the new-item row was loaded";

    MakeCallHost("Later");
    std::string upper = m_itemDir;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The call succeeds although nothing is read: Later exists on disk, yet the count stays at
    // two.
    EXPECT_TRUE(pContainer->ChangeDirectory(upper.c_str()));
    EXPECT_EQ(pContainer->GetEntryCount(), 2) << "the same directory in other case is not read again";

    CString shown;
    pContainer->GetDirectory(shown);
    // The directory keeps its first spelling; the upper-case text did not replace it.
    EXPECT_EQ(std::string(shown), m_itemDir);
    EXPECT_FALSE(pContainer->ChangeDirectory(""));
}

TEST_F(LoadTest, AnotherDirectoryReplacesTheRowsShown)
{
    MakeCallHost("Here");
    auto* pContainer = Open<CRemoteCtrlContainer>();
    CContainerListWnd* pWnd = Show(pContainer);
    ASSERT_NE(pWnd, nullptr);
    // Selecting row 1 makes the selection refer to an entry that the change of directory is about
    // to free.
    pWnd->SelectRow(1, TRUE);
    TempDir other;
    const std::string otherDir = kernel::ToWindowsPath(other.Path().string());
    {
        // The block ends the manager's life before the container loads the directory, so nothing
        // holds the new items open.
        auto pMgr = std::make_unique<CCallHostObjectMgr>();
        ASSERT_NE(pMgr->ConnectToIOEngine(otherDir.c_str(), 0x140), 0);
        for (const char* name : {"There", "Beyond"}) {
            CSerialObject* pItem = pMgr->CreateObject(name, 0, nullptr);
            ASSERT_NE(pItem, nullptr);
            pItem->Close();
        }
    }
    EXPECT_TRUE(pContainer->ChangeDirectory(otherDir.c_str()));
    EXPECT_EQ(Names(pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Beyond", "There"}));
    EXPECT_EQ(pContainer->GetSelection().GetCount(), 0) << "the selection held a freed entry";
}

TEST_F(LoadTest, ADirectoryTheEngineRefusesKeepsTheRowsShown)
{
    MakeCallHost("Stays");
    auto* pContainer = Open<CRemoteCtrlContainer>();
    CContainerListWnd* pWnd = Show(pContainer);
    ASSERT_NE(pWnd, nullptr);
    const std::string missing = kernel::ToWindowsPath((m_items.Path() / "missing").string());
    EXPECT_FALSE(pContainer->ChangeDirectory(missing.c_str()));
    // The refusal has to come before the old entries are dropped, or the list would be empty here.
    EXPECT_EQ(Names(pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Stays"}));
}

// The engine of the container's manager, failing its enumeration with a memory exception
// while `failing` is set.
bool g_failEnumeration = false;
BOOL FailingFindFirst(DWORD client, const char* pattern, DWORD flags, const char* extra, tagRECINFO* out)
{
    // The flag is read at call time, so a test can switch one installed engine between failing and
    // working.
    if (g_failEnumeration)
        AfxThrowMemoryException();
    return g_callHostEngine.FindFirst(client, pattern, flags, extra, out);
}
const ITEMENGINE g_failingEngine = [] {
    ITEMENGINE engine = g_callHostEngine;
    engine.FindFirst = FailingFindFirst;
    return engine;
}();

TEST_F(LoadTest, AFailedLoadLeavesAnEmptyListKeepsTheManagerAndTheNextRefreshTriesAgain)
{
    MakeCallHost("Kept");
    auto* pContainer = Open<CRemoteCtrlContainer>();
    CContainerListWnd* pWnd = Show(pContainer);
    ASSERT_NE(pWnd, nullptr);
    // The engine is swapped after a good load, so the failure strikes a list that has rows to
    // lose.
    static_cast<CKindObjectMgr*>(pContainer->GetObjectMgr())->UseEngine(g_failingEngine);

    g_failEnumeration = true;
    EXPECT_FALSE(pContainer->Refresh());
    EXPECT_TRUE(Read(pWnd).empty());
    // Even the new-item row is gone, unlike after a refused directory, where the rows stay.
    EXPECT_EQ(pContainer->GetEntryCount(), 0);
    ASSERT_NE(pContainer->GetObjectMgr(), nullptr);
    // With no entries loaded, naming the same directory starts another load, which fails as well
    // while the flag is set.
    EXPECT_FALSE(pContainer->ChangeDirectory(m_itemDir.c_str()));
    // Painting the emptied window must not reach for entries that the failed load freed.
    pWnd->SendMessage(WM_PAINT);

    g_failEnumeration = false;
    EXPECT_TRUE(pContainer->ChangeDirectory(m_itemDir.c_str())) << "an empty list is loaded again";
    EXPECT_EQ(Names(pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Kept"}));
    g_failEnumeration = true;
    EXPECT_FALSE(pContainer->Refresh());
    g_failEnumeration = false;
    // The same recovery by the other route: the window's refresh command instead of a change of
    // directory.
    pWnd->SendMessage(WM_COMMAND, ID_ITEM_REFRESH);
    EXPECT_EQ(Names(pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Kept"}));
}

TEST_F(LoadTest, RemoteControlShowsWhatFileTransferChangedWhenItIsShownNext)
{
    MakeCallHost("Shared");
    auto* pRemote = Open<CRemoteCtrlContainer>();
    auto* pTransfer = Open<CFileXferContainer>();
    // Remote Control has loaded and shown the item under its old name before the other container
    // renames it.
    Close(Show(pRemote));
    CContainerListWnd* pWnd = Show(pTransfer);
    ASSERT_NE(pWnd, nullptr);
    ASSERT_TRUE(EntryNamed(pTransfer, "Shared")->Rename("Renamed"));
    Close(pWnd);

    // The rename went through a container with entries of its own, so Remote Control must have
    // read the directory again by the time its window is filled.
    EXPECT_TRUE(pRemote->ChangeDirectory(m_itemDir.c_str()));
    pWnd = Show(pRemote);
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(Names(pWnd), (std::vector<std::string>{"(New Remote Control Item)", "Renamed"}));
}

} // namespace
} // namespace vl::test

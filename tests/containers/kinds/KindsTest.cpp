// The Online Service, Callers and Gateway lists: the column texts read from real records
// (network devices without a phone number, protocols without a name, the Gateway's two
// device arrays, the callback bit, protected items), the new-item row's wizard, the items'
// default commands, and what each kind container offers.
#include "SerialFixture.h"

#include "CallerContainer.h"
#include "GatewayContainer.h"
#include "OnlineSvcContainer.h"

#include "vlcomm32.h"

#include <functional>
#include <numeric>

namespace vl::test {
namespace {

// Adds to the serial fixture the means to write item files of the three kinds. A test writes its
// files with Make first, then opens a container and shows it, and reads the rows from the list
// window. The records are filled at their raw offsets, so the column code is tested against the
// file layout itself.
class KindsTest : public SerialTest {
protected:
    void SetUp() override
    {
        SerialTest::SetUp();
        // The kinds' titles, menus and texts come from vlres itself.
        AfxGetModuleState()->m_hCurrentResourceHandle = nullptr;
    }

    // An item file of the kind named `name`, its kind record filled by `fill`.
    template <class TMgr, class TItem>
    void Make(const std::string& name, const std::function<void(TItem&)>& fill, bool protectedItem = false)
    {
        auto pMgr = Manager<TMgr>();
        auto* pItem = static_cast<TItem*>(pMgr->CreateObject(name.c_str(), 0, nullptr));
        // A failed assertion leaves only Make, not the test that called it. The test then goes on
        // and fails again at the missing row.
        ASSERT_NE(pItem, nullptr) << name;
        fill(*pItem);
        if (protectedItem)
            pItem->SecurityMgr().ModifyBits(0x2, TRUE);
        // Some fills change nothing, as for the item None, so the mark is set here and not left to
        // them.
        pItem->SetModified(TRUE);
        EXPECT_TRUE(pItem->Save(0, nullptr)) << name;
        pItem->Close();
    }
    // strncpy fills the rest of the field with zeros, but a text as long as the field gets no
    // terminator. "GW1" in a field of 5 becomes the three letters and two zeros.
    static void Put(BYTE* field, const char* text, size_t size) { std::strncpy(reinterpret_cast<char*>(field), text, size); }

    static void OnlineService(COnlineService& item, BYTE deviceType, const char* phone, const char* terminal, BYTE protocol)
    {
        item.GetConnectInfo()->GetConnectInfo()->bDeviceType = deviceType;
        // The phone text starts two bytes into the first dial entry, and at most 31 characters are
        // copied.
        Put(item.GetDialInfo()->GetEntries()->GetAt(0)->GetEntry() + 2, phone, 31);
        Put(item.GetExtra()->GetBlock(), terminal, 16);
        item.GetRecord()[1350] = protocol;
    }
    static void Devices(CConnectInfoArrayMgr* pDevices, std::initializer_list<const char*> inUse)
    {
        // The names fill the array from its first device on. A device counts only once it is
        // marked as in use, so the ones after the list keep the state of a new item.
        int i = 0;
        for (const char* name : inUse) {
            CConnectInfoMgr* pDevice = pDevices->GetAt(i++);
            std::strcpy(pDevice->GetConnectInfo()->szDeviceName, name);
            pDevice->SetInUse(TRUE);
        }
    }
public:
    template <class TContainer>
    static std::function<CItemContainer*(KindsTest&)> Opener()
    {
        // Hides the container's type behind its base class, so that one table can hold all kinds.
        // The container is opened only when the function is called with the running test.
        return [](KindsTest& test) -> CItemContainer* { return test.Open<TContainer>(); };
    }
};

TEST_F(KindsTest, OnlineServiceShowsPhoneTerminalAndProtocolButNoNumberForNetworkDevices)
{
    // Device type 3 shows its number, while type 12 below is a network device whose stored number
    // must stay hidden. Protocol 9 below has no name and leaves its column empty.
    Make<COnlineServiceObjectMgr, COnlineService>("Dial", [](COnlineService& s) { OnlineService(s, 3, "555-0199", "VT100", 1); });
    Make<COnlineServiceObjectMgr, COnlineService>("Network", [](COnlineService& s) { OnlineService(s, 12, "555-0111", "ANSI", 9); });
    // Its fields are all filled, so the empty columns come from the protection and not from
    // missing data.
    Make<COnlineServiceObjectMgr, COnlineService>("Guarded", [](COnlineService& s) { OnlineService(s, 3, "555-0122", "VT52", 2); },
                                                  true);
    CContainerListWnd* pWnd = Show(Open<COnlineSvcContainer>());
    ASSERT_NE(pWnd, nullptr);
    // The expected name is looked up the way a name is found from a protocol number. It must not
    // be empty, or the comparison below would also accept a missing text.
    const std::string protocol = ResourceText(static_cast<UINT>(LookupXferProtocolNameId(1)));
    ASSERT_FALSE(protocol.empty());
    // The new-item row comes first, then the items by name, whatever the order in which they were
    // written.
    EXPECT_EQ(Read(pWnd), (Rows{{"(New Online Service Item)", "", "", ""},
                                {"Dial", "555-0199", "VT100", protocol},
                                {"Guarded", "", "", ""},
                                {"Network", "", "ANSI", ""}}));
}

TEST_F(KindsTest, CallersShowWhetherTheyAreCalledBack)
{
    // Builds a fill function that writes the options into byte 12 of the record. Bit 0x20 decides:
    // 0x21 reads "Call back", 0x01 stays empty, and the protected caller stays empty although its
    // bit is set.
    auto callBack = [](WORD options) { return [options](CCaller& c) { c.GetRecord()[12] = static_cast<BYTE>(options); }; };
    Make<CCallerObjectMgr, CCaller>("Back", callBack(0x20 | 0x01));
    Make<CCallerObjectMgr, CCaller>("Plain", callBack(0x01));
    Make<CCallerObjectMgr, CCaller>("Guarded", callBack(0x20), true);
    CContainerListWnd* pWnd = Show(Open<CCallerContainer>());
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(Read(pWnd), (Rows{{"(New Caller)", ""}, {"Back", "Call back"}, {"Guarded", ""}, {"Plain", ""}}));
}

TEST_F(KindsTest, GatewayJoinsTheDevicesOfEachArrayAndEndsEachWithABlank)
{
    Make<CGatewayObjectMgr, CGateway>("Both", [](CGateway& g) {
        // Names within an array are joined by commas and each array ends with a blank, so these
        // two give "COM1,COM2 " and "LAN ".
        Devices(g.GetFirstDevices(), {"COM1", "COM2"});
        Devices(g.GetSecondDevices(), {"LAN"});
        Put(g.GetRecord() + 4240, "GW1", 5);
    });
    // Two empty arrays still give their two blanks.
    Make<CGatewayObjectMgr, CGateway>("None", [](CGateway&) {});
    Make<CGatewayObjectMgr, CGateway>("Second", [](CGateway& g) {
        Devices(g.GetSecondDevices(), {"LAN", "IPX"});
        // A damaged identifier without its terminator stops at its field's end.
        std::memcpy(g.GetRecord() + 4240, "ABCDEFGH", 8);
    });
    CContainerListWnd* pWnd = Show(Open<CGatewayContainer>());
    ASSERT_NE(pWnd, nullptr);
    // An empty first array leaves its blank in front, as in " LAN,IPX ". The identifier field is
    // five bytes long, so of the eight bytes written only "ABCDE" is shown.
    EXPECT_EQ(Read(pWnd), (Rows{{"(New Gateway Item)", "", ""},
                                {"Both", "COM1,COM2 LAN ", "GW1"},
                                {"None", "  ", ""},
                                {"Second", " LAN,IPX ", "ABCDE"}}));
}

// What differs between the kinds when the wizard runs. Where field is NULL, the wizard gets no
// text for its first field.
struct KindCase {
    const char* name;
    std::function<CItemContainer*(KindsTest&)> open;
    const char* newRow;
    const char* field;         // the wizard's first field, where the kind needs it
    const char* opensWith;     // the program a new item runs at once; NULL: its sheet opens
};

TEST_F(KindsTest, TheNewItemRowAddsTheWizardsItemAndOpensItAtOnceWhenAsked)
{
    const KindCase kCases[] = {
        {"Online Service", Opener<COnlineSvcContainer>(), "(New Online Service Item)", "555-0100", "VLTERM32.EXE"},
        {"Callers", Opener<CCallerContainer>(), "(New Caller)", "guest", nullptr},
        {"Gateway", Opener<CGatewayContainer>(), "(New Gateway Item)", nullptr, "VLGATE32.EXE"},
    };
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each kind has its own log file, so the check that the file does not exist can't be upset
        // by a program started in an earlier round.
        const std::filesystem::path log = m_items.Path() / (std::string(c.name) + ".log");
        ScopedEnv logged("VL_ITEM_PROGRAM_LOG", log.c_str());
        CItemContainer* pContainer = c.open(*this);
        CContainerListWnd* pWnd = Show(pContainer);
        ASSERT_NE(pWnd, nullptr);

        // Queued first, because the command below does not return until the wizard is closed. The
        // second argument says whether the item is to be opened at once.
        Then(Wizard("Added", false, c.field));
        pWnd->SendMessage(WM_COMMAND, ID_ITEM_NEW);
        EXPECT_EQ(Names(pWnd), (std::vector<std::string>{c.newRow, "Added"}));
        // The item was not to be opened, so no program may have run, and the log file is not even
        // there.
        EXPECT_FALSE(std::filesystem::exists(log));

        // The second caller gets another text in its first field than the first one. The other
        // kinds use theirs again, and for Gateway it stays NULL.
        Then(Wizard("At once", true, c.field && std::string(c.name) == "Callers" ? "visitor" : c.field));
        // A kind that opens no program shows the new item's sheet instead, which needs an answer
        // of its own after the wizard.
        if (!c.opensWith)
            Then(Press(IDCANCEL));
        pWnd->SendMessage(WM_COMMAND, ID_ITEM_NEW);
        // The new-item row counts as an entry, so the two added items make three.
        EXPECT_EQ(pContainer->GetEntryCount(), 3);
        const std::vector<std::string> shown = TakeShown();
        if (c.opensWith) {
            const std::string ran = ReadLog(log, "At once");
            EXPECT_NE(ran.find(std::string("start ") + c.opensWith), std::string::npos) << ran;
            EXPECT_NE(ran.find("At once"), std::string::npos) << ran;
            // Two windows, one for each wizard run, as nothing was taken from the list of shown
            // windows in between. The sheet of a new caller adds a third, at index 2.
            EXPECT_EQ(shown.size(), 2u);
        } else {
            ASSERT_EQ(shown.size(), 3u);
            EXPECT_NE(shown[2].find("At once"), std::string::npos) << "the sheet of the new caller: " << shown[2];
        }
        Close(pWnd);
    }
}

TEST_F(KindsTest, EachKindOffersItsColumnsSortCommandsAndMenus)
{
    struct Case {
        std::function<CItemContainer*(KindsTest&)> open;
        std::vector<UINT> titles;
        // The kind's own sort commands with the code each must set. Callers have none.
        std::vector<std::pair<UINT, int>> sorts;  // command, sort code
        int backgroundSubMenu;
    };
    const Case kCases[] = {
        {Opener<COnlineSvcContainer>(),
         {IDS_ONLINESVC_COL_NAME, IDS_ONLINESVC_COL_PHONE, IDS_ONLINESVC_COL_TERMINAL, IDS_ONLINESVC_COL_PROTOCOL},
         {{ID_ONLINESVC_SORT_PHONE, 1}, {ID_ONLINESVC_SORT_TERMINAL, 2}, {ID_ONLINESVC_SORT_PROTOCOL, 3}},
         ONLINESVC_BACKGROUND_SUBMENU},
        {Opener<CCallerContainer>(), {IDS_CALLER_COL_NAME, IDS_CALLER_COL_CALLBACK}, {},
         CALLER_BACKGROUND_SUBMENU},
        {Opener<CGatewayContainer>(),
         {IDS_GATEWAY_COL_NAME, IDS_GATEWAY_COL_DEVICES, IDS_GATEWAY_COL_ID},
         {{ID_GATEWAY_SORT_DEVICES, 1}, {ID_GATEWAY_SORT_ID, 2}},
         GATEWAY_BACKGROUND_SUBMENU},
    };
    for (const Case& c : kCases) {
        CItemContainer* pContainer = c.open(*this);
        // The second column's title names the case in a failure message.
        SCOPED_TRACE(ResourceText(c.titles[1]));
        int nColumns = 0;
        const UINT* pTitles = pContainer->GetColumnTitleIds(&nColumns);
        EXPECT_EQ(std::vector<UINT>(pTitles, pTitles + nColumns), c.titles);
        int nCodes = 0;
        const int* pCodes = pContainer->GetColumnSortCodes(&nCodes);
        // A column's sort code is its index, so four titles must give the codes 0, 1, 2 and 3.
        std::vector<int> expectedCodes(c.titles.size());
        std::iota(expectedCodes.begin(), expectedCodes.end(), 0);
        EXPECT_EQ(std::vector<int>(pCodes, pCodes + nCodes), expectedCodes);
        // Image types 0 and 1 each have two pictures, and type 2 is outside the range and has
        // none.
        for (int nType : {0, 1})
            EXPECT_EQ(pContainer->GetImageCount(nType), 2);
        EXPECT_EQ(pContainer->GetImageCount(2), 0);

        // Starts at -1, so a container that leaves the submenu unset is noticed.
        int nSubMenu = -1;
        HWND hOwner = nullptr;
        EXPECT_EQ(pContainer->GetBackgroundMenu(&nSubMenu, &hOwner), static_cast<UINT>(IDR_ITEMLIST_BACKGROUND));
        EXPECT_EQ(nSubMenu, c.backgroundSubMenu);

        CContainerListWnd* pWnd = Show(pContainer);
        ASSERT_NE(pWnd, nullptr);
        // The window must exist first, because the sort commands are sent to it and reach the
        // container from there.
        for (const auto& [command, code] : c.sorts) {
            pWnd->SendMessage(WM_COMMAND, command);
            EXPECT_EQ(pContainer->GetSortCode(), code) << command;
        }
        // A kind without a sort command of its own still sorts by a clicked column.
        pContainer->OnColumnClick(static_cast<int>(c.titles.size()) - 1);
        // Clicking the last column gives code 3 for Online Service, 1 for Callers and 2 for
        // Gateway.
        EXPECT_EQ(pContainer->GetSortCode(), static_cast<int>(c.titles.size()) - 1);
        Close(pWnd);
    }
}

// Two containers of one kind are open at the same time over the same files. They must show the
// same callers without sharing their entries.
TEST_F(KindsTest, TwoCallerContainersListTheSameCallersSideBySide)
{
    Make<CCallerObjectMgr, CCaller>("Guest", [](CCaller&) {});
    CCallerContainer* pFirst = Open<CCallerContainer>();
    CCallerContainer* pSecond = Open<CCallerContainer>();
    CContainerListWnd* pFirstWnd = Show(pFirst);
    CContainerListWnd* pSecondWnd = Show(pSecond);
    ASSERT_NE(pFirstWnd, nullptr);
    ASSERT_NE(pSecondWnd, nullptr);
    EXPECT_EQ(Names(pFirstWnd), (std::vector<std::string>{"(New Caller)", "Guest"}));
    EXPECT_EQ(Names(pSecondWnd), Names(pFirstWnd));
    // Each container makes its own new-item entry, so closing one list can't take the row from the
    // other.
    EXPECT_NE(pFirst->GetNewItemEntry(), pSecond->GetNewItemEntry());

    // Only the window goes; the container stays and is reloaded below without one.
    Close(pFirstWnd);
    Then(Wizard("Visitor", false, "visitor"));
    pSecondWnd->SendMessage(WM_COMMAND, ID_ITEM_NEW);
    EXPECT_EQ(Names(pSecondWnd), (std::vector<std::string>{"(New Caller)", "Guest", "Visitor"}));
    pSecond->Reload();
    pFirst->Reload();
    // The first container had no part in adding Visitor and finds it by reading the files again.
    // The three entries are the new-item row, Guest and Visitor.
    EXPECT_EQ(pFirst->GetEntryCount(), 3);
}

} // namespace
} // namespace vl::test

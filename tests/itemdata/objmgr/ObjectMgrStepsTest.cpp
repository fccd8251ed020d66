// The managers' steps against an engine in memory: open flags, order of calls, undo on
// failure, and who deletes an item.
#include "FakeEngine.h"

#include "itemdata/KindObjectMgrs.h"

#include <gtest/gtest.h>

#include <memory>

using vl::test::FakeEngine;

namespace {

using Mode = CAbsSerializedObjectMgr::AccessMode;

// Each test starts with three files whose first kind byte is 2 and with one connected client. That
// non-zero byte lets a test tell a record that was read from one still zeroed, and a saved value
// from the old one.
class ObjectMgrSteps : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_mgr->UseEngine(FakeEngine::Table());
        ASSERT_EQ(m_mgr->ConnectToIOEngine(nullptr, 0x140), 1);
        for (const char* name : {"a", "b", "c"})
            m_fake.files[name].kind[0] = 2;
        // Connecting may have left entries in the log. They are dropped so that tests comparing
        // the complete call list see just their own calls.
        m_fake.calls.clear();
    }

    CSerialObject* Open(const char* name, Mode mode = CAbsSerializedObjectMgr::AccessEdit)
    {
        return m_mgr->OpenObject(name, mode, 0, nullptr);
    }

    // Must stay declared before m_mgr. Members are destroyed in reverse order, and the manager's
    // destructor still closes files and unregisters its client through this engine.
    FakeEngine m_fake;
    std::unique_ptr<CBeHostObjectMgr> m_mgr{new CBeHostObjectMgr};
};

// The caller's 0x02 must survive beside the bits the mode adds: mode 1 sends 0x02 | 0x14 = 0x16,
// mode 2 sends 0x1E, and mode 7 adds nothing and sends 0x02 alone.
TEST_F(ObjectMgrSteps, EachAccessModeSendsItsFlagsAndReadsOrLoads)
{
    struct Case {
        int mode;
        DWORD openFlags;
        const char* fill;
        bool fileStaysOpen;
    };
    const Case kCases[] = {
        {1, 0x02 | 0x14, "ReadFile", true},
        {2, 0x02 | 0x1C, "ReadFile", true},
        {3, 0x02 | 0x14, "LoadFile", false},
        {7, 0x02, "ReadFile", true},  // outside the table: no extra flags, read like mode 1
    };
    for (const Case& c : kCases) {
        m_fake.calls.clear();
        CSerialObject* item = m_mgr->OpenObject("a", static_cast<Mode>(c.mode), 0x02, nullptr);
        ASSERT_NE(item, nullptr) << c.mode;
        EXPECT_EQ(m_fake.lastOpenFlags, c.openFlags) << c.mode;
        EXPECT_EQ(m_fake.CountOf(c.fill), 1) << c.mode;
        // Mode 3 copies the content and is done with the file before OpenObject returns, so no
        // handle is left. The other modes hold the file until the item is closed.
        EXPECT_EQ(m_fake.openHandles.size(), c.fileStaysOpen ? 1u : 0u) << c.mode;
        EXPECT_EQ(static_cast<CBeHost*>(item)->KindRecord()[0], 2) << c.mode;
        EXPECT_FALSE(static_cast<CBeHost*>(item)->IsModified()) << c.mode;
        ASSERT_NE(item->ObjDirInfo(), nullptr);
        EXPECT_STREQ(item->ObjDirInfo()->szFileName, "a");
        // Clearing the log here separates what Close does from what the open did. For mode 3 the
        // count after Close must be 0, since no file is left to close.
        m_fake.calls.clear();
        item->Close();
        EXPECT_EQ(m_fake.CountOf("CloseFile"), c.fileStaysOpen ? 1 : 0) << c.mode;
        EXPECT_TRUE(m_fake.openHandles.empty());
    }
}

TEST_F(ObjectMgrSteps, SecurityRecordIsReadFirstAndPassedLast)
{
    CSerialObject* item = Open("a");
    ASSERT_NE(item, nullptr);
    // The whole list is compared, so an extra engine call fails the test just as a wrong order
    // does.
    const std::vector<std::string> expected = {"OpenFile a", "GetRecInfo", "GetSecInfo", "ReadFile"};
    EXPECT_EQ(m_fake.calls, expected);
    EXPECT_EQ(m_fake.lastSecurityRecord, item->SecurityRecord());
    item->Close();
}

TEST_F(ObjectMgrSteps, FailedOpenUndoesEveryStep)
{
    struct Case {
        const char* step;
        int mode;
    };
    // The last step depends on the mode, so ReadFile is made to fail under mode 1 and LoadFile
    // under mode 3. The two steps before it are tried under both, because each path has to undo
    // them.
    const Case kCases[] = {{"OpenFile", 1},   {"GetRecInfo", 1}, {"GetSecInfo", 1},
                           {"ReadFile", 1},   {"GetRecInfo", 3}, {"GetSecInfo", 3},
                           {"LoadFile", 3}};
    for (const Case& c : kCases) {
        m_fake.failing = c.step;
        EXPECT_EQ(Open("a", static_cast<Mode>(c.mode)), nullptr) << c.step << " " << c.mode;
        EXPECT_TRUE(m_fake.openHandles.empty()) << c.step << " " << c.mode;
    }
    // Nothing stayed in the map: closing everything closes no file.
    m_fake.failing.clear();
    // The failed opens above closed files as part of their undo. Without this clear, those closes
    // would be counted against CloseAllObjects.
    m_fake.calls.clear();
    m_mgr->CloseAllObjects();
    EXPECT_EQ(m_fake.CountOf("CloseFile"), 0);
}

TEST_F(ObjectMgrSteps, FailedOpenWithoutMemoryForTheItemUndoes)
{
    // The item itself is the first allocation after the file is open.
    m_fake.failing.clear();
    // A countdown of 1 makes the next allocation fail; 0 turns the failure off again. It has to be
    // off before the checks, or a later allocation in the test could be the one refused.
    AfxSetAllocFailureCountdown(1);
    CSerialObject* item = nullptr;
    m_fake.calls.clear();
    item = m_mgr->OpenObject("a", CAbsSerializedObjectMgr::AccessRead, 0, nullptr);
    AfxSetAllocFailureCountdown(0);
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(m_fake.openHandles.empty());
}

// Creating opens with 0x1C, the same bits that mode 2 adds to an open. When a later step fails,
// closing the handle is not enough: the new file must go too, provided its name is already known.
TEST_F(ObjectMgrSteps, FailedCreateClosesAndDeletesTheHalfMadeFile)
{
    struct Case {
        const char* step;
        bool deleted;  // a file whose record info could not be had has no name to delete by
    };
    const Case kCases[] = {{"GetRecInfo", false}, {"GetSecInfo", true}, {"ReadFile", true}};
    for (const Case& c : kCases) {
        m_fake.failing = c.step;
        m_fake.calls.clear();
        EXPECT_EQ(m_mgr->CreateObject("made", 0, nullptr), nullptr) << c.step;
        EXPECT_EQ(m_fake.lastOpenFlags, 0x1Cu) << c.step;
        EXPECT_TRUE(m_fake.openHandles.empty()) << c.step;
        EXPECT_EQ(m_fake.CountOf("DeleteFile made"), c.deleted ? 1 : 0) << c.step;
        // The GetRecInfo round leaves the file behind, so it is erased here and the next round
        // again starts without a file of that name.
        m_fake.files.erase("made");
    }
    m_fake.failing.clear();
    // With no name given, the item gets a generated one, which the caller learns from ObjDirInfo.
    CSerialObject* item = m_mgr->CreateObject(nullptr, 0, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->ObjDirInfo()->szFileName, "new3");
    item->Close();
}

TEST_F(ObjectMgrSteps, SaveWritesOnlyWhatChangedSecurityFirst)
{
    CBeHost* item = static_cast<CBeHost*>(Open("a"));
    ASSERT_NE(item, nullptr);

    m_fake.calls.clear();
    // With neither record modified, Save succeeds without a single engine call.
    EXPECT_TRUE(item->Save(0, nullptr));
    EXPECT_TRUE(m_fake.calls.empty());

    // The two records carry separate modified marks: ModifyBits sets the one of the security
    // record, SetActiveKeyboards the one of the item. Save clears both once both writes have
    // succeeded.
    item->SecurityMgr().ModifyBits(0x04, TRUE);
    ASSERT_TRUE(item->SetActiveKeyboards(1));
    m_fake.calls.clear();
    EXPECT_TRUE(item->Save(0, nullptr));
    const std::vector<std::string> both = {"SetSecInfo", "WriteFile"};
    EXPECT_EQ(m_fake.calls, both);
    EXPECT_EQ(m_fake.files["a"].kind[0], 1);
    EXPECT_FALSE(item->IsModified());
    EXPECT_FALSE(item->SecurityMgr().IsModified());

    // A refused security record stops the save; both stay modified for the next try.
    item->SecurityMgr().ModifyBits(0x01, TRUE);
    ASSERT_TRUE(item->SetActiveKeyboards(2));
    m_fake.failing = "SetSecInfo";
    m_fake.calls.clear();
    EXPECT_FALSE(item->Save(0, nullptr));
    EXPECT_EQ(m_fake.CountOf("WriteFile"), 0);
    EXPECT_TRUE(item->SecurityMgr().IsModified());
    EXPECT_TRUE(item->IsModified());

    // The security record is no longer refused, so this save gets as far as the item's own record
    // and fails there. The item must stay modified, or the retry below would skip the write and
    // the file would keep 1 instead of 2.
    m_fake.failing = "WriteFile";
    EXPECT_FALSE(item->Save(0, nullptr));
    EXPECT_TRUE(item->IsModified());
    m_fake.failing.clear();
    EXPECT_TRUE(item->Save(0, nullptr));
    EXPECT_EQ(m_fake.files["a"].kind[0], 2);
    item->Close();
}

// Both records are modified, so a save would have work to do. It is refused because the item was
// loaded, before any engine call, and the file keeps the 2 from SetUp.
TEST_F(ObjectMgrSteps, LoadedItemIsNeverSaved)
{
    CBeHost* item = static_cast<CBeHost*>(Open("a", CAbsSerializedObjectMgr::AccessLoad));
    ASSERT_NE(item, nullptr);
    item->SecurityMgr().ModifyBits(0x04, TRUE);
    ASSERT_TRUE(item->SetActiveKeyboards(1));
    m_fake.calls.clear();
    EXPECT_FALSE(item->Save(0, nullptr));
    EXPECT_TRUE(m_fake.calls.empty());
    EXPECT_EQ(m_fake.files["a"].kind[0], 2);
    item->Close();
    EXPECT_EQ(m_fake.CountOf("CloseFile"), 0);
}

TEST_F(ObjectMgrSteps, DetachOrReleaseEndsTheOpenAndLeavesTheItemToItsCloser)
{
    // Both ways of ending the open must leave the same state, so one set of checks serves both
    // rounds.
    for (bool release : {false, true}) {
        CSerialObject* item = Open("a");
        CSerialObject* other = Open("b");
        ASSERT_NE(item, nullptr);
        ASSERT_NE(other, nullptr);
        m_fake.calls.clear();
        if (release)
            m_mgr->ReleaseObject(item);
        else
            item->Detach();
        // The file is closed at once, not when the item is closed later. The one handle left
        // belongs to "b".
        EXPECT_EQ(m_fake.CountOf("CloseFile"), 1) << release;
        EXPECT_EQ(m_fake.openHandles.size(), 1u) << release;
        EXPECT_FALSE(m_mgr->SaveObject(item, 0, nullptr));
        EXPECT_FALSE(item->Save(0, nullptr));
        EXPECT_FALSE(item->Read(0, nullptr));
        // This one is refused for another reason than the three calls above: "b" is still open and
        // already has its entry.
        EXPECT_FALSE(m_mgr->AddOpenObject(other, 9, CAbsSerializedObjectMgr::AccessRead, 0, nullptr));

        tagRECINFO info{};
        item->ObjInfo(info);
        EXPECT_STREQ(info.szFileName, "a");
        // One side is a std::string, so the text is compared and not the address of the buffer.
        EXPECT_EQ(item->ObjDirInfo()->szFileName, std::string("a"));
        item->Detach();  // a second detach changes nothing

        // Closing everything leaves the detached item alone; its own Close deletes it once.
        m_fake.calls.clear();
        // The single CloseFile counted here is for "b", which goes with this call and must not be
        // used afterwards. The count stays at 1 after the detached item's Close, because its file
        // was closed when it was detached.
        m_mgr->CloseAllObjects();
        EXPECT_EQ(m_fake.CountOf("CloseFile"), 1) << release;
        item->Close();
        EXPECT_EQ(m_fake.CountOf("CloseFile"), 1) << release;
    }
}

// Once the manager is gone, the item can answer only from what it holds itself: the record info
// stays readable, and the prompt parent is null.
TEST_F(ObjectMgrSteps, DetachedItemOutlivesItsManager)
{
    CSerialObject* item = Open("a");
    ASSERT_NE(item, nullptr);
    item->Detach();
    m_mgr.reset();
    tagRECINFO info{};
    item->ObjInfo(info);
    EXPECT_STREQ(info.szDisplayName, "a");
    EXPECT_TRUE(item->OnLFNSystem());
    EXPECT_EQ(item->GetPromptParent(), nullptr);
    item->Close();
}

TEST_F(ObjectMgrSteps, DeletingTheManagerClosesEveryItemOnce)
{
    for (const char* name : {"a", "b", "c"})
        ASSERT_NE(Open(name), nullptr);
    // A fourth item, but without an open file. That is why deleting the manager closes three files
    // and not four. The returned pointers are not kept, since the items go with the manager.
    ASSERT_NE(Open("a", CAbsSerializedObjectMgr::AccessLoad), nullptr);
    m_fake.calls.clear();
    m_mgr.reset();
    EXPECT_EQ(m_fake.CountOf("CloseFile"), 3);
    EXPECT_EQ(m_fake.CountOf("UnregisterClient"), 1);
    EXPECT_TRUE(m_fake.openHandles.empty());
}

TEST_F(ObjectMgrSteps, SecondConnectKeepsTheFirstClient)
{
    // SetUp has already connected. The second call returns 0 and must not register another client,
    // which would be left over when the manager unregisters once.
    EXPECT_EQ(m_mgr->ConnectToIOEngine(nullptr, 0), 0);
    EXPECT_EQ(m_fake.clients, 1u);
}

TEST_F(ObjectMgrSteps, OpenRecordRefusesASecondEntryAndSurvivesNoMemory)
{
    CSerialObject* item = Open("a");
    ASSERT_NE(item, nullptr);
    // The refused call carries a different handle, 77. The item must keep its first entry, which
    // the name check after it confirms.
    EXPECT_FALSE(m_mgr->AddOpenObject(item, 77, CAbsSerializedObjectMgr::AccessRead, 0, nullptr));
    EXPECT_STREQ(item->ObjDirInfo()->szFileName, "a");

    // This item lives on the stack, so Close, which deletes the item, must not be called on it.
    CBeHost loose(nullptr);
    AfxSetAllocFailureCountdown(1);
    EXPECT_FALSE(m_mgr->AddOpenObject(&loose, 5, CAbsSerializedObjectMgr::AccessRead, 0, nullptr));
    AfxSetAllocFailureCountdown(0);
    // A FALSE here shows that the failed add left no entry behind. An entry for a stack object
    // would dangle once the test returns.
    EXPECT_FALSE(m_mgr->RemoveOpenObject(&loose));
    EXPECT_EQ(CAbsSerializedObjectMgr::AccessModeFlags(static_cast<Mode>(0)), 0u);
    item->Close();
}

TEST_F(ObjectMgrSteps, TemplateNameIsTerminatedAndChecked)
{
    // Indexing the map creates the file, so a template name that comes through intact can be
    // opened. A case expected to fail then fails because of the name and not for want of a file.
    m_fake.files["tmpl"];
    struct Case {
        const char* name;
        DWORD reported;
        BOOL fillFails;
        bool opened;
    };
    const Case kCases[] = {
        {"tmpl", 4, FALSE, true},   // length without the terminator
        {"tmpl", 5, FALSE, false},  // the engine's unterminated fill is cut at the reported size
        {"tmpl", 0, FALSE, false},  // nothing reported: nothing is asked for
        {"tmpl", 4, TRUE, false},   // the second call fails
        {"", 3, FALSE, false},
    };
    for (const Case& c : kCases) {
        m_fake.templateName = c.name;
        m_fake.reportedTemplateSize = c.reported;
        m_fake.templateFillFails = c.fillFails;
        m_fake.calls.clear();
        CSerialObject* item = m_mgr->OpenTemplateObject(CAbsSerializedObjectMgr::AccessEdit, 0, nullptr);
        EXPECT_EQ(item != nullptr, c.opened) << c.reported;
        // Only the call that fills the name is counted. It is made once when a size was reported,
        // even if the name turns out empty, and not at all for size 0.
        EXPECT_EQ(m_fake.CountOf("GetTemplateFileName"), c.reported ? 1 : 0) << c.reported;
        if (item)
            item->Close();
    }
    EXPECT_TRUE(m_fake.openHandles.empty());
}

TEST_F(ObjectMgrSteps, EnumerationGoesOnPastAFileThatFailsToOpen)
{
    m_fake.files["broken"];
    m_fake.unopenable = {"broken"};
    // The broken file stands first, between the good ones and last. OpenFirstObject therefore has
    // to skip it, OpenNextObject has to skip it, and the run must still end with null when nothing
    // good follows.
    m_fake.listing = {"broken", "a", "broken", "b", "broken"};
    std::vector<std::string> opened;
    for (CSerialObject* item = m_mgr->OpenFirstObject("*", CAbsSerializedObjectMgr::AccessRead, 2, nullptr); item;
         item = m_mgr->OpenNextObject(CAbsSerializedObjectMgr::AccessRead, 2, nullptr)) {
        // The name is copied before Close, which deletes the item together with its directory
        // info.
        opened.push_back(item->ObjDirInfo()->szFileName);
        item->Close();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ObjectMgrSteps, ItemOfAnotherKindIsRefused)
{
    // A CCaller handed to the manager of another kind. The refusal has to come from the item's
    // type, since the pointer itself is valid; a null item is refused as well.
    CCaller stranger(m_mgr.get());
    EXPECT_FALSE(m_mgr->ReadFile(&stranger, 1, 0, nullptr));
    EXPECT_FALSE(m_mgr->WriteFile(nullptr, 1, 0, nullptr));
}

TEST(SerialObject, NeverAttachedItemStartsZeroedOnALongNameSystem)
{
    std::unique_ptr<CGateway> item(new CGateway(nullptr));
    EXPECT_TRUE(item->OnLFNSystem());
    EXPECT_EQ(item->ObjDirInfo()->szFileName[0], '\0');
    for (size_t i = 0; i < kGatewayRecordSize; ++i)
        ASSERT_EQ(item->KindRecord()[i], 0) << i;
    for (size_t i = 0; i < kSecurityRecordSize; ++i)
        ASSERT_EQ(item->SecurityRecord()[i], 0) << i;
    // Without a manager there is nothing to write through, so Save reports failure.
    EXPECT_FALSE(item->Save(0, nullptr));
    EXPECT_EQ(item->SetPromptParent(nullptr), nullptr);
}

} // namespace

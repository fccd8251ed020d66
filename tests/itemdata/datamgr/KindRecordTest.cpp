// The kind record managers: where each sub-manager stands in its record, which of them
// mark the item, the Be-a-Host setters and the caller's password check.
#include "itemdata/BeHostDataMgr.h"
#include "itemdata/CallHostDataMgr.h"
#include "itemdata/CallerDataMgr.h"
#include "itemdata/GatewayDataMgr.h"
#include "itemdata/OnlineServiceDataMgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The manager and the address are held apart because they need not match one to one: the "devices"
// row marks the array manager but checks where its first element lies.
struct SubManager {
    const char* name;
    CDataManager* mgr;
    const BYTE* covers;   // what the sub-manager stands over
    size_t offset;        // where that lies in the record
    bool linked;
};

// Each sub-manager stands at its record offset, and marking it modified marks the kind data
// manager exactly when it is linked.
void ExpectLayout(CDataManager& kind, const BYTE* record, const std::vector<SubManager>& subs)
{
    // Rows run in order against one kind data manager, so each must start from a clean state and
    // leave none behind.
    for (const SubManager& s : subs) {
        EXPECT_EQ(s.covers, record + s.offset) << s.name;
        // Clearing a sub-manager does not reach the root, so the mark left by a linked row has to
        // be removed here. Otherwise the next unlinked row would find the root already modified
        // and fail.
        kind.SetModified(FALSE);
        s.mgr->SetModified(TRUE);
        EXPECT_EQ(kind.IsModified(), s.linked) << s.name;
        // An unlinked manager keeps the bit itself, so it is dropped here before the next row.
        s.mgr->SetModified(FALSE);
    }
    kind.SetModified(FALSE);
}

// Gives the connect info as a byte pointer, so that it can be compared directly with an address
// inside the record.
const BYTE* Info(CConnectInfoMgr* mgr)
{
    return reinterpret_cast<const BYTE*>(mgr->GetConnectInfo());
}

TEST(KindRecord, BeHostBlocks)
{
    // The manager works on this buffer itself, not on a copy, so the vector must keep its size and
    // outlive the manager. Its bytes start at zero.
    std::vector<BYTE> rec(kBeHostRecordSize);
    CBeHostDataMgr mgr(rec.data(), TRUE);
    CDialInfoMgr* dialing = mgr.GetDialInfo();
    CConnectInfoArrayMgr* devices = mgr.GetDevices();
    ASSERT_EQ(devices->GetSize(), 5);
    // Five devices of 424 bytes from 412 end at 412 + 2120 = 2532, exactly where the dialing block
    // starts. The entry array is linked, but the entries in it are not: the second one, at 2532 +
    // 740 = 3272, keeps its mark to itself.
    ExpectLayout(mgr, rec.data(), {
        {"device 0", devices->GetAt(0), Info(devices->GetAt(0)), 412, true},
        {"device 4", devices->GetAt(4), Info(devices->GetAt(4)), 412 + 4 * 424, true},
        {"devices", devices, Info(devices->GetAt(0)), 412, true},
        {"dialing", dialing, dialing->GetBlock(), 2532, true},
        {"dial entries", dialing->GetEntries(), dialing->GetEntries()->GetAt(0)->GetEntry(), 2532 + 554, true},
        {"dial entry 2", dialing->GetEntries()->GetAt(1), dialing->GetEntries()->GetAt(1)->GetEntry(), 2532 + 740, false},
    });
}

TEST(KindRecord, CallerBlocks)
{
    std::vector<BYTE> rec(kCallerRecordSize);
    CCallerDataMgr mgr(rec.data(), TRUE);
    // Linking is decided per sub-manager: drive security marks the caller, while the callback
    // number checked below does not.
    ExpectLayout(mgr, rec.data(), {
        {"drive security", mgr.GetDriveSecurity(), mgr.GetDriveSecurity()->GetBlock(), 955, true},
    });

    // The callback number lies at +276 and its manager marks only itself.
    EXPECT_EQ(mgr.GetCallbackNumber()->SetPhoneNumber("5551234"), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec.data() + 276), "5551234");
    EXPECT_TRUE(mgr.GetCallbackNumber()->IsModified());
    EXPECT_FALSE(mgr.IsModified());
}

TEST(KindRecord, CallHostBlocks)
{
    std::vector<BYTE> rec(kCallHostRecordSize);
    CCallHostDataMgr mgr(rec.data(), TRUE);
    // The blocks do not all touch. The device starts at 964 and a device takes 424 bytes, so it
    // ends at 1388, while the extra block begins at 1647.
    ExpectLayout(mgr, rec.data(), {
        {"dialing", mgr.GetDialInfo(), mgr.GetDialInfo()->GetBlock(), 36, true},
        {"device", mgr.GetConnectInfo(), Info(mgr.GetConnectInfo()), 964, true},
        {"extra", mgr.GetExtra(), mgr.GetExtra()->GetBlock(), 1647, true},
    });
}

TEST(KindRecord, GatewayBlocks)
{
    std::vector<BYTE> rec(kGatewayRecordSize);
    CGatewayDataMgr mgr(rec.data(), TRUE);
    CConnectInfoArrayMgr* first = mgr.GetFirstDevices();
    CConnectInfoArrayMgr* second = mgr.GetSecondDevices();
    ASSERT_EQ(first->GetSize(), 5);
    ASSERT_EQ(second->GetSize(), 5);
    // The first array fills 5 * 424 = 2120 bytes, so the second starts right behind it, and its
    // last device lies at 2120 + 1696 = 3816. Devices of both arrays have to reach the same root.
    ExpectLayout(mgr, rec.data(), {
        {"first devices", first->GetAt(0), Info(first->GetAt(0)), 0, true},
        {"second devices", second->GetAt(0), Info(second->GetAt(0)), 2120, true},
        {"last device", second->GetAt(4), Info(second->GetAt(4)), 2120 + 4 * 424, true},
    });
}

TEST(KindRecord, OnlineServiceBlocks)
{
    std::vector<BYTE> rec(kOnlineServiceRecordSize);
    COnlineServiceDataMgr mgr(rec.data(), TRUE);
    COnlineServiceExtraDataMgr* extra = mgr.GetExtra();
    // One extra manager stands over two blocks 26 bytes apart, so it has two rows: the address
    // differs, the manager and its link are the same.
    ExpectLayout(mgr, rec.data(), {
        {"device", mgr.GetConnectInfo(), Info(mgr.GetConnectInfo()), 0, true},
        {"dialing", mgr.GetDialInfo(), mgr.GetDialInfo()->GetBlock(), 424, true},
        {"extra", extra, extra->GetBlock(), 1352, true},
        {"extra base", extra, extra->GetBaseBlock(), 1378, true},
    });
}

TEST(KindRecord, ChangeThroughADeviceMarksTheItem)
{
    std::vector<BYTE> rec(kBeHostRecordSize);
    CBeHostDataMgr mgr(rec.data(), TRUE);
    // The type is a single byte at +31 of the device block, so device 3 stores it at 412 + 1272 +
    // 31 = 1715. The mark climbs from the device to the kind data manager.
    EXPECT_EQ(mgr.GetDevices()->GetAt(3)->SetDeviceType(3), 1);
    EXPECT_EQ(rec[412 + 3 * 424 + 31], 3);
    EXPECT_TRUE(mgr.IsModified());

    // A dial entry's number alone does not.
    mgr.SetModified(FALSE);
    // Entry 0 starts at 2532 + 554 = 3086 and its text two bytes later. The number is stored in
    // the item's record, yet the mark stays with the entry, so code that edits numbers must mark
    // the item in another way.
    EXPECT_EQ(mgr.GetDialInfo()->GetEntries()->GetAt(0)->SetPhoneNumber("123"), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec.data() + 2532 + 554 + 2), "123");
    EXPECT_FALSE(mgr.IsModified());
}

// An item derives from its kind data manager and owns the record; the item's one
// CDataManager is the root that every linked sub-manager marks.
struct Item : CBeHostDataMgr {
    // Bases are constructed before members, so the base receives the address of a buffer that is
    // not filled yet. The body then zeroes it, which is why the tests may rely on zero bytes in a
    // new item.
    Item() : CBeHostDataMgr(record, FALSE) { std::memset(record, 0, sizeof record); }
    BYTE record[kBeHostRecordSize];
};

TEST(KindRecord, ItemIsTheRootOfItsManagers)
{
    Item* item = new Item;
    // This conversion compiles only while the item has a single, unambiguous CDataManager base. A
    // second one, brought in by a sub-manager turned into a base class, would break it here.
    CDataManager* root = item;
    EXPECT_EQ(item->GetDevices()->GetAt(0)->SetDeviceNum(2), 1);
    EXPECT_EQ(item->record[412 + 32], 2);
    EXPECT_TRUE(root->IsModified());
    root->SetModified(FALSE);
    EXPECT_FALSE(item->IsModified());
    // Deleting through the base pointer is defined only with a virtual destructor in CDataManager.
    // It ends the same object that item points to.
    delete root;
}

TEST(KindRecord, BeHostSettersKeepTheirLimits)
{
    // A setter answers 1 when it stored the value and 0 when it refused it. For a refusal, the
    // stored bytes are the fill pattern.
    struct Case {
        const char* name;
        std::function<int(CBeHostDataMgr&)> set;
        int result;
        size_t offset;
        std::vector<BYTE> stored;   // the bytes at offset afterwards
    };
    // Each limit is tried on both sides: 4 and 5, then 120 and 121. The timeout takes two bytes,
    // low byte first. The value 300 shows that the whole number is checked: its low byte alone is
    // 300 - 256 = 44, which would pass as a value from 5 to 120.
    const std::vector<Case> kCases = {
        {"keyboards 2", [](CBeHostDataMgr& m) { return m.SetActiveKeyboards(2); }, 1, 0, {2}},
        {"keyboards 3", [](CBeHostDataMgr& m) { return m.SetActiveKeyboards(3); }, 0, 0, {0xEE}},
        {"reboot 4", [](CBeHostDataMgr& m) { return m.SetRebootOnDisconnect(4); }, 1, 3, {4}},
        {"reboot 5", [](CBeHostDataMgr& m) { return m.SetRebootOnDisconnect(5); }, 0, 3, {0xEE}},
        {"timeout 4", [](CBeHostDataMgr& m) { return m.SetConfirmTimeout(4); }, 0, 20, {0xEE, 0xEE}},
        {"timeout 5", [](CBeHostDataMgr& m) { return m.SetConfirmTimeout(5); }, 1, 20, {5, 0}},
        {"timeout 120", [](CBeHostDataMgr& m) { return m.SetConfirmTimeout(120); }, 1, 20, {120, 0}},
        {"timeout 121", [](CBeHostDataMgr& m) { return m.SetConfirmTimeout(121); }, 0, 20, {0xEE, 0xEE}},
        {"timeout 300", [](CBeHostDataMgr& m) { return m.SetConfirmTimeout(300); }, 0, 20, {0xEE, 0xEE}},
    };
    for (const Case& c : kCases) {
        // The fill differs from every value the cases store, so a byte that was written can be
        // told from one left alone.
        std::vector<BYTE> rec(kBeHostRecordSize, 0xEE);
        const std::vector<BYTE> before = rec;
        CBeHostDataMgr mgr(rec.data(), TRUE);
        EXPECT_EQ(c.set(mgr), c.result) << c.name;
        // A refused value must not mark the item either, or it would count as changed with nothing
        // changed in it.
        EXPECT_EQ(mgr.IsModified(), c.result == 1) << c.name;
        EXPECT_EQ(std::vector<BYTE>(rec.begin() + c.offset, rec.begin() + c.offset + c.stored.size()), c.stored)
            << c.name;
        // Nothing else in the record moves.
        std::copy(before.begin() + c.offset, before.begin() + c.offset + c.stored.size(), rec.begin() + c.offset);
        // The bytes under test were just put back from the earlier copy, so any difference left is
        // a byte the setter changed outside its own field.
        EXPECT_EQ(rec, before) << c.name;
    }
}

TEST(KindRecord, CheckPasswordComparesWithinTheField)
{
    struct Case {
        const char* name;
        std::string field;      // written at +145; longer than 129 runs past the field
        const char* password;
        BOOL caseSensitive;
        BOOL result;
    };
    // These 129 characters fill the field without room for a terminator. The overlong text adds
    // "bc" behind it, with the terminator at 145 + 131 = 276. The password offered is that same
    // full text, so a plain string comparison would run past the field and match; the check must
    // answer FALSE.
    const std::string unterminated(129, 'a');
    const std::string overlong = unterminated + "bc";
    const std::vector<Case> kCases = {
        {"exact", "Secret", "Secret", TRUE, TRUE},
        {"case differs", "Secret", "secret", TRUE, FALSE},
        {"case folded", "Secret", "sECRET", FALSE, TRUE},
        {"other text", "Secret", "Secrets", FALSE, FALSE},
        {"empty for empty", "", "", TRUE, TRUE},
        {"NULL for empty", "", nullptr, FALSE, TRUE},
        {"empty for stored", "Secret", "", TRUE, FALSE},
        {"NULL for stored", "Secret", nullptr, TRUE, FALSE},
        {"text for empty", "", "Secret", FALSE, FALSE},
        {"unterminated field", overlong, overlong.c_str(), TRUE, FALSE},
    };
    for (const Case& c : kCases) {
        std::vector<BYTE> rec(kCallerRecordSize);
        // The extra byte copies the terminator along with the text.
        std::memcpy(rec.data() + 145, c.field.c_str(), c.field.size() + 1);
        CCallerDataMgr mgr(rec.data(), TRUE);
        // The error is reset for each case, so the 0 expected after a match proves that success
        // sets no error and that none is left over from the case before.
        SetLastError(0);
        EXPECT_EQ(mgr.CheckPassword(c.password, c.caseSensitive), c.result) << c.name;
        EXPECT_EQ(GetLastError(), c.result ? 0u : static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.name;
        // Checking only reads, whether the password matches or not.
        EXPECT_FALSE(mgr.IsModified()) << c.name;
    }
}

} // namespace

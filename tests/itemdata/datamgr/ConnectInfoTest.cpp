// Connection devices: the device type and number, the views of the device parameters,
// whole-record copies, the searches and the compact copy of the records in use.
#include "itemdata/ConnectInfoMgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const BYTE* Bytes(const CONNECT_INFO& info)
{
    return reinterpret_cast<const BYTE*>(&info);
}

// A repeated non-zero byte makes each stray write visible, including a write of zero.
void Fill(CONNECT_INFO& info, BYTE value)
{
    std::memset(&info, value, sizeof info);
}

// Replaces the whole flags word, so other flags the record had are cleared too.
void Device(CONNECT_INFO& info, BYTE type, BYTE number, bool inUse)
{
    info.bDeviceType = type;
    info.bDeviceNum = number;
    SetWord(info.wFlags, 0, inUse ? CI_IN_USE : 0);
}

TEST(ConnectInfo, SetDeviceTypeResetsTheDeviceBlockOnlyForANewType)
{
    enum Block { Kept, Zeroed, SerialDefaults };
    struct Case { BYTE from, to; int result; Block block; };
    // 15 is refused and changes nothing. Setting the type the record already has succeeds and
    // marks it modified but keeps the block, so 3 to 3 does not bring back the serial defaults. A
    // new type clears the block, and 3 then gets its defaults on top.
    const Case kCases[] = {
        {5, 15, 0, Kept},
        {5, 5, 1, Kept},
        {5, 6, 1, Zeroed},
        {5, 3, 1, SerialDefaults},
        {3, 3, 1, Kept},
        {0, 14, 1, Zeroed},
    };
    for (const Case& c : kCases) {
        CONNECT_INFO info;
        Fill(info, 0xA5);
        info.bDeviceType = c.from;
        const CONNECT_INFO before = info;
        CConnectInfoMgr mgr(&info, TRUE);

        EXPECT_EQ(mgr.SetDeviceType(c.to), c.result) << int(c.from) << "->" << int(c.to);
        EXPECT_EQ(mgr.IsModified(), c.result == 1) << int(c.to);
        EXPECT_EQ(info.bDeviceType, c.result ? c.to : c.from);

        // Outside the device block nothing but the type changes.
        EXPECT_EQ(std::memcmp(Bytes(info), Bytes(before), 31), 0);
        // The two bytes ranges skipped by these comparisons are byte 31, the type, and bytes 100
        // to 407, the device block.
        EXPECT_EQ(std::memcmp(Bytes(info) + 32, Bytes(before) + 32, 100 - 32), 0);
        EXPECT_EQ(std::memcmp(Bytes(info) + 408, Bytes(before) + 408, 16), 0);

        // Starts from the old record, so the Kept cases demand the 0xA5 pattern unchanged
        // throughout the block.
        CONNECT_INFO expected = before;
        if (c.block != Kept)
            std::memset(expected.deviceBlock, 0, sizeof expected.deviceBlock);
        if (c.block == SerialDefaults) {
            // The offsets count from the start of the record, while the block starts at 100;
            // offset 106 is therefore byte 6 of the block. Offsets 153, 154, 156 and 158 are the
            // ones SetValueD, SetValueB, SetValueC and SetValueA write.
            BYTE* rec = reinterpret_cast<BYTE*>(&expected);
            rec[106] = 8;
            rec[153] = 1;
            SetWord(rec, 154, 0);
            SetWord(rec, 156, 10);
            SetWord(rec, 158, 60);
        }
        EXPECT_EQ(std::memcmp(info.deviceBlock, expected.deviceBlock, sizeof info.deviceBlock), 0)
            << int(c.from) << "->" << int(c.to);
    }
}

TEST(ConnectInfo, SetDeviceNumTakesAnyNumberOnlyForATapiLine)
{
    struct Case { BYTE type, number; int result; };
    // The limit of 16 applies to types 3 and 0, and 17 is the first number refused. Type 14 takes
    // the full range of a byte.
    const Case kCases[] = {
        {3, 0, 1}, {3, 16, 1}, {3, 17, 0}, {0, 255, 0}, {14, 17, 1}, {14, 255, 1},
    };
    for (const Case& c : kCases) {
        CONNECT_INFO info{};
        info.bDeviceType = c.type;
        // Differs from each number tried, so a refused call can be told from one that stored its
        // value.
        info.bDeviceNum = 9;
        CConnectInfoMgr mgr(&info, TRUE);
        EXPECT_EQ(mgr.SetDeviceNum(c.number), c.result) << int(c.type) << " " << int(c.number);
        EXPECT_EQ(info.bDeviceNum, c.result ? c.number : 9);
        EXPECT_EQ(mgr.IsModified(), c.result == 1);
    }
}

TEST(ConnectInfo, DialOptionsKeepTheirLimits)
{
    struct Case {
        // The setters take different argument types, so each is wrapped in a lambda without
        // captures, which converts to this plain function pointer.
        int (*set)(CConnectInfoMgr&, WORD);
        WORD value;
        int result;
        size_t offset;   // in the record
        bool isWord;
    };
    auto a = [](CConnectInfoMgr& m, WORD v) { return m.SetValueA(v); };
    auto b = [](CConnectInfoMgr& m, WORD v) { return m.SetValueB(v); };
    auto c = [](CConnectInfoMgr& m, WORD v) { return m.SetValueC(v); };
    auto d = [](CConnectInfoMgr& m, WORD v) { return m.SetValueD(static_cast<BYTE>(v)); };
    // Each setter is tried with a value it accepts and one it refuses: 255 passes and 256 fails
    // for SetValueA, 10 passes and 11 fails for SetValueD.
    const Case kCases[] = {
        {a, 255, 1, 158, true}, {a, 256, 0, 158, true}, {b, 0, 1, 154, true},
        {b, 256, 0, 154, true}, {c, 255, 1, 156, true}, {c, 300, 0, 156, true},
        {d, 10, 1, 153, false}, {d, 11, 0, 153, false},
    };
    for (const Case& k : kCases) {
        CONNECT_INFO info;
        Fill(info, 0x77);
        CConnectInfoMgr mgr(&info, TRUE);
        const BYTE* rec = Bytes(info);
        EXPECT_EQ(k.set(mgr, k.value), k.result) << k.offset << " " << k.value;
        // Read from the raw record and not through a getter, so the test also fixes where each
        // value is stored.
        const unsigned stored = k.isWord ? GetWord(rec, k.offset) : rec[k.offset];
        // A word made of two 0x77 bytes reads as 0x7777 in either byte order.
        const unsigned untouched = k.isWord ? 0x7777 : 0x77;
        EXPECT_EQ(stored, k.result ? k.value : untouched) << k.offset << " " << k.value;
        EXPECT_EQ(mgr.IsModified(), k.result == 1);
    }
}

TEST(ConnectInfo, AssignmentCopiesTheWholeRecordExceptOntoItself)
{
    CONNECT_INFO source, target;
    Fill(source, 0x11);
    Fill(target, 0x22);
    CConnectInfoMgr from(&source, TRUE), to(&target, TRUE);

    to = from;
    EXPECT_EQ(std::memcmp(&source, &target, sizeof source), 0);
    EXPECT_TRUE(to.IsModified());
    EXPECT_FALSE(from.IsModified());

    // Onto itself, or from another manager of the same record: nothing changes.
    CConnectInfoMgr sameRecord(&target, TRUE);
    // The copy above set the mark; it has to be cleared to show that the next two assignments do
    // not set it again.
    to.SetModified(FALSE);
    to = to;
    // These are two manager objects on one record, so comparing the addresses of the managers
    // would not be enough to recognise the record as the same.
    to = sameRecord;
    EXPECT_EQ(std::memcmp(&source, &target, sizeof source), 0);
    EXPECT_FALSE(to.IsModified());
}

TEST(ConnectInfo, NasiTextsSetTheirGivenFlags)
{
    struct Case {
        int (CNasiDeviceParamsMgr::*set)(const char*);
        const char* text;
        size_t field;   // in the parameters block
        size_t given;
        const char* stored;
    };
    // Texts too long for their field are cut and still accepted. "LONGSERVERNAME" keeps 8
    // characters, which with the terminating zero fill bytes 4 to 12, just before the service
    // field at 13. The port keeps 14 characters. A null text is stored like an empty one.
    const Case kCases[] = {
        {&CNasiDeviceParamsMgr::SetServer, "SERVER", 4, 0, "SERVER"},
        {&CNasiDeviceParamsMgr::SetServer, "LONGSERVERNAME", 4, 0, "LONGSERV"},
        {&CNasiDeviceParamsMgr::SetServer, "", 4, 0, ""},
        {&CNasiDeviceParamsMgr::SetService, "SVC", 13, 1, "SVC"},
        {&CNasiDeviceParamsMgr::SetService, nullptr, 13, 1, ""},
        {&CNasiDeviceParamsMgr::SetPort, "PORT-0123456789", 22, 2, "PORT-012345678"},
    };
    for (const Case& c : kCases) {
        CONNECT_INFO info;
        // The given flags start as 0x5A, so the 0 expected for an empty text must really be
        // written, and so must the terminating zero.
        Fill(info, 0x5A);
        CConnectInfoMgr mgr(&info, TRUE);
        CNasiDeviceParamsMgr* nasi = mgr.GetNasiParams();
        const BYTE* params = Bytes(info) + 260;
        ASSERT_EQ(nasi->GetBlock(), params);

        EXPECT_EQ((nasi->*c.set)(c.text), 1) << c.stored;
        EXPECT_STREQ(reinterpret_cast<const char*>(params + c.field), c.stored);
        EXPECT_EQ(params[c.given], c.stored[0] ? 1 : 0) << c.stored;
        // The view marks itself only, never the device.
        EXPECT_TRUE(nasi->IsModified());
        EXPECT_FALSE(mgr.IsModified());
    }
}

TEST(ConnectInfo, TapiBlobMustHaveItsExactSize)
{
    CONNECT_INFO info{};
    CConnectInfoMgr mgr(&info, TRUE);
    CTapiDeviceParamsMgr* tapi = mgr.GetTapiParams();
    // One byte longer than a valid blob, so the call with size 109 still names memory that exists.
    std::vector<BYTE> blob(109, 0xC3);

    EXPECT_EQ(tapi->SetTapiBlob(nullptr, 108), 0);
    EXPECT_EQ(tapi->SetTapiBlob(blob.data(), 107), 0);
    EXPECT_EQ(tapi->SetTapiBlob(blob.data(), 109), 0);
    EXPECT_FALSE(tapi->IsModified());
    // The refused calls stored nothing, not even a first part of the data.
    EXPECT_EQ(Bytes(info)[260], 0);

    EXPECT_EQ(tapi->SetTapiBlob(blob.data(), 108), 1);
    EXPECT_EQ(std::memcmp(Bytes(info) + 260, blob.data(), 108), 0);
    // The byte behind the blob is still zero, so exactly 108 bytes were copied.
    EXPECT_EQ(Bytes(info)[260 + 108], 0);
    EXPECT_TRUE(tapi->IsModified());
    EXPECT_FALSE(mgr.IsModified());
}

TEST(ConnectInfo, ViewsCoverTheDeviceParameters)
{
    CONNECT_INFO info{};
    CConnectInfoMgr mgr(&info, TRUE);
    BYTE* rec = reinterpret_cast<BYTE*>(&info);
    EXPECT_EQ(mgr.GetDeviceBlock(), rec + 100);
    EXPECT_EQ(mgr.GetDialOptions(), rec + 120);
    EXPECT_EQ(mgr.GetDeviceParams(), rec + 260);
    // The typed views all lie over the same bytes at 260, so what is written through one changes
    // what the others read. The device type decides which view makes sense.
    EXPECT_EQ(mgr.GetModemParams()->GetBlock(), rec + 260);
    EXPECT_EQ(mgr.GetNetworkParams()->GetBlock(), rec + 260);
    EXPECT_EQ(mgr.GetTapiParams()->GetBlock(), rec + 260);
}

// Five devices: a serial port 1 in use, an empty slot, serial port 2 free, an empty slot
// in use, serial port 1 free.
class DeviceArray : public ::testing::Test {
protected:
    void SetUp() override
    {
        Device(records[0], 3, 1, true);
        Device(records[1], 0, 7, false);
        Device(records[2], 3, 2, false);
        Device(records[3], 0, 0, true);
        Device(records[4], 3, 1, false);
    }
    // Sets the flags only; types and numbers stay, so entries 1 and 3 become empty slots that are
    // in use.
    void AllInUse()
    {
        for (CONNECT_INFO& r : records)
            SetWord(r.wFlags, 0, CI_IN_USE);
    }

    // Must be declared before the manager, which is constructed with its address. The records
    // start zeroed, and SetUp then sets type, number and flags.
    CONNECT_INFO records[5]{};
    CConnectInfoArrayMgr devices{records, 5};
};

TEST_F(DeviceArray, FindMatchesTypeAndNumberFromAPosition)
{
    // The position goes in as the index to start from and comes out as the index found; a failed
    // search leaves it alone. Starting at 1 skips the match at 0 and finds the one at 4. Starts of
    // 5 and -1 lie outside the array and find nothing.
    struct Case { BYTE number, type; int from; int found; };   // found -1: NULL
    const Case kCases[] = {
        {1, 3, 0, 0}, {1, 3, 1, 4}, {2, 3, 0, 2}, {9, 3, 0, -1},
        {7, 0, 0, 1},   // type 0 matches whatever number
        {0, 0, 2, 3}, {1, 3, 5, -1}, {1, 3, -1, -1},
    };
    for (const Case& c : kCases) {
        int position = c.from;
        CConnectInfoMgr* entry = devices.Find(c.number, c.type, position);
        if (c.found < 0) {
            EXPECT_EQ(entry, nullptr) << int(c.number) << " " << int(c.type) << " " << c.from;
            EXPECT_EQ(position, c.from);
        } else {
            // The entry returned is the array's own manager for that record, not a copy.
            EXPECT_EQ(entry, devices.GetAt(c.found)) << int(c.number) << " " << int(c.type);
            EXPECT_EQ(position, c.found);
        }
    }
}

TEST_F(DeviceArray, FindFreeFallsBackToAFreeEntry)
{
    EXPECT_EQ(devices.FindFree(1, 3, 0), devices.GetAt(4));   // skips the one in use
    // No entry has number 5. With 1 as the last argument the search ends there; with 0 it falls
    // back to other free entries.
    EXPECT_EQ(devices.FindFree(5, 3, 1), nullptr);
    EXPECT_EQ(devices.FindFree(5, 3, 0), devices.GetAt(1));   // an empty slot first

    // Entry 1 is no longer empty and entry 3 is empty but in use, so no empty slot is free. Entry
    // 2 is the first device left that is not in use.
    Device(records[1], 11, 0, true);
    EXPECT_EQ(devices.FindFree(5, 3, 0), devices.GetAt(2));   // then any device not in use
}

TEST_F(DeviceArray, NothingIsFreeWhenEveryEntryIsInUse)
{
    AllInUse();
    EXPECT_EQ(devices.FindAnyFree(), nullptr);
    EXPECT_EQ(devices.FindFree(1, 3, 0), nullptr);
    // Entry 3 matches type 0, but an empty slot in use is not free either.
    EXPECT_EQ(devices.FindFree(0, 0, 0), nullptr);
}

TEST_F(DeviceArray, CopyInfosInUsePacksThemToTheFront)
{
    CONNECT_INFO targets[5];
    for (CONNECT_INFO& t : targets) {
        Fill(t, 0x3C);
        // The targets start out in use, so the checks on entries 2 to 4 prove that the copy clears
        // the flag on the places it does not fill.
        SetWord(t.wFlags, 0, CI_IN_USE);
    }
    CConnectInfoArrayMgr copy(targets, 5);

    // Entries 0 and 3 are in use; they land at 0 and 1 in their old order.
    EXPECT_EQ(copy.CopyInfosInUse(devices), 2);
    EXPECT_EQ(std::memcmp(&targets[0], &records[0], sizeof(CONNECT_INFO)), 0);
    EXPECT_EQ(std::memcmp(&targets[1], &records[3], sizeof(CONNECT_INFO)), 0);
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(copy.GetAt(i)->IsInUse()) << i;
        EXPECT_EQ(targets[i].bDeviceType, 0x3C) << i;   // old contents stay
    }
    EXPECT_TRUE(copy.IsModified());
}

TEST_F(DeviceArray, CopyInfosInUseScansEverySourceEntryUntilFull)
{
    CONNECT_INFO small[2]{};
    CConnectInfoArrayMgr two(small, 2);
    // Leaves entry 3 as the only one in use. A scan limited to the two places of the target would
    // miss it.
    Device(records[0], 3, 1, false);

    // The devices in use sit behind the size of the smaller array.
    EXPECT_EQ(two.CopyInfosInUse(devices), 1);
    EXPECT_EQ(std::memcmp(&small[0], &records[3], sizeof(CONNECT_INFO)), 0);
    EXPECT_TRUE(two.GetAt(0)->IsInUse());

    AllInUse();
    // With all five in use the copy stops once both places are filled, and they hold entries 0 and
    // 1.
    EXPECT_EQ(two.CopyInfosInUse(devices), 2);
    EXPECT_EQ(std::memcmp(&small[1], &records[1], sizeof(CONNECT_INFO)), 0);
}

TEST_F(DeviceArray, CopyInfosInUseOntoItselfKeepsEveryDevice)
{
    // Saved beforehand because packing moves the fourth record to index 1 within the same array.
    const CONNECT_INFO first = records[0], fourth = records[3];

    EXPECT_EQ(devices.CopyInfosInUse(devices), 2);
    EXPECT_EQ(std::memcmp(&records[0], &first, sizeof first), 0);
    EXPECT_EQ(std::memcmp(&records[1], &fourth, sizeof fourth), 0);
    EXPECT_FALSE(devices.GetAt(2)->IsInUse());
    // The place the device moved from is released, so the same device does not count as in use
    // twice.
    EXPECT_FALSE(devices.GetAt(3)->IsInUse());

    // Already packed: a second copy changes nothing.
    CONNECT_INFO packed[5];
    std::memcpy(packed, records, sizeof records);
    EXPECT_EQ(devices.CopyInfosInUse(devices), 2);
    // Compares all five records, including the unused ones behind the packed part.
    EXPECT_EQ(std::memcmp(packed, records, sizeof records), 0);
}

TEST_F(DeviceArray, EntriesReportToTheArrayManager)
{
    CDataManager item;
    devices.SetParent(&item);
    // The record already has type 3, and setting it again still counts as a change. With a parent
    // set, the mark goes to the parent and neither the entry nor the array keeps one.
    EXPECT_EQ(devices.GetAt(2)->SetDeviceType(3), 1);
    EXPECT_FALSE(devices.GetAt(2)->IsModified());
    EXPECT_FALSE(devices.IsModified());
    EXPECT_TRUE(item.IsModified());

    // The views of an entry keep their own bit.
    item.SetModified(FALSE);
    // A view has no link to the parent: its change is recorded on the view alone, and the item
    // stays unmodified.
    EXPECT_EQ(devices.GetAt(2)->GetNasiParams()->SetServer("S"), 1);
    EXPECT_FALSE(item.IsModified());
}

TEST(ConnectInfoArray, WithoutRecordsHoldsEmptyEntries)
{
    CConnectInfoArrayMgr devices(nullptr, 3);
    EXPECT_EQ(devices.GetSize(), 3);
    // The size is kept, but each place has no manager, so callers must check GetAt for null even
    // with a valid index.
    EXPECT_EQ(devices.GetAt(0), nullptr);
    int position = 0;
    EXPECT_EQ(devices.Find(0, 0, position), nullptr);
    EXPECT_EQ(devices.FindAnyFree(), nullptr);

    CONNECT_INFO records[2]{};
    CConnectInfoArrayMgr source(records, 2);
    SetWord(records[0].wFlags, 0, CI_IN_USE);
    // The source has a device in use, but there is no record to copy it into, so the count is 0.
    EXPECT_EQ(devices.CopyInfosInUse(source), 0);
}

} // namespace

// The shipped modem database through the calls the modem pages make.
#include "vlcfgmgr.h"

#include "kernel/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Record = std::vector<BYTE>;

// The name field is 34 bytes long. The bounded length keeps the read inside it even if no NUL
// follows the name.
std::string NameOf(const BYTE* record)
{
    return std::string(reinterpret_cast<const char*>(record), ::strnlen(reinterpret_cast<const char*>(record), 34));
}

// The calls take no handle: the library itself holds the open file and the position of the
// listing. Each test therefore opens the file afresh and closes it again, and two listings can't
// run side by side.
class ModemDatabase : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ModemOpenFile(0, VLCFG_MODEM_LOOKUP), 0); }
    void TearDown() override { ModemCloseFile(); }

    // The records a list shows, as the modem device page reads them.
    static std::vector<Record> Listed(int key)
    {
        // Collects whole 1024-byte buffers until a call returns something other than 0. The buffer
        // is zeroed after each record, so a shorter record can't keep the tail of a longer one
        // before it.
        std::vector<Record> records;
        Record buffer(1024);
        for (int r = ModemGetFirst(buffer.data(), 1024, key); r == 0; r = ModemGetNext(buffer.data(), 1024, key)) {
            records.push_back(buffer);
            std::fill(buffer.begin(), buffer.end(), BYTE {0});
        }
        return records;
    }

    // The block is both key and result: the name goes in at the front and the found record
    // overwrites it. The rest starts as zeros, so blocks can be compared in full. A failed lookup
    // is reported but the block is still returned.
    static Record ByName(const std::string& name, int size = 4096)
    {
        Record block(static_cast<size_t>(size), 0);
        std::memcpy(block.data(), name.c_str(), name.size());
        EXPECT_EQ(ModemGetEqual(block.data(), size, VLCFG_KEY_NAME), 0) << name;
        return block;
    }
};

// Both lists hold the same records in a different order. The strict comparisons also rule out
// duplicate numbers, and names that differ in case alone.
TEST_F(ModemDatabase, ListsComeInNameOrNumberOrderWithoutContinuations)
{
    const std::vector<Record> byName = Listed(VLCFG_KEY_NAME);
    const std::vector<Record> byNumber = Listed(VLCFG_KEY_NUMBER);
    ASSERT_GE(byName.size(), 5u);
    ASSERT_EQ(byName.size(), byNumber.size());
    EXPECT_EQ(NameOf(byNumber[0].data()), "Generic Hayes-compatible modem");
    for (size_t i = 1; i < byName.size(); ++i) {
        EXPECT_LT(GetWord(byNumber[i - 1].data(), VLCFG_MODEM_NUMBER), GetWord(byNumber[i].data(), VLCFG_MODEM_NUMBER));
        EXPECT_LT(strcasecmp(NameOf(byName[i - 1].data()).c_str(), NameOf(byName[i].data()).c_str()), 0);
    }
    for (const Record& r : byName)
        EXPECT_LT(GetWord(r.data(), VLCFG_MODEM_NUMBER), 100) << NameOf(r.data()); // continuations are 100 and up
}

TEST_F(ModemDatabase, LookUpByNameAndByNumberGiveTheSameRecord)
{
    for (const Record& listed : Listed(VLCFG_KEY_NUMBER)) {
        const std::string name = NameOf(listed.data());
        const Record byName = ByName(name);
        Record byNumber(4096, 0);
        // The number goes in at the place where a record stores its own, with the name left empty,
        // so the lookup can rest on the number alone.
        SetWord(byNumber.data(), VLCFG_MODEM_NUMBER, GetWord(listed.data(), VLCFG_MODEM_NUMBER));
        ASSERT_EQ(ModemGetEqual(byNumber.data(), 4096, VLCFG_KEY_NUMBER), 0) << name;
        EXPECT_EQ(byName, byNumber) << name;
        // The listing read 1024 bytes and the lookup 4096, so the listed record is compared with
        // the start of the larger one.
        EXPECT_TRUE(std::equal(listed.begin(), listed.end(), byName.begin())) << name;
        // The record just read holds both its name and its number, so it can serve as the key
        // either way.
        EXPECT_EQ(ModemRecordLength(byName.data(), VLCFG_KEY_NAME), ModemRecordLength(byName.data(), VLCFG_KEY_NUMBER));
    }
}

// The steps the common library takes to load a modem whose record continues elsewhere.
TEST_F(ModemDatabase, AContinuationRecordIsReachedThroughTheLink)
{
    const std::string name = "Generic 56000 bps V.90 modem";
    const Record head = ByName(name);
    const WORD link = GetWord(head.data(), VLCFG_MODEM_LINK);
    // A link of 0 means that the record is complete in itself, and then there would be nothing to
    // follow.
    ASSERT_NE(link, 0);

    BYTE key[36] = {};
    std::memcpy(key, head.data(), 34);
    SetWord(key, VLCFG_MODEM_NUMBER, link);
    // The length is asked for first, with the link as the number, so the buffer below can be
    // exactly as long as the record.
    const int length = ModemRecordLength(key, VLCFG_KEY_NUMBER);
    ASSERT_GT(length, VLCFG_MODEM_HEAD);

    Record full(static_cast<size_t>(length), 0);
    SetWord(full.data(), VLCFG_MODEM_NUMBER, link);
    ASSERT_EQ(ModemGetEqual(full.data(), length, VLCFG_KEY_NUMBER), 0);
    // The continuation repeats the name, speed and flags of its head, but has the link as its own
    // number and no further link, so the chain ends here.
    EXPECT_EQ(NameOf(full.data()), name);
    EXPECT_EQ(GetWord(full.data(), VLCFG_MODEM_NUMBER), link);
    EXPECT_EQ(GetWord(full.data(), VLCFG_MODEM_LINK), 0);
    EXPECT_EQ(full[VLCFG_MODEM_SPEED], head[VLCFG_MODEM_SPEED]);
    EXPECT_EQ(GetWord(full.data(), VLCFG_MODEM_FLAGS), GetWord(head.data(), VLCFG_MODEM_FLAGS));
    EXPECT_EQ(full.back(), 0); // the length ends behind the last command's NUL
    // The commands start behind the fixed head as NUL-terminated strings, and the first one is
    // read here. It must be longer than the one in the head record, which is what following the
    // link gains.
    const std::string init(reinterpret_cast<const char*>(full.data()) + VLCFG_MODEM_HEAD);
    EXPECT_EQ(init.rfind("AT", 0), 0u);
    EXPECT_GT(init.size(), std::strlen(reinterpret_cast<const char*>(head.data()) + VLCFG_MODEM_HEAD));
}

TEST_F(ModemDatabase, ErrorsAreNegative)
{
    Record small(64, 0);
    // Copies the 30 characters without a NUL; the zeroed buffer supplies it.
    std::memcpy(small.data(), "Generic Hayes-compatible modem", 30);
    EXPECT_EQ(ModemGetEqual(small.data(), 64, VLCFG_KEY_NAME), VLCFG_E_SHORT_BUFFER);
    EXPECT_EQ(NameOf(small.data()), "Generic Hayes-compatible modem"); // untouched

    Record unknown(4096, 0);
    std::memcpy(unknown.data(), "No such modem", 13);
    EXPECT_EQ(ModemGetEqual(unknown.data(), 4096, VLCFG_KEY_NAME), VLCFG_E_NOT_FOUND);
    EXPECT_EQ(ModemRecordLength(unknown.data(), VLCFG_KEY_NAME), VLCFG_E_NOT_FOUND);
    // 3 is neither the name key nor the number key, and that is reported apart from a record that
    // isn't found.
    EXPECT_EQ(ModemGetEqual(unknown.data(), 4096, 3), VLCFG_E_INVALID);

    const size_t count = Listed(VLCFG_KEY_NAME).size();
    Record buffer(1024);
    // Reads exactly as many records as the list holds, so the next call must report the end, with
    // a code of its own.
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(i == 0 ? ModemGetFirst(buffer.data(), 1024, 1) : ModemGetNext(buffer.data(), 1024, 1), 0);
    EXPECT_EQ(ModemGetNext(buffer.data(), 1024, 1), VLCFG_E_END);

    // Closed early on purpose, and the open below fails, so TearDown closes once more with no file
    // open.
    ModemCloseFile();
    EXPECT_EQ(ModemGetFirst(buffer.data(), 1024, 1), VLCFG_E_NOT_OPEN);
    EXPECT_EQ(ModemRecordLength(buffer.data(), 1), VLCFG_E_NOT_OPEN);
    EXPECT_EQ(ModemOpenFile(0, 3), VLCFG_E_INVALID);
}

} // namespace

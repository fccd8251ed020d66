// Phone numbers, dial entries and the dialing block.
#include "itemdata/DialInfoMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the text at +2, 30 characters and the terminator take bytes 2 to 32. The 40 sevens are cut
// to 30, and byte 33 must still hold the fill.
TEST(PhoneNumber, SetPhoneNumberStoresThirtyCharacters)
{
    struct Case { const char* number; std::string stored; };
    const std::string forty(40, '7');
    const Case kCases[] = {
        {"555-1234", "555-1234"},
        {forty.c_str(), std::string(30, '7')},
        {nullptr, ""},
        {"", ""},
    };
    for (const Case& c : kCases) {
        std::vector<BYTE> entry(kDialEntrySize, 0xEE);
        CPhoneNumberMgr mgr(entry.data(), TRUE);
        EXPECT_EQ(mgr.SetPhoneNumber(c.number), 1) << c.stored;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data() + 2)), c.stored);
        EXPECT_TRUE(mgr.IsModified());
        // The two bytes in front of the text belong to the entry but not to the number, so the
        // setter leaves them alone.
        EXPECT_EQ(entry[0], 0xEE);
        EXPECT_EQ(entry[1], 0xEE);
        EXPECT_EQ(entry[2 + 31], 0xEE);
    }
}

// A null block is a valid state: the setter answers 0 and sets no mark, since nothing was stored.
TEST(PhoneNumber, WithoutABlockNothingIsWritten)
{
    CPhoneNumberMgr mgr(nullptr, TRUE);
    EXPECT_EQ(mgr.SetPhoneNumber("555"), 0);
    EXPECT_FALSE(mgr.IsModified());
}

TEST(DialEntries, ArrayWithoutEntries)
{
    std::vector<BYTE> entries(2 * kDialEntrySize);
    // A zero count, a negative count and a null block all give an empty array, whose GetAt answers
    // null instead of an address computed from nothing.
    EXPECT_EQ(CDialEntryArrayMgr(entries.data(), 0, TRUE).GetSize(), 0);
    EXPECT_EQ(CDialEntryArrayMgr(entries.data(), -1, TRUE).GetSize(), 0);
    EXPECT_EQ(CDialEntryArrayMgr(nullptr, 2, TRUE).GetSize(), 0);
    EXPECT_EQ(CDialEntryArrayMgr(nullptr, 2, TRUE).GetAt(0), nullptr);
}

TEST(DialEntries, DialingBlockHoldsTwoUnlinkedEntries)
{
    std::vector<BYTE> block(kDialInfoSize);
    CDialInfoMgr dialing(block.data(), TRUE);
    CDialEntryArrayMgr* entries = dialing.GetEntries();
    ASSERT_EQ(entries->GetSize(), 2);
    EXPECT_EQ(entries->GetAt(0)->GetEntry(), block.data() + 554);
    EXPECT_EQ(entries->GetAt(1)->GetEntry(), block.data() + 740);
    // The index equal to the count is already out of range and gives null.
    EXPECT_EQ(entries->GetAt(2), nullptr);

    // The second entry starts at 740, so its text lies at 742.
    EXPECT_EQ(entries->GetAt(1)->SetPhoneNumber("0123"), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 742)), "0123");
    EXPECT_TRUE(entries->GetAt(1)->IsModified());
    EXPECT_FALSE(dialing.IsModified());

    // The entry array itself reports to the dialing block.
    entries->SetModified(TRUE);
    EXPECT_TRUE(dialing.IsModified());
    EXPECT_FALSE(entries->IsModified());
}

} // namespace

// The desktop's clipboard store file: what is written is read back, and anything else is
// no content.
#include "user/desktop/ClipboardFile.h"
#include "user/user.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

using vl::user::ClipboardContent;
using vl::user::desktop::FormatClipboard;
using vl::user::desktop::ParseClipboard;

// One entry holds a NUL in the middle, which needs the explicit length 3, and the other carries a
// registered format's name. Between them they show that lengths and names survive the round trip.
ClipboardContent Sample()
{
    ClipboardContent content;
    content.sequence = 7;
    content.owner = 0x12345;
    content.Put(CF_TEXT).bytes = std::string("a\0b", 3);
    vl::user::ClipboardEntry& named = content.Put(0xC001);
    named.name = "Velmora Items";
    named.bytes = "xyz";
    return content;
}

TEST(ClipboardStoreTest, WrittenContentReadsBackAndEveryCutOrAdditionIsRefused)
{
    const std::string whole = FormatClipboard(Sample());
    ClipboardContent read;
    ASSERT_TRUE(ParseClipboard(whole, &read));
    EXPECT_EQ(read.sequence, 7u);
    EXPECT_EQ(read.owner, 0x12345u);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].bytes, std::string("a\0b", 3));
    EXPECT_EQ(read.entries[1].format, 0xC001u);
    EXPECT_EQ(read.entries[1].name, "Velmora Items");
    EXPECT_EQ(read.entries[1].bytes, "xyz");

    // Each proper prefix is tried, from the empty string up to the one lacking only the last byte.
    // A half-written store therefore cannot pass for a shorter valid one.
    for (size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(ParseClipboard(whole.substr(0, cut), &read)) << "cut at " << cut;
    EXPECT_FALSE(ParseClipboard(whole + "!", &read));
    // FormatClipboard writes the repeated format as it stands. It is ParseClipboard that has to
    // refuse it.
    ClipboardContent twice = Sample();
    twice.entries[1].format = CF_TEXT;
    EXPECT_FALSE(ParseClipboard(FormatClipboard(twice), &read)) << "one entry a format";
    std::string otherVersion = whole;
    // Changing this one byte, with the length and all else intact, must be enough for a refusal.
    otherVersion[4] = 2;
    EXPECT_FALSE(ParseClipboard(otherVersion, &read));
}

TEST(ClipboardStoreTest, DamagedStoreIsAnEmptyClipboardAndIsReplacedWhole)
{
    vl::test::TempDir desktop;
    vl::test::ScopedEnv env("VL_DESKTOP", desktop.Path().c_str());
    const std::string whole = FormatClipboard(Sample());
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the first clipboard call reads it. It lacks just its last byte.
    std::ofstream(desktop / "clipboard", std::ios::binary) << whole.substr(0, whole.size() - 1);

    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());

    // Emptying and setting one format must work on top of the damaged file. The count of 1 shows
    // that nothing of the old CF_TEXT entry came back.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_HDROP, vl::user::MakeDropFiles({"x"})), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
}

} // namespace

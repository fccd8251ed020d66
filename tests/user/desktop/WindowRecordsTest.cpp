/*
 * Window records are written to text and parsed back, and a damaged text must give no records at
 * all. One test sends two contrasting records through the formatter and the parser and compares
 * them field by field. The other derives or writes out faulty texts and expects the parser's
 * result to test false for each.
 */
#include "user/desktop/WindowRecords.h"

#include <gtest/gtest.h>

using vl::user::desktop::FormatWindowRecords;
using vl::user::desktop::ParseWindowRecords;
using vl::user::desktop::WindowRecord;

namespace {

TEST(WindowRecordsTest, RecordsReadBackAsWritten)
{
    std::vector<WindowRecord> written(2);
    // The caption contains a newline, a tab, spaces and a colon, the very characters that separate
    // fields, so the parser has to take it by its stated length.
    written[0] = {0x2402001u, 41, 42, 0xC001, true, true, "Frame Class", "two\nlines 12:34 \t"};
    // Empty texts and a zero atom are valid values.
    written[1] = {0x2404003u, 41, 43, 0, false, false, "", ""};
    const auto read = ParseWindowRecords(FormatWindowRecords(written));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const WindowRecord& a = written[i];
        const WindowRecord& b = (*read)[i];
        EXPECT_EQ(b.handle, a.handle);
        EXPECT_EQ(b.processId, a.processId);
        EXPECT_EQ(b.threadId, a.threadId);
        EXPECT_EQ(b.classAtom, a.classAtom);
        EXPECT_EQ(b.visible, a.visible);
        EXPECT_EQ(b.iconic, a.iconic);
        EXPECT_EQ(b.className, a.className);
        EXPECT_EQ(b.caption, a.caption);
    }
}

TEST(WindowRecordsTest, DamagedFilesAreRefusedWhole)
{
    const std::string good = FormatWindowRecords({{0x2402001u, 1, 2, 3, true, false, "C", "Caption"}});
    const std::string kDamaged[] = {
        "",
        "velmora-windows 2\n",
        good.substr(0, good.size() - 1),               // cut short
        good.substr(0, good.size() - 3) + "\n",        // caption shorter than its length
        "velmora-windows 1\n2402001 1 2 3 1 1:C 99999999:x\n",  // a length past any limit
        "velmora-windows 1\n2402001 1 2 70000 1 1:C 1:x\n",     // an atom that is no atom
        "velmora-windows 1\nzz 1 2 3 1 1:C 1:x\n",
    };
    for (const std::string& text : kDamaged)
        EXPECT_FALSE(ParseWindowRecords(text)) << text;
    // The untouched text still parses, so the refusals above come from the damage and not from the
    // sample.
    EXPECT_TRUE(ParseWindowRecords(good));
}

} // namespace

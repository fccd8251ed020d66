// The exported helpers of the log lines: splitting, ranges, dates, times and durations.
#include "actlog/support/LogFixture.h"

namespace actlog::test {
namespace {

// Adds nothing to LogTest; it is there for s_vlres, which the date and time helpers take as their
// first argument. The other helpers work on plain strings, and the tests write no log.
class HelpersTest : public LogTest {};

TEST_F(HelpersTest, SplitLogLineCutsAtBlanksAndKeepsTheValueWhole)
{
    // Small on purpose: 8 bytes hold seven characters and the NUL, so "CATEGORYWORD" comes back as
    // "CATEGOR", and the value keeps 15 characters. A cut still counts as success.
    char category[8], keyword[8], value[16];
    ASSERT_TRUE(SplitLogLine("HOST       USER       J. Smith  ", category, sizeof category, keyword, sizeof keyword,
                             value, sizeof value));
    // The run of blanks between words is skipped, but the two blanks at the end of the value stay,
    // as does the one inside it.
    EXPECT_STREQ(category, "HOST");
    EXPECT_STREQ(keyword, "USER");
    EXPECT_STREQ(value, "J. Smith  ");
    ASSERT_TRUE(SplitLogLine("CATEGORYWORD KEY a value longer than its buffer", category, sizeof category, keyword,
                             sizeof keyword, value, sizeof value));
    EXPECT_STREQ(category, "CATEGOR") << "cut to its buffer";
    EXPECT_STREQ(value, "a value longer ");
    // A line needs a category and a keyword. Blanks after the category do not make an empty
    // keyword.
    EXPECT_FALSE(SplitLogLine("NOKEYWORD", category, sizeof category, keyword, sizeof keyword, value, sizeof value));
    EXPECT_FALSE(SplitLogLine("CAT    ", category, sizeof category, keyword, sizeof keyword, value, sizeof value));
}

// Only a blank or a CR ends a word, wherever it falls in the line: bytes that differ from
// them in one bit (tab, high bytes) and long runs of blanks belong where they are.
TEST_F(HelpersTest, SplitLogLineFindsTheBlanksAndCrAnywhereInTheLine)
{
    struct Case {
        const char* line;
        const char* category;
        const char* keyword;
        const char* value;
    };
    // A CR ends the line and what follows it is dropped; directly after the keyword it leaves an
    // empty value, which is still a success. A closing LF is removed even without a CR. The
    // literals are split before "C" because a hex escape would otherwise take that letter as a
    // further digit.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQ RSTUVWXYZ0123456789 value\r\n", "ABCDEFGHIJKLMNOPQ", "RSTUVWXYZ0123456789", "value"},
        {"A\tB\xA0\x8D\x2C\x0C\x60\xAD" "C K\x8D\xA0\x2D v\x8D", "A\tB\xA0\x8D\x2C\x0C\x60\xAD" "C", "K\x8D\xA0\x2D", "v\x8D"},
        {"CAT                             KEY                        the value", "CAT", "KEY", "the value"},
        {"CATEGORY KEYWORD  value with a CR\rinside and more than eight bytes", "CATEGORY", "KEYWORD",
         "value with a CR"},
        {"CATEGORY KEYWORD\rnot a value at all", "CATEGORY", "KEYWORD", ""},
        {"CATEGORY KEYWORD value ending in its LF\n", "CATEGORY", "KEYWORD", "value ending in its LF"},
        {"A B c\r\n", "A", "B", "c"},
        {"AB  CD  x\ry", "AB", "CD", "x"},
    };
    for (const Case& c : cases) {
        // Larger than the longest word or value in the table, so a mismatch here is a wrong
        // boundary and not a cut.
        char category[64], keyword[64], value[64];
        ASSERT_TRUE(SplitLogLine(c.line, category, sizeof category, keyword, sizeof keyword, value, sizeof value))
            << c.line;
        EXPECT_STREQ(category, c.category) << c.line;
        EXPECT_STREQ(keyword, c.keyword) << c.line;
        EXPECT_STREQ(value, c.value) << c.line;
    }
    char category[64], keyword[64], value[64];
    EXPECT_FALSE(SplitLogLine("CATEGORYWORD\r KEYWORD value", category, sizeof category, keyword, sizeof keyword, value,
                              sizeof value))
        << "a CR ends the line before its keyword";
    // The same with blanks before the CR: the search for the keyword must not run past the end of
    // the line.
    EXPECT_FALSE(SplitLogLine("CATEGORY                \rKEYWORD", category, sizeof category, keyword, sizeof keyword,
                              value, sizeof value));
}

// Words and the CR are found wherever they fall, whatever the line's length: each boundary
// is moved over the sixteen-byte steps and the end of a 64-byte line.
TEST_F(HelpersTest, SplitLogLineFindsTheWordsAtEveryPlaceAndLength)
{
    // The longest word built below has 69 characters, so nothing is cut. Each call of split
    // overwrites these three buffers.
    char category[128], keyword[128], value[128];
    auto split = [&](const std::string& line) {
        return SplitLogLine(line.c_str(), category, sizeof category, keyword, sizeof keyword, value, sizeof value);
    };
    for (size_t blanks = 1; blanks < 70; ++blanks) {
        // The first gap grows from 1 to 69 blanks while the second goes round from 1 to 5, so the
        // keyword and the value start at shifting places. With 7 blanks the second gap is 3.
        const std::string line = "CAT" + std::string(blanks, ' ') + "KEY" + std::string(blanks % 5 + 1, ' ') + "v";
        for (const std::string& ending : {std::string(), std::string("\r\n"), std::string("\rtail after a CR\n")}) {
            ASSERT_TRUE(split(line + ending)) << blanks;
            EXPECT_STREQ(category, "CAT") << blanks;
            EXPECT_STREQ(keyword, "KEY") << blanks;
            EXPECT_STREQ(value, "v") << blanks;
        }
        // The prefix takes nine characters, so the CR moves from offset 10 to offset 78.
        const std::string longValue = "KIND KEY " + std::string(blanks, 'x');
        ASSERT_TRUE(split(longValue + "\ry\r\n")) << blanks;
        EXPECT_EQ(std::string(value), std::string(blanks, 'x'));
        // Three places for the CR: before the keyword and right after the category both fail,
        // while right after the keyword succeeds with an empty value.
        EXPECT_FALSE(split("CAT" + std::string(blanks, ' ') + "\rKEY value")) << blanks;
        EXPECT_FALSE(split(std::string(blanks, 'C') + "\r KEY value")) << blanks;
        ASSERT_TRUE(split("CAT " + std::string(blanks, 'K') + "\r value")) << blanks;
        EXPECT_EQ(std::string(keyword), std::string(blanks, 'K'));
        EXPECT_STREQ(value, "");
    }
}

TEST_F(HelpersTest, IsDateInRangeComparesTheDateOfTheStamp)
{
    // Both ends of the range belong to it, and the time of the stamp plays no part.
    EXPECT_TRUE(IsDateInRange("19970105 1015", "19970105", "19970105"));
    EXPECT_TRUE(IsDateInRange("19970105 1015", "19970101", "19971231"));
    EXPECT_FALSE(IsDateInRange("19970105 1015", "19970106", "19971231"));
    EXPECT_FALSE(IsDateInRange("19970105 1015", "19960101", "19970104"));
    EXPECT_FALSE(IsDateInRange(nullptr, "19960101", "19970104"));
}

TEST_F(HelpersTest, DatesAndTimesOfStamps)
{
    struct Case {
        const char* stamp;
        const char* dateTime;
    };
    // Midnight stays 00 and does not become 12, noon is 12 PM, and from 13 on 12 is taken off the
    // hour: 1300 gives 01:00 PM.
    const Case cases[] = {
        {"19970105 0005", "01/05/97 00:05 AM"},
        {"19970105 1159", "01/05/97 11:59 AM"},
        {"19970105 1200", "01/05/97 12:00 PM"},
        {"20011231 1300", "12/31/01 01:00 PM"},
        {"20011231 2359", "12/31/01 11:59 PM"},
    };
    char out[32];
    for (const Case& c : cases) {
        // The result is the length written, without the NUL: 17 for a date with its time.
        EXPECT_EQ(FormatLogDate(s_vlres, c.stamp, TRUE, out, sizeof out), static_cast<int>(std::strlen(c.dateTime)));
        EXPECT_STREQ(out, c.dateTime);
    }
    // Without the time, a stamp that is just a date is accepted.
    EXPECT_EQ(FormatLogDate(s_vlres, "19970105", FALSE, out, sizeof out), 8);
    EXPECT_STREQ(out, "01/05/97");
    EXPECT_EQ(FormatLogTime(s_vlres, "19970105 1345", out, sizeof out), 8);
    EXPECT_STREQ(out, "01:45 PM");
    // In turn: a date of seven digits, hour 25, month 13, no blank between date and time, and a
    // text that is too short.
    for (const char* damaged : {"1997010 1015", "19970105 2500", "19971305 1000", "19970105x1000", "abc"})
        EXPECT_EQ(FormatLogDate(s_vlres, damaged, TRUE, out, sizeof out), -1) << damaged;
    // Six bytes leave room for five characters. The result is the cut length, not the 17 that the
    // full text would need.
    EXPECT_EQ(FormatLogDate(s_vlres, "19970105 1015", TRUE, out, 6), 5) << "cut to the buffer";
    EXPECT_STREQ(out, "01/05");
}

TEST_F(HelpersTest, DurationsCountFromTheFullStamps)
{
    struct Case {
        const char* start;
        const char* end;
        const char* duration;
    };
    // Hours fill at least four digits and grow when they must: 1997 and 1998 have 730 days, which
    // is 17520 hours, and one more makes 17521. An end before its start gives zero, not a negative
    // time.
    const Case cases[] = {
        {"19970105 2300", "19970106 0100", "0002:00"},
        {"19970105 1015", "19970105 1040", "0000:25"},
        {"19961231 2330", "19970101 0015", "0000:45"},  // across a year end
        {"19960228 1200", "19960301 1200", "0048:00"},  // a leap year's February
        {"19970228 1200", "19970301 1200", "0024:00"},
        {"19970105 1040", "19970105 1015", "0000:00"},  // an end before its start
        {"19970101 0000", "19980101 0000", "8760:00"},
        {"19970101 0000", "19990101 0100", "17521:00"},
    };
    char out[16];
    for (const Case& c : cases) {
        // Stops on failure, because out would still hold the duration of the case before.
        ASSERT_GT(FormatLogDuration(c.start, c.end, out, sizeof out), 0) << c.start;
        EXPECT_STREQ(out, c.duration) << c.start << " to " << c.end;
    }
    EXPECT_EQ(FormatLogDuration("bad", "19970101 0000", out, sizeof out), -1);
}

} // namespace
} // namespace actlog::test

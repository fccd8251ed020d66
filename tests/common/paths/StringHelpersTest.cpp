// The small string helpers and the environment lookup.
#include "vlcomm32.h"

#include "support/ScopedEnv.h"

#include <string>

#include <gtest/gtest.h>

namespace vl::test {
namespace {

// Calls the small string helpers and the environment lookup with fixed inputs and checks both
// their results and the changed text. The helpers that edit work in place, so each of their tests
// gives them a writable buffer of its own.
TEST(StringHelpersTest, AllBlank)
{
    struct Case {
        const char* text;
        int length;
        int expected;
    };
    // The result is 2 for blanks only, 1 when there is no character to look at and 0 once another
    // character is met. For " a", length 1 stops before the letter and gives 2, while length 2
    // reaches it and gives 0.
    for (const Case& c : {Case{"   ", 3, 2}, Case{"", 5, 1}, Case{" a", 2, 0}, Case{" a", 1, 2}, Case{"ab", 0, 1},
                          Case{"a", 1, 0}}) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(AllBlank(c.text, c.length), c.expected);
    }
    EXPECT_EQ(AllBlank(nullptr, 3), -1);
}

TEST(StringHelpersTest, AppendBackSlash)
{
    char path[16] = "C:\\DIR";
    EXPECT_EQ(AppendBackSlash(path), 6);
    EXPECT_STREQ(path, "C:\\DIR\\");
    // When the backslash is already there the result is that character, not a length, and the text
    // stays as it is.
    EXPECT_EQ(AppendBackSlash(path), '\\');
    EXPECT_STREQ(path, "C:\\DIR\\");
    char empty[4] = "";
    EXPECT_EQ(AppendBackSlash(empty), 0);
    EXPECT_STREQ(empty, "");
}

TEST(StringHelpersTest, StrTrimCutsAndRemovesTrailingBlanksInsideTheString)
{
    struct Case {
        const char* text;
        int length;
        const char* expected;
    };
    // In the first case the cut at 4 leaves "ab" and two blanks, which are then removed; the
    // returned pointer is at the new terminator, buffer + 2.
    for (const Case& c : {Case{"ab  cd", 4, "ab"}, Case{"    ", 4, ""}, Case{"ab ", 40, "ab"}, Case{"abc", 0, ""}}) {
        SCOPED_TRACE(c.text);
        // The string sits at the end of its buffer: a length past it must not be touched.
        char buffer[8] = {};
        std::string(c.text).copy(buffer, 7);
        char* end = str_trim(buffer, c.length);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(end, buffer + std::string(c.expected).size());
    }
}

TEST(StringHelpersTest, StrReplaceAndEnvironment)
{
    char text[] = "a/b/c";
    // The extra 0x100 shows that only the low byte of the searched character counts.
    EXPECT_EQ(StrReplace(text, 0x100 | '/', '\\'), 0);
    EXPECT_STREQ(text, "a\\b\\c");

    ScopedEnv env("VlCommProbe", "value");
    ASSERT_NE(DLLGetEnv("VlCommProbe"), nullptr);
    EXPECT_STREQ(DLLGetEnv("VlCommProbe"), "value");
    EXPECT_EQ(DLLGetEnv("VLCOMMPROBE"), nullptr) << "letter case counts";
    EXPECT_EQ(DLLGetEnv(""), nullptr);
    EXPECT_EQ(DebugOut("x"), 1);
}

} // namespace
} // namespace vl::test

/*
 * Checks the small string functions: copying and appending, changing case, classifying characters
 * and stepping through a string. Bytes above 0x7F are expected to behave as letters and signs of
 * the ANSI code page, not as plain ASCII.
 */
#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringFunctions, CopyNCutsAtOneLessThanTheSizeAndTerminates)
{
    struct Case { const char* src; int max; const char* stored; };
    // The size includes the terminator: 4 leaves room for "abc", and 1 for the terminator alone.
    const Case cases[] = {
        {"abcdef", 4, "abc"},
        {"ab", 10, "ab"},
        {"x", 1, ""},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(lstrcpynA(buffer, c.src, c.max), buffer);
        EXPECT_STREQ(buffer, c.stored) << c.src << " " << c.max;
    }
    char untouched[4] = "old";
    // With size 0 there is no room even for a terminator, so nothing is written, yet the
    // destination is still returned.
    EXPECT_EQ(lstrcpynA(untouched, "new", 0), untouched);
    EXPECT_STREQ(untouched, "old");
}

TEST(StringFunctions, NullPointersGiveZeroOrNull)
{
    char buffer[8] = "ab";
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrcpyA(buffer, nullptr), nullptr);
    EXPECT_EQ(lstrcpynA(nullptr, "a", 4), nullptr);
    EXPECT_EQ(lstrcatA(nullptr, "a"), nullptr);
    // lstrcpyA returns its destination, which lets the calls nest.
    EXPECT_EQ(lstrcatA(lstrcpyA(buffer, "ab"), "cd"), buffer);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(lstrlenA(buffer), 4);
}

TEST(StringFunctions, CaseFollowsTheCodePage)
{
    // Case pairs do not lie at a fixed distance: \xFF pairs with \x9F, and \xF7 is a sign that
    // subtracting 0x20 would wrongly turn into \xD7. \xDF and \xB5 have no capital in the code
    // page and stay.
    char text[] = "caf\xE9 \xFF \x9C \x9A \xDF \xF7 \xB5 z";
    EXPECT_EQ(CharUpperA(text), text);
    EXPECT_STREQ(text, "CAF\xC9 \x9F \x8C \x8A \xDF \xF7 \xB5 Z");
    CharLowerA(text);
    EXPECT_STREQ(text, "caf\xE9 \xFF \x9C \x9A \xDF \xF7 \xB5 z");

    char partial[] = "abcd";
    EXPECT_EQ(CharUpperBuffA(partial, 2), 2u);
    EXPECT_STREQ(partial, "ABcd");
    EXPECT_EQ(CharLowerBuffA(partial, 4), 4u);
    EXPECT_STREQ(partial, "abcd");
}

TEST(StringFunctions, OneCharacterTravelsInThePointer)
{
    // A value this small is taken as the character itself, not as an address. The BYTE parameter
    // prevents sign extension, which would set the high bits for 0xE9.
    auto asPointer = [](BYTE c) { return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(c)); };
    EXPECT_EQ(CharUpperA(asPointer(0xE9)), asPointer(0xC9));
    EXPECT_EQ(CharLowerA(asPointer('Q')), asPointer('q'));
}

TEST(StringFunctions, CharacterClasses)
{
    struct Case { BYTE c; BOOL alpha; BOOL alnum; BOOL upper; BOOL lower; };
    // 0xDF counts as lower case although it has no capital, and 0xAA is a letter of neither case.
    const Case cases[] = {
        {'a', TRUE, TRUE, FALSE, TRUE},
        {0xC9, TRUE, TRUE, TRUE, FALSE},
        {0x9F, TRUE, TRUE, TRUE, FALSE},
        {0xDF, TRUE, TRUE, FALSE, TRUE},
        {0xAA, TRUE, TRUE, FALSE, FALSE},
        {'7', FALSE, TRUE, FALSE, FALSE},
        {0xD7, FALSE, FALSE, FALSE, FALSE},
        {'-', FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CHAR ch = static_cast<CHAR>(c.c);
        EXPECT_EQ(IsCharAlphaA(ch), c.alpha) << int(c.c);
        EXPECT_EQ(IsCharAlphaNumericA(ch), c.alnum) << int(c.c);
        EXPECT_EQ(IsCharUpperA(ch), c.upper) << int(c.c);
        EXPECT_EQ(IsCharLowerA(ch), c.lower) << int(c.c);
    }
}

TEST(StringFunctions, CharNextAndPrevStayInsideTheString)
{
    const char text[] = "ab";
    EXPECT_EQ(CharNextA(text), text + 1);
    // At the terminator the step forward stays put, as the step back does at the start.
    EXPECT_EQ(CharNextA(text + 2), text + 2);
    EXPECT_EQ(CharPrevA(text, text + 2), text + 1);
    EXPECT_EQ(CharPrevA(text, text), text);
}

/*
 * Checks the printf-like formatting of wvsprintfA and wsprintfA. The conversion rules are a table
 * of results from the Format helper, which passes its arguments on as a va_list. The limit and
 * null tests call wsprintfA on buffers of their own, because they look at the bytes around the end
 * of the output.
 */
#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// Formats through wvsprintfA, the entry the system's own formatting helpers use.
std::string Format(const char* format, ...)
{
    // Larger than the longest output, 1023 characters and a terminator. The fill of X means a
    // terminator is found only where the call wrote one.
    char buffer[1100];
    std::memset(buffer, 'X', sizeof buffer);
    va_list args;
    va_start(args, format);
    int written = wvsprintfA(buffer, format, args);
    va_end(args);
    // The returned count leaves out the terminator, as lstrlenA does.
    EXPECT_EQ(written, lstrlenA(buffer)) << format;
    return std::string(buffer);
}

struct Case { std::string got; const char* expected; };

} // namespace

TEST(Format, FollowsThePlatformsConversionRules)
{
    const DWORD allOnes = 0xFFFFFFFFu;
    // Some rows need working out. A precision turns off zero fill, so %05.3d of 7 is "007" padded
    // with blanks to five. %hu keeps the low 16 bits: 0x12345 becomes 0x2345, which is 9029. An
    // unsupported sequence loses its percent sign and the rest is printed as text, so the 5 passed
    // with %y never appears.
    const Case cases[] = {
        {Format("%d|%i", -42, 7), "-42|7"},
        {Format("%d", INT_MIN), "-2147483648"},
        {Format("%-3.3d|", 7), "007|"},
        {Format("%-5d|%5d|", 7, 42), "7    |   42|"},
        {Format("%05d|%.3d|%05.3d", -42, -7, 7), "-0042|-007|  007"},
        {Format("%.0d|%.0d", 0, 3), "|3"},
        {Format("%u|%lu", allOnes, static_cast<DWORD>(1234567)), "4294967295|1234567"},
        {Format("%x|%X|%#x|%#X|%#x", 255, 255, 255, 255, 0), "ff|FF|0xff|0XFF|0"},
        {Format("%08lX|%lx", static_cast<DWORD>(0xBEEF), allOnes), "0000BEEF|ffffffff"},
        {Format("%ld", static_cast<LONG>(-5)), "-5"},
        {Format("%hd|%hu", 0xFFFF, 0x12345), "-1|9029"},
        {Format("%s|%5s|%-4s|", "abc", "ab", "ab"), "abc|   ab|ab  |"},
        {Format("%.2s|%-10.10s|", "abcdef", "dates"), "ab|dates     |"},
        {Format("%s|%.3s|%S", static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                static_cast<const WCHAR*>(nullptr)),
         "(null)|(nu|(null)"},
        {Format("%c|%3c|%-3c|", 'x', 'y', 'z'), "x|  y|z  |"},
        {Format("%S|%ls|%hs", u"caf\u00e9 \u20ac", u"\u4e2d", "narrow"), "caf\xE9 \x80|?|narrow"},
        {Format("%.3S", u"abcdef"), "abc"},
        {Format("%C|%lc|%hC", u'\u20ac', u'\u0178', 'n'), "\x80|\x9F|n"},
        {Format("100%%|%y|%+d|%*d", 5), "100%|y|+d|*d"},
        {Format("trailing %"), "trailing "},
        {Format("%-3.3d                        %s                        %s", 7, "------", "012"),
         "007                        ------                        012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Format, StopsAt1023CharactersAndTerminates)
{
    std::string longText(2000, 'a');
    char buffer[1100];
    std::memset(buffer, 'X', sizeof buffer);
    // The text is cut to 1023 characters, which puts the terminator at index 1023 and leaves index
    // 1024 with its fill.
    EXPECT_EQ(wsprintfA(buffer, "%s", longText.c_str()), 1023);
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], 'X');

    std::string longFormat(1500, 'b');
    // Literal text in the format counts towards the same limit as converted arguments.
    EXPECT_EQ(wsprintfA(buffer, longFormat.c_str()), 1023);
    EXPECT_EQ(wsprintfA(buffer, "%2000d", 1), 1023);
    EXPECT_EQ(buffer[1022], ' ');  // the digit would have come after the 1999 blanks
}

TEST(Format, MissingBufferOrFormatGivesZero)
{
    char buffer[8] = "old";
    EXPECT_EQ(wsprintfA(nullptr, "%d", 1), 0);
    // A null format returns 0 but still empties the buffer, so "old" is gone afterwards.
    EXPECT_EQ(wsprintfA(buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "");
}

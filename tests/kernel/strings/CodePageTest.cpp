/*
 * Checks the conversions between code page text and UTF-16 done by MultiByteToWideChar and
 * WideCharToMultiByte, for CP_ACP and CP_UTF8. Two helpers wrap the usual pair of calls, one to
 * learn the size and one to fill a string of that size, and the conversion tests go through them.
 * The tests of terminators and errors call the functions directly, because they have to choose
 * counts and buffers themselves.
 */
#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The explicit length keeps the terminator out of the result. A size of 0, from empty text or a
// failed call, skips the second call and gives an empty string.
std::u16string ToWide(UINT codePage, const std::string& text, DWORD flags = 0)
{
    int size = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                                   nullptr, 0);
    std::u16string wide(static_cast<size_t>(size), u'\0');
    if (size > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                                      wide.data(), size),
                  size);
    }
    return wide;
}

std::string ToNarrow(UINT codePage, const std::u16string& text, LPCSTR defaultChar = nullptr,
                     LPBOOL usedDefault = nullptr)
{
    int n = static_cast<int>(text.size());
    // With CP_UTF8 leave `defaultChar` null: the error table below shows that a default character
    // is refused there.
    int size = WideCharToMultiByte(codePage, 0, text.data(), n, nullptr, 0, defaultChar, usedDefault);
    std::string narrow(static_cast<size_t>(size), '\0');
    if (size > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, text.data(), n, narrow.data(), size,
                                      defaultChar, usedDefault),
                  size);
    }
    return narrow;
}

} // namespace

TEST(CodePage, AnsiIs1252AndEveryByteSurvivesTheRoundTrip)
{
    EXPECT_EQ(GetACP(), 1252u);
    // Byte 0 is left out, so byte c sits at index c - 1; 0x80, for example, is looked up at 127.
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    std::u16string wide = ToWide(CP_ACP, all);
    // A shorter result must stop the test here, since the indexes below would run past its end.
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(wide[0x80 - 1], u'\u20AC');
    EXPECT_EQ(wide[0x8A - 1], u'\u0160');
    EXPECT_EQ(wide[0x9F - 1], u'\u0178');
    EXPECT_EQ(wide[0xE9 - 1], u'\u00E9');
    // Starts as TRUE so that the FALSE below proves the call cleared it.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(ToNarrow(CP_ACP, wide, nullptr, &usedDefault), all);
    EXPECT_FALSE(usedDefault);
}

TEST(CodePage, CharactersTheCodePageLacksBecomeTheDefault)
{
    BOOL usedDefault = FALSE;
    // U+1F600 is a surrogate pair, yet it gives one question mark: six UTF-16 units become five
    // bytes.
    EXPECT_EQ(ToNarrow(CP_ACP, u"a\u4E2Db\U0001F600c", nullptr, &usedDefault), "a?b?c");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(ToNarrow(CP_ACP, u"a\u4E2Db", "*"), "a*b");
}

TEST(CodePage, CountOfMinusOneTakesTheTerminator)
{
    // A count of -1 includes the terminator, so "abc" needs 3 + 1 = 4, which the buffers below fit
    // exactly.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "abc", -1, nullptr, 0), 4);
    WCHAR wide[4];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    char narrow[4];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 4, nullptr, nullptr), 4);
    EXPECT_STREQ(narrow, "abc");
}

TEST(CodePage, BadArgumentsAndShortBuffersGiveZeroAndTheirError)
{
    struct Case { const char* what; std::function<int()> call; DWORD error; };
    WCHAR wide[3];
    char narrow[3];
    // Three elements hold "abc" but not its terminator, so a count of -1 is one short in the first
    // two rows.
    const Case cases[] = {
        {"short wide", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3); },
         ERROR_INSUFFICIENT_BUFFER},
        {"short narrow", [&] { return WideCharToMultiByte(CP_ACP, 0, u"abc", -1, narrow, 3, nullptr, nullptr); },
         ERROR_INSUFFICIENT_BUFFER},
        {"no source", [&] { return MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 3); },
         ERROR_INVALID_PARAMETER},
        {"empty count", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 3); },
         ERROR_INVALID_PARAMETER},
        {"size without buffer", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 3); },
         ERROR_INVALID_PARAMETER},
        {"unknown code page", [&] { return MultiByteToWideChar(437, 0, "abc", -1, wide, 3); },
         ERROR_INVALID_PARAMETER},
        {"unknown flag", [&] { return MultiByteToWideChar(CP_ACP, 0x100, "abc", -1, wide, 3); },
         ERROR_INVALID_FLAGS},
        {"utf-8 default", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -1, narrow, 3, "?", nullptr); },
         ERROR_INVALID_PARAMETER},
        {"strict utf-8", [&] { return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3(", 2, wide, 3); },
         ERROR_NO_UNICODE_TRANSLATION},
    };
    for (const Case& c : cases) {
        // Neighbouring rows expect the same error, so a value left by the row before could hide a
        // call that sets none.
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

// In the malformed text the bracket cuts \xC3 short, and the other five bytes are replaced one by
// one, which makes six U+FFFD around one bracket.
TEST(CodePage, Utf8BothWays)
{
    const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    const std::u16string wide = u"caf\u00E9 \u20AC \U0001F600";
    EXPECT_EQ(ToWide(CP_UTF8, utf8), wide);
    EXPECT_EQ(ToNarrow(CP_UTF8, wide), utf8);
    // Malformed input becomes U+FFFD; a lone surrogate does too on the way out.
    EXPECT_EQ(ToWide(CP_UTF8, "\xC3(\xC0\xAF\xED\xA0\x80"), u"\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(ToNarrow(CP_UTF8, std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

/*
 * Checks GetLocaleInfoA, first on values that exist and then on calls that must fail. Successful
 * calls follow the usual order of asking for the size and then filling a buffer of that size.
 */
#include "kernel/kernel.h"

#include <gtest/gtest.h>

TEST(LocaleInfo, UsEnglishValuesAskedForTheirSizeFirst)
{
    struct Case { LCID locale; LCTYPE type; const char* value; };
    const Case cases[] = {
        {LOCALE_USER_DEFAULT, LOCALE_SLIST, ","},
        {LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, "."},
        {LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, "M/d/yy"},
        {LOCALE_USER_DEFAULT, LOCALE_S2359, "PM"},
        {LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_NOUSEROVERRIDE, "1252"},
        {0x0409, LOCALE_SLANGUAGE, "English (United States)"},
    };
    for (const Case& c : cases) {
        // A size of 0 asks for the length with its terminator, so "," gives 2.
        int size = GetLocaleInfoA(c.locale, c.type, nullptr, 0);
        // A wrong size must end the test before it is passed on with a buffer of 64.
        ASSERT_EQ(size, lstrlenA(c.value) + 1) << c.value;
        char buffer[64];
        EXPECT_EQ(GetLocaleInfoA(c.locale, c.type, buffer, size), size);
        EXPECT_STREQ(buffer, c.value);
    }
}

TEST(LocaleInfo, ErrorsLeaveTheBufferAlone)
{
    char buffer[8] = "old";
    struct Case { LCID locale; LCTYPE type; int size; DWORD error; };
    // "M/d/yy" needs 7 bytes, so 3 is too few. The rows share one buffer, so a write by any of
    // them shows.
    const Case cases[] = {
        {LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, 3, ERROR_INSUFFICIENT_BUFFER},
        {LOCALE_USER_DEFAULT, 0x7777, 8, ERROR_INVALID_FLAGS},
        {0x0407, LOCALE_SLIST, 8, ERROR_INVALID_PARAMETER},
        {LOCALE_USER_DEFAULT, LOCALE_SLIST, -1, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(GetLocaleInfoA(c.locale, c.type, buffer, c.size), 0);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_STREQ(buffer, "old");
    }
}

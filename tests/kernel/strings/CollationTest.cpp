/*
 * Fixes the sort order that lstrcmpA, lstrcmpiA and CompareStringA give to code page text. Tables
 * of strings are compared in both directions, so an order that is not symmetric fails too. The
 * later tests cover null strings, explicit counts, flags and failures. CompareStringA keeps 0 for
 * failure, so its result has to have CSTR_EQUAL subtracted before it can be set beside that of
 * lstrcmpA.
 */
#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

} // namespace

// Each string sorts strictly after every one before it: controls and punctuation
// before digits, digits before letters, letters alphabetical with accents after the
// plain letter and lower case before upper only as the last tie-breaker; hyphens
// count only when all else is equal.
TEST(Collation, DefaultOrderingOfTheCodePage)
{
    const std::vector<const char*> sorted = {
        "", "\x01", " ", "!", "#", "_", "~", "0", "1", "10", "9",
        "a", "A", "\xE0", "\xC0", "ab", "aB", "Ab", "AB",
        "coop", "co-op", "cop",
        "e", "E", "\xE9", "\xC9",
        "resume", "Resume", "r\xE9sum\xE9", "R\xE9sum\xE9",
        "ss", "\xDF", "st", "z", "Z", "\xFE",
    };
    // Taking every pair, not just neighbours, also checks that the order is transitive; i == j
    // must give 0. A new string has to go in at its exact place.
    for (size_t i = 0; i < sorted.size(); ++i) {
        for (size_t j = 0; j < sorted.size(); ++j) {
            int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(lstrcmpA(sorted[i], sorted[j]), expected) << sorted[i] << " : " << sorted[j];
        }
    }
}

TEST(Collation, IgnoringCaseKeepsAccentsAndHyphens)
{
    struct Case { const char* a; const char* b; int expected; };
    // The literal is split after \xDF because the hex escape would otherwise take in the "e" that
    // follows.
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"\xE9t\xE9", "\xC9T\xC9", 0},
        {"\x9C", "\x8C", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"e", "\xC9", -1},
        {"Stra\xDF" "e", "STRASSE", 1},
        {"co-op", "COOP", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmpiA(c.a, c.b), c.expected) << c.a << " : " << c.b;
        EXPECT_EQ(lstrcmpiA(c.b, c.a), -c.expected) << c.b << " : " << c.a;
    }
}

TEST(Collation, MissingStringsSortFirst)
{
    EXPECT_EQ(lstrcmpA(nullptr, ""), -1);
    EXPECT_EQ(lstrcmpA("", nullptr), 1);
    EXPECT_EQ(lstrcmpiA(nullptr, nullptr), 0);
}

TEST(Collation, CompareStringCountsAndFlags)
{
    // The count of 3 cuts off the X, while -1 reads "ABC" up to its terminator.
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "abcX", 3, "ABC", -1), CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abc", 3, "ABC", 3), CSTR_LESS_THAN);
    EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, "b", -1, "a", -1), CSTR_GREATER_THAN);
    // "10" sorts before "9" because digits compare as characters: 1 - 2 = -1, as lstrcmpA returns.
    EXPECT_EQ(Sign(CompareStringA(LOCALE_USER_DEFAULT, 0, "10", -1, "9", -1) - CSTR_EQUAL),
              lstrcmpA("10", "9"));

    SetLastError(0);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0x1000, "a", -1, "b", -1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, nullptr, -1, "b", -1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CompareStringA(0x0407, 0, "a", -1, "b", -1), 0);
}

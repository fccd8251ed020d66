/*
 * Sets environment variables through the kernel layer's calls, reads them back into a caller's
 * buffer, and compares the returned number, the buffer and the last error. The tests share one
 * process environment, so those that set a variable each use a name of their own.
 */
#include "kernel/errors.h"
#include "kernel/process.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

TEST(Environment, GetGivesLengthWhenItFitsAndNeededSizeWhenNot)
{
    ASSERT_TRUE(SetEnvironmentVariableA("VL_TEST_VALUE", "hello"));
    struct Case { DWORD size; DWORD result; const char* buffer; };
    // The value's 5 characters and its NUL need 6 bytes, so a size of 6 just fits and gives the
    // length 5, while 5 or less gives the needed size 6.
    const Case kCases[] = {
        {64, 5, "hello"},
        {6, 5, "hello"},
        {5, 6, "xxxxxxxx"},  // no room for the NUL: untouched
        {0, 6, "xxxxxxxx"},
    };
    for (const Case& c : kCases) {
        char buffer[9] = "xxxxxxxx";
        EXPECT_EQ(GetEnvironmentVariableA("VL_TEST_VALUE", buffer, c.size), c.result) << c.size;
        EXPECT_STREQ(buffer, c.buffer) << c.size;
    }
    EXPECT_EQ(GetEnvironmentVariableA("VL_TEST_VALUE", nullptr, 0), 6u);
}

TEST(Environment, NamesMatchInAnyCase)
{
    ASSERT_TRUE(SetEnvironmentVariableA("VL_Mixed_Case", "v"));
    char buffer[8];
    EXPECT_EQ(GetEnvironmentVariableA("vl_mixed_case", buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, "v");
}

TEST(Environment, AbsentOrRemovedVariableIsNotFound)
{
    ASSERT_TRUE(SetEnvironmentVariableA("VL_TEST_GONE", "x"));
    ASSERT_TRUE(SetEnvironmentVariableA("VL_TEST_GONE", nullptr));
    char buffer[8];
    for (const char* name : {"VL_TEST_GONE", "VL_NEVER_SET_ANYWHERE", ""}) {
        // Cleared so that the error of the previous name can't pass for this one's.
        SetLastError(0);
        EXPECT_EQ(GetEnvironmentVariableA(name, buffer, sizeof buffer), 0u) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND)) << name;
    }
}

TEST(Environment, SetRefusesNamesThatCannotBeVariables)
{
    for (const char* name : {"", "A=B"}) {
        EXPECT_FALSE(SetEnvironmentVariableA(name, "x")) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << name;
    }
    EXPECT_FALSE(SetEnvironmentVariableA(nullptr, "x"));
}

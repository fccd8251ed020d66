/*
 * Compares version, computer name, clock and debug output calls with fixed values or with what the
 * host itself reports. The version and debug output depend on environment variables, which are set
 * through scoped objects so that a setting lasts only for its block. Buffers are filled with a
 * pattern and the last error is cleared where a leftover value could hide a mistake.
 */
#include "SyncTestSupport.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace synctest;
using vl::test::ScopedEnv;

namespace {


// Turns the fields into seconds with `join`, timegm for UTC or mktime for local time, so that
// either can be compared with std::time.
time_t Seconds(const SYSTEMTIME& t, time_t (*join)(struct tm*))
{
    struct tm fields {};
    // struct tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    fields.tm_year = t.wYear - 1900;
    fields.tm_mon = t.wMonth - 1;
    fields.tm_mday = t.wDay;
    fields.tm_hour = t.wHour;
    fields.tm_min = t.wMinute;
    fields.tm_sec = t.wSecond;
    // A negative value lets mktime work out for itself whether daylight saving time applies.
    fields.tm_isdst = -1;
    const time_t seconds = join(&fields);
    // `join` has filled in tm_wday from the date, so this checks the weekday independently. Both
    // structures count from Sunday as 0.
    EXPECT_EQ(fields.tm_wday, t.wDayOfWeek);
    return seconds;
}

} // namespace

TEST(SystemInfo, VersionIsWindowsNT4UnlessWindows95IsAskedFor)
{
    struct Case { const char* platform; DWORD build; DWORD platformId; bool highBit; };
    const Case kCases[] = {
        {nullptr, 1381, VER_PLATFORM_WIN32_NT, false},
        {"NT", 1381, VER_PLATFORM_WIN32_NT, false},
        {"95", 0x040003B6, VER_PLATFORM_WIN32_WINDOWS, true},
    };
    for (const Case& c : kCases) {
        ScopedEnv env("VL_PLATFORM", c.platform);
        const DWORD version = GetVersion();
        // The major version sits in the lowest byte and the minor version in the next; the top bit
        // tells the two platforms apart.
        EXPECT_EQ(LOBYTE(LOWORD(version)), 4) << c.platform;
        EXPECT_EQ(HIBYTE(LOWORD(version)), 0) << c.platform;
        EXPECT_EQ((version & 0x80000000u) != 0, c.highBit) << c.platform;

        OSVERSIONINFOA info;
        // A non-zero fill, so that a field the call forgot cannot pass for the zero minor version
        // or the empty string.
        std::memset(&info, 0xCC, sizeof info);
        info.dwOSVersionInfoSize = sizeof info;
        ASSERT_TRUE(GetVersionExA(&info));
        EXPECT_EQ(info.dwMajorVersion, 4u);
        EXPECT_EQ(info.dwMinorVersion, 0u);
        EXPECT_EQ(info.dwBuildNumber, c.build) << c.platform;
        EXPECT_EQ(info.dwPlatformId, c.platformId) << c.platform;
        EXPECT_EQ(info.szCSDVersion[0], '\0');
    }
    OSVERSIONINFOA info{};
    // One byte short of the structure, which must be refused.
    info.dwOSVersionInfoSize = sizeof info - 1;
    EXPECT_FALSE(GetVersionExA(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(SystemInfo, ComputerNameIsTheUpperCaseShortHostNameAndHonoursTheBufferSize)
{
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    // Cuts the name at the first dot: "box.example" gives "box". A name without a dot is kept
    // whole.
    std::string expected(host, std::strcspn(host, "."));
    expected = expected.substr(0, MAX_COMPUTERNAME_LENGTH);
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& ch : expected)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const auto length = static_cast<DWORD>(expected.size());

    char buffer[MAX_COMPUTERNAME_LENGTH + 1];
    // On success the size comes back without the terminator, on failure with it. For a name of 5
    // characters, 6 in gives 5 out, while 5 in fails and gives 6.
    struct Case { DWORD size; BOOL ok; DWORD sizeAfter; DWORD error; };
    const Case kCases[] = {
        {sizeof buffer, TRUE, length, 0},
        {length + 1, TRUE, length, 0},
        {length, FALSE, length + 1, ERROR_BUFFER_OVERFLOW},
        {0, FALSE, length + 1, ERROR_BUFFER_OVERFLOW},
    };
    for (const Case& c : kCases) {
        std::memset(buffer, 'x', sizeof buffer);
        DWORD size = c.size;
        SetLastError(0);
        EXPECT_EQ(GetComputerNameA(buffer, &size), c.ok) << c.size;
        EXPECT_EQ(size, c.sizeAfter) << c.size;
        EXPECT_EQ(GetLastError(), c.error) << c.size;
        if (c.ok) {
            EXPECT_EQ(std::string(buffer), expected);
        }
    }
    EXPECT_FALSE(GetComputerNameA(nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(SystemInfo, ClocksAgreeWithTheHost)
{
    const DWORD tick = GetTickCount();
    Sleep(kShortMs);
    const DWORD elapsed = GetTickCount() - tick;
    EXPECT_GE(elapsed, kShortMs - 1);
    EXPECT_LT(elapsed, kLongMs);
    // Adding 1 keeps the unsigned value small if the second reading is one ahead: differences of
    // -1, 0 and 1 become 0, 1 and 2, and anything lower wraps to a huge number.
    EXPECT_LT(timeGetTime() - GetTickCount() + 1, 3u) << "the two count the same milliseconds";

    SYSTEMTIME utc, local;
    GetSystemTime(&utc);
    GetLocalTime(&local);
    const time_t now = std::time(nullptr);
    EXPECT_LE(std::labs(Seconds(utc, &::timegm) - now), 2);
    EXPECT_LE(std::labs(Seconds(local, &::mktime) - now), 2);
    EXPECT_LT(utc.wMilliseconds, 1000);
}

TEST(SystemInfo, DebugOutputIsAppendedToTheFileNamedByTheEnvironment)
{
    vl::test::TempDir dir;
    const std::string log = dir / "debug.log";
    {
        ScopedEnv env("VL_DEBUGLOG", log.c_str());
        OutputDebugStringA("first\n");
        // A null string between two real ones must neither crash nor add to the file.
        OutputDebugStringA(nullptr);
        OutputDebugStringA("second\n");
    }
    OutputDebugStringA("not logged\n");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "first\nsecond\n");
}

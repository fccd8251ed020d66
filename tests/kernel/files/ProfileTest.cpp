/*
 * Tests the INI file functions: looking up values, listing names, writing and deleting keys, and
 * writers in several processes. The reading tests share kFixture, stored as C:\app.ini, and Get
 * returns just the characters that the call reports. Tests that write from one process compare the
 * whole file afterwards, since a write must keep the other lines and only turn their line ends
 * into CR LF. File names without a directory resolve to the one named by VL_WINDIR.
 */
#include "PrivateDrive.h"
#include "kernel/kernel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Profiles = vl::test::PrivateDrive;

namespace {

// The tests below expect exact name lists from this text, so a key or section added here changes
// their results.
const char* const kFixture =
    "; settings\r\n"
    "[Ports]\r\n"
    " COM1Base = 3F8 \r\n"
    "Label=\"  quoted  \"\n"
    "Count=42abc\n"
    ";Hidden=1\n"
    "\n"
    "[Empty]\n"
    "[ports]\n"
    "Second=ignored\n";

std::string Get(const char* section, const char* key, const char* def, DWORD size = 64, DWORD* length = nullptr)
{
    std::string buf(size, '#');
    const DWORD n = GetPrivateProfileStringA(section, key, def, buf.data(), size, "C:\\app.ini");
    if (length)
        *length = n;
    return buf.substr(0, n);
}

} // namespace

TEST_F(Profiles, ValuesAreFoundIgnoringCaseAndBlanksWithDefaultsOtherwise)
{
    MakeFile("app.ini", kFixture);
    struct Case { const char* section; const char* key; const char* def; const char* value; };
    // The outer quotes go but the blanks inside them stay, a default loses its trailing blanks,
    // and a null default reads as empty. Second sits in the later [ports], which is not merged
    // into the first.
    const Case cases[] = {
        {"Ports", "COM1Base", "x", "3F8"},
        {"PORTS", "com1base", "x", "3F8"},
        {"Ports", "Label", "x", "  quoted  "},
        {"Ports", ";Hidden", "none", "none"},
        {"Ports", "Second", "first wins", "first wins"},
        {"Ports", "Missing", "dflt  ", "dflt"},
        {"Ports", "Missing", nullptr, ""},
        {"Nowhere", "COM1Base", "x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.section, c.key, c.def), c.value) << c.section << "/" << c.key;
    DWORD n = 0;
    EXPECT_EQ(Get("Ports", "COM1Base", "", 3, &n), "3F");  // cut to the buffer: size - 1
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(GetPrivateProfileIntA("Ports", "Count", 7, "C:\\app.ini"), 42u);
    // The key exists, so text without a leading number gives 0; the default of 7 is for a missing
    // key or file.
    EXPECT_EQ(GetPrivateProfileIntA("Ports", "Label", 7, "C:\\app.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("Ports", "None", 7, "C:\\app.ini"), 7u);
    EXPECT_EQ(GetPrivateProfileIntA("Ports", "None", 7, "C:\\missing.ini"), 7u);
}

TEST_F(Profiles, NullSectionOrKeyListsNamesEndedByTwoNuls)
{
    MakeFile("app.ini", kFixture);
    DWORD n = 0;
    std::string buf(64, '#');
    n = GetPrivateProfileStringA(nullptr, nullptr, "x", buf.data(), 64, "C:\\app.ini");
    // Two names with their NULs take 12 characters and a final NUL makes 13; the returned length
    // leaves out that last one. The literal needs its explicit length because it contains NULs.
    EXPECT_EQ(buf.substr(0, n + 1), std::string("Ports\0Empty\0\0", 13));
    EXPECT_EQ(n, 12u);
    n = GetPrivateProfileStringA("ports", nullptr, "x", buf.data(), 64, "C:\\app.ini");
    EXPECT_EQ(buf.substr(0, n + 1), std::string("COM1Base\0Label\0Count\0\0", 22));
    n = GetPrivateProfileStringA("Empty", nullptr, "x", buf.data(), 64, "C:\\app.ini");
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(buf.substr(0, 2), std::string("\0\0", 2));
    // Too small: what fits, still ended by two NULs, and size - 2.
    n = GetPrivateProfileStringA(nullptr, nullptr, "x", buf.data(), 9, "C:\\app.ini");
    EXPECT_EQ(n, 7u);
    // A size of 9 leaves 7 for text, which is Ports, its NUL and E.
    EXPECT_EQ(buf.substr(0, 9), std::string("Ports\0Em\0", 9).substr(0, 7) + std::string("\0\0", 2));
}

TEST_F(Profiles, WritesChangeOnlyTheirLinesAndKeepTheRest)
{
    MakeFile("app.ini", "; top comment\n[Ports]\nCOM1Base=3F8\n\n; ports end\n[Other]\nA=1\n");
    ASSERT_TRUE(WritePrivateProfileStringA("PORTS", "com1base", "2F8", "C:\\app.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Ports", "COM1IRQ", "4", "C:\\app.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("New", "Key", "v", "C:\\APP.INI"));
    // COM1Base keeps its spelling on disk. The new key goes right after the last key of its
    // section, ahead of the blank line and the comment, and a new section is set off by a blank
    // line.
    EXPECT_EQ(Read("app.ini"),
              "; top comment\r\n[Ports]\r\nCOM1Base=2F8\r\nCOM1IRQ=4\r\n\r\n; ports end\r\n[Other]\r\nA=1\r\n"
              "\r\n[New]\r\nKey=v\r\n");
    EXPECT_FALSE(std::filesystem::exists(Host("APP.INI")));

    ASSERT_TRUE(WritePrivateProfileStringA("ports", "COM1BASE", nullptr, "C:\\app.ini"));  // deletes the key
    ASSERT_TRUE(WritePrivateProfileStringA("other", nullptr, nullptr, "C:\\app.ini"));     // deletes the section
    EXPECT_EQ(Read("app.ini"), "; top comment\r\n[Ports]\r\nCOM1IRQ=4\r\n\r\n; ports end\r\n[New]\r\nKey=v\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, "C:\\app.ini"));  // a flush

    // Deleting from a file that does not exist succeeds and makes no file.
    EXPECT_TRUE(WritePrivateProfileStringA("S", "K", nullptr, "C:\\none.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, "C:\\none.ini"));
    EXPECT_FALSE(std::filesystem::exists(Host("none.ini")));
}

TEST_F(Profiles, NamesThatWouldBreakTheFileAreRefused)
{
    MakeFile("app.ini", "[S]\r\nK=1\r\n");
    struct Case { const char* section; const char* key; const char* value; };
    // Written as given, a value with a line break would add a key X of its own, and K=2 would read
    // back as key K. A null section is refused when a key comes with it, unlike the flush with
    // three nulls.
    const Case cases[] = {
        {"S]x", "K", "v"}, {"S\n[T", "K", "v"}, {"S", "K=2", "v"}, {"S", "[T]", "v"},
        {"S", "K", "line\r\nX=1"}, {nullptr, "K", "v"},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, "C:\\app.ini")) << c.key;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(Read("app.ini"), "[S]\r\nK=1\r\n");
}

TEST_F(Profiles, BareNamesLiveInTheWindowsDirectory)
{
    ::setenv("VL_WINDIR", Host("win").c_str(), 1);
    ASSERT_TRUE(WritePrivateProfileStringA("386Enh", "COM1IRQ", "5", "system.ini"));
    EXPECT_EQ(GetPrivateProfileIntA("386enh", "com1irq", 4, "SYSTEM.INI"), 5u);
    EXPECT_EQ(Read("win/SYSTEM.INI"), "[386Enh]\r\nCOM1IRQ=5\r\n");
    ASSERT_TRUE(WriteProfileStringA("windows", "device", "none"));
    char buf[16];
    EXPECT_EQ(GetProfileStringA("Windows", "Device", "", buf, sizeof buf), 4u);
    EXPECT_STREQ(buf, "none");
    // The test wrote only device, so the [devices] entry was put there by the kernel side.
    EXPECT_EQ(Read("win/WIN.INI"), "[windows]\r\ndevice=none\r\n[devices]\r\nText Printer=TEXTPRN,LPT1:\r\n");
}

TEST_F(Profiles, WritersInSeveralProcessesLoseNoUpdate)
{
    constexpr int kWriters = 4;
    constexpr int kKeys = 15;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "W" + std::to_string(w) + "K" + std::to_string(k);
                // The other processes are changing the same file, so reading and replacing it must
                // act as one step; otherwise a writer working from an old copy would drop a key
                // added meanwhile.
                if (!WritePrivateProfileStringA("Shared", key.c_str(), "1", "C:\\shared.ini"))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "W" + std::to_string(w) + "K" + std::to_string(k);
            // The default is 0, so a lost key cannot pass for a written 1.
            EXPECT_EQ(GetPrivateProfileIntA("Shared", key.c_str(), 0, "C:\\shared.ini"), 1u) << key;
        }
    }
}

/*
 * Checks the path name functions of k32util7 with tables of paths; no file is made for them. Most
 * of these functions edit the path in the caller's MAX_PATH buffer, so each row gets a fresh
 * PathBuffer. The rule on failure differs by function: those that edit in place must leave the
 * path as it was, while NameReturnPath must empty its separate output.
 */
#include "k32util7.h"

#include "kernel/errors.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// A caller's MAX_PATH buffer holding `text`.
struct PathBuffer {
    // The NUL is copied too and the length is not checked, so `text` may have at most MAX_PATH - 1
    // = 259 characters.
    explicit PathBuffer(const std::string& text) { std::memcpy(chars, text.c_str(), text.size() + 1); }
    char chars[MAX_PATH];
};

} // namespace

TEST(NameDirectories, ReturnPathAndStripFileCutToTheDirectory)
{
    struct Case { const char* path; const char* dir; BOOL ok; };
    // The separator before the last component goes with it, and a doubled one goes whole, unless
    // it is the root: "C:\APP\VLCOMM32.DLL" gives "C:\APP", but "C:\VLCOMM32.DLL" keeps "C:\". A
    // bare name succeeds with an empty directory, whereas a path with nothing to cut off fails.
    const Case cases[] = {
        {"C:\\APP\\VLCOMM32.DLL", "C:\\APP", TRUE},
        {"C:\\VLCOMM32.DLL", "C:\\", TRUE},
        {"C:/app/sub/x.txt", "C:/app/sub", TRUE},
        {"a\\b", "a", TRUE},
        {"file.txt", "", TRUE},
        {"C:file.txt", "C:", TRUE},
        {"\\file.txt", "\\", TRUE},
        {"C:\\a\\b\\", "C:\\a", TRUE},
        {"C:\\a\\\\b", "C:\\a", TRUE},
        {"C:\\", nullptr, FALSE},
        {"C:", nullptr, FALSE},
        {"\\", nullptr, FALSE},
        {"", nullptr, FALSE},
    };
    for (const Case& c : cases) {
        // The filler shows that a failing NameReturnPath really clears the output and does not
        // just leave it alone.
        char dir[MAX_PATH] = "untouched";
        EXPECT_EQ(NameReturnPath(c.path, dir), c.ok) << c.path;
        EXPECT_STREQ(dir, c.ok ? c.dir : "") << c.path;

        PathBuffer stripped(c.path);
        EXPECT_EQ(NameStripFile(stripped.chars), c.ok) << c.path;
        EXPECT_STREQ(stripped.chars, c.ok ? c.dir : c.path) << c.path;
    }
}

TEST(NameDirectories, ReturnPathMayWriteOverItsSource)
{
    // Source and destination are the same buffer, so the function must not clear its output before
    // it has read the path.
    PathBuffer path("C:\\APP\\X.DLL");
    EXPECT_TRUE(NameReturnPath(path.chars, path.chars));
    EXPECT_STREQ(path.chars, "C:\\APP");
}

TEST(NameRoots, OnlyADriveRootOrALoneSeparatorIsARoot)
{
    struct Case { const char* path; BOOL root; };
    // Repeated separators after the drive still make a root, and the drive must be a letter. "C:"
    // alone is not a root, as it means the current directory of that drive.
    const Case cases[] = {
        {"C:\\", TRUE}, {"d:/", TRUE}, {"\\", TRUE}, {"C:\\\\", TRUE},
        {"C:", FALSE},  {"", FALSE},   {"C:\\a", FALSE}, {"a\\", FALSE}, {"1:\\", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameIsRoot(c.path), c.root) << c.path;
}

TEST(NameAppend, JoinsWithOneSeparator)
{
    struct Case { const char* path; const char* name; const char* joined; };
    // A separator is added only where neither side has one, and it is a backslash even after a
    // path with forward slashes. "C:" gets none, because "C:\X.HLP" would name a file in the root
    // and no longer one in the drive's current directory. An empty name leaves the path without a
    // trailing separator.
    const Case cases[] = {
        {"C:\\APP", "X.HLP", "C:\\APP\\X.HLP"},
        {"C:\\APP\\", "X.HLP", "C:\\APP\\X.HLP"},
        {"C:\\", "X.HLP", "C:\\X.HLP"},
        {"C:/app", "x", "C:/app\\x"},
        {"C:\\APP", "\\X.HLP", "C:\\APP\\X.HLP"},
        {"C:", "X.HLP", "C:X.HLP"},
        {"", "X.HLP", "X.HLP"},
        {"C:\\APP", "", "C:\\APP"},
    };
    for (const Case& c : cases) {
        PathBuffer path(c.path);
        EXPECT_TRUE(NameAppendFile(path.chars, c.name)) << c.path << " + " << c.name;
        EXPECT_STREQ(path.chars, c.joined) << c.path << " + " << c.name;
    }
}

TEST(NameAppend, AResultThatWouldNotFitFailsAndChangesNothing)
{
    // 253 characters, one separator and the five of "abcde" make 259, the most that fits with the
    // NUL. One more letter makes 260 and must be refused before the buffer is touched.
    const std::string dir = "C:\\" + std::string(250, 'd');  // 253 characters
    PathBuffer fits(dir);
    EXPECT_TRUE(NameAppendFile(fits.chars, "abcde"));  // 259 characters and the NUL
    EXPECT_EQ(std::strlen(fits.chars), static_cast<size_t>(MAX_PATH - 1));

    PathBuffer tooLong(dir);
    SetLastError(0);
    EXPECT_FALSE(NameAppendFile(tooLong.chars, "abcdef"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(std::string(tooLong.chars), dir);
}

TEST(NameExtensions, StripRemovesOnlyTheLastComponentsExtension)
{
    struct Case { const char* path; const char* stripped; BOOL ok; };
    // The extension starts at the last dot of the last component, so the dot in "dir.d" does not
    // count, nor does one that begins the name, as in ".profile". FALSE means that there was
    // nothing to strip.
    const Case cases[] = {
        {"WINVL32.EXE", "WINVL32", TRUE},
        {"C:\\APP\\archive.tar.gz", "C:\\APP\\archive.tar", TRUE},
        {"name.", "name", TRUE},
        {"C:\\dir.d\\VLHOST32", "C:\\dir.d\\VLHOST32", FALSE},
        {"C:\\dir.d\\", "C:\\dir.d\\", FALSE},
        {"C:\\APP\\.profile", "C:\\APP\\.profile", FALSE},
        {"..", "..", FALSE},
        {"C:", "C:", FALSE},
        {"", "", FALSE},
    };
    for (const Case& c : cases) {
        PathBuffer path(c.path);
        EXPECT_EQ(NameStripExtension(path.chars), c.ok) << c.path;
        EXPECT_STREQ(path.chars, c.stripped) << c.path;
    }
}

TEST(NameArguments, NullAndUnterminatedPathsAreRefused)
{
    // The NUL is at index 279, outside the first MAX_PATH bytes, so the functions must take the
    // path as too long. It is there at all so that the test can compare the whole string
    // afterwards.
    char unterminated[MAX_PATH + 20];
    std::memset(unterminated, 'a', sizeof unterminated);
    unterminated[sizeof unterminated - 1] = '\0';
    char dir[MAX_PATH] = "x";

    SetLastError(0);
    EXPECT_FALSE(NameStripFile(unterminated));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_FALSE(NameReturnPath(unterminated, dir));
    EXPECT_STREQ(dir, "");
    EXPECT_FALSE(NameIsRoot(unterminated));
    EXPECT_FALSE(NameStripExtension(unterminated));
    EXPECT_EQ(std::string(unterminated), std::string(sizeof unterminated - 1, 'a'));

    SetLastError(0);
    EXPECT_FALSE(NameAppendFile(nullptr, "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    PathBuffer path("C:\\APP");
    EXPECT_FALSE(NameAppendFile(path.chars, nullptr));
    EXPECT_STREQ(path.chars, "C:\\APP");
    EXPECT_FALSE(NameReturnPath("C:\\a\\b", nullptr));
    EXPECT_FALSE(NameIsRoot(nullptr));
    EXPECT_FALSE(NameStripFile(nullptr));
}

TEST(LastByte, FindsTheLastOccurrence)
{
    const char* path = "C:\\APP\\SUB\\X.DLL";
    // Index 10 is the third backslash, after those at 2 and 6.
    EXPECT_EQ(XLBstrrchr(path, '\\'), path + 10);
    EXPECT_EQ(XLBstrrchr(path, '/'), nullptr);
    EXPECT_EQ(XLBstrrchr(nullptr, '\\'), nullptr);
}

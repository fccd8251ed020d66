/*
 * Tests directory searches: which names a pattern matches, in what order, what an entry holds and
 * how failures are told apart. Names runs a whole search, from FindFirstFileA through
 * FindNextFileA to FindClose, and the tests compare its list. When the first call fails it returns
 * at once and leaves the last error for the caller to check.
 */
#include "PrivateDrive.h"
#include "kernel/kernel.h"

#include <vector>

#include <gtest/gtest.h>

using FindFiles = vl::test::PrivateDrive;

namespace {

// Every name a search finds, in its order; empty with the error left set when it finds none.
std::vector<std::string> Names(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already filled data with the first match, so the loop stores before it
    // asks for the next; testing first would lose that entry.
    do
        names.push_back(data.cFileName);
    while (FindNextFileA(h, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
}

using List = std::vector<std::string>;

} // namespace

TEST_F(FindFiles, PatternsMatchAsThePlatformDoes)
{
    for (const char* name : {"a.txt", "B.TXT", "readme", "data.tar.gz", "ab.c"})
        MakeFile(std::string("dir/") + name);
    MakeDir("dir/sub");
    struct Case { const char* pattern; List names; };
    // The order ignores case, so ab.c comes before B.TXT. A pattern ending in a dot finds names
    // without an extension, and *.* and readme.* need no dot in the name.
    const Case cases[] = {
        {"*", {".", "..", "a.txt", "ab.c", "B.TXT", "data.tar.gz", "readme", "sub"}},
        {"*.*", {".", "..", "a.txt", "ab.c", "B.TXT", "data.tar.gz", "readme", "sub"}},
        {"*.txt", {"a.txt", "B.TXT"}},
        {"?.TXT", {"a.txt", "B.TXT"}},
        {"*.", {"readme", "sub"}},
        {"read*.", {"readme"}},
        {"a*", {"a.txt", "ab.c"}},
        {"a.*", {"a.txt"}},
        {"readme.*", {"readme"}},
        {"*.gz", {"data.tar.gz"}},
        {"??.c", {"ab.c"}},
        {"*a*t*", {"a.txt", "data.tar.gz"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(std::string("C:\\DIR\\") + c.pattern), c.names) << c.pattern;
    ASSERT_TRUE(SetCurrentDirectoryA("dir"));
    EXPECT_EQ(Names("*.txt"), (List{"a.txt", "B.TXT"}));
    // C:sub has no backslash after the colon, so it starts from the current directory, dir.
    EXPECT_EQ(Names("C:sub\\*"), (List{".", ".."}));
}

TEST_F(FindFiles, EntriesCarryTheDiskNameAttributesAndSize)
{
    MakeFile("Docs/Letter.DOC", "12345");
    MakeDir("Docs/Old");
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA("c:\\docs\\letter.doc", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Letter.DOC");
    EXPECT_STREQ(data.cAlternateFileName, "");
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    // A pattern without wildcards gives a single entry.
    EXPECT_FALSE(FindNextFileA(h, &data));
    FindClose(h);
    EXPECT_EQ(Names("C:\\Docs\\o*"), List{"Old"});
    EXPECT_EQ(Names("C:\\*"), List{"Docs"});  // a drive's root has no "." or ".."
}

TEST_F(FindFiles, FailuresTellAMissingNameFromAMissingDirectory)
{
    MakeFile("dir/a.txt");
    struct Case { const char* pattern; DWORD error; };
    const Case cases[] = {
        {"C:\\dir\\*.doc", ERROR_FILE_NOT_FOUND},
        {"C:\\dir\\b.txt", ERROR_FILE_NOT_FOUND},
        {"C:\\dir\\", ERROR_FILE_NOT_FOUND},
        {"C:\\nodir\\*", ERROR_PATH_NOT_FOUND},
        {"C:\\dir\\a.txt\\*", ERROR_PATH_NOT_FOUND},
        {"Q:\\*", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_TRUE(Names(c.pattern).empty()) << c.pattern;
        EXPECT_EQ(GetLastError(), c.error) << c.pattern;
    }
    HANDLE file = CreateFileA("C:\\dir\\a.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // A file handle is valid but is not a search, so both search calls must refuse it; it still
    // has to be closed with CloseHandle.
    EXPECT_FALSE(FindClose(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    WIN32_FIND_DATAA data;
    EXPECT_FALSE(FindNextFileA(file, &data));
    CloseHandle(file);
}

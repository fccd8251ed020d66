/*
 * Checks the directory and path-name calls of the kernel layer by their return values, last-error
 * codes and effect on the disk. Files are set up and inspected through host paths, while the calls
 * under test get Windows paths, so each side checks the other. Relative names depend on the
 * current directory, which several tests set first. Returned lengths leave out the terminator on
 * success and include it when the buffer is too small.
 */
#include "PrivateDrive.h"
#include "kernel/kernel.h"

#include <cstring>

#include <gtest/gtest.h>

using Directories = vl::test::PrivateDrive;

TEST_F(Directories, CreateAndRemoveGiveThePlatformErrors)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\Work", nullptr));
    struct Case { BOOL (*call)(LPCSTR); const char* path; DWORD error; };
    // Drops the second argument so that creating and removing fit the same function pointer type.
    // The unary plus in the table turns the lambda into that pointer.
    const auto create = [](LPCSTR p) { return CreateDirectoryA(p, nullptr); };
    MakeFile("Work/file.txt");
    MakeFile("plain.txt");
    const Case cases[] = {
        {+create, "WORK", ERROR_ALREADY_EXISTS},
        {+create, "missing\\child", ERROR_PATH_NOT_FOUND},
        {RemoveDirectoryA, "work", ERROR_DIR_NOT_EMPTY},
        {RemoveDirectoryA, "plain.txt", ERROR_DIRECTORY},
        {RemoveDirectoryA, "gone", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Cleared in each round, so that an error code left by the previous case cannot pass for
        // this one's.
        SetLastError(0);
        EXPECT_FALSE(c.call(c.path)) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    std::filesystem::remove(Host("Work/file.txt"));
    EXPECT_TRUE(RemoveDirectoryA("WORK\\"));
    EXPECT_FALSE(std::filesystem::exists(Host("Work")));
}

TEST_F(Directories, CurrentDirectoryIsWhereRelativeNamesLand)
{
    MakeDir("Projects/One");
    ASSERT_TRUE(SetCurrentDirectoryA("c:\\PROJECTS\\one"));
    char buf[MAX_PATH];
    // The answer has the spelling on the disk, not the one passed in. "C:\Projects\One" has 15
    // characters, so the call with a buffer of 5 asks for 16.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buf, buf), 15u);
    EXPECT_STREQ(buf, "C:\\Projects\\One");
    EXPECT_EQ(GetCurrentDirectoryA(5, buf), 16u);  // too small: the size needed, with the NUL
    HANDLE h = CreateFileA("here.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    CloseHandle(h);
    EXPECT_TRUE(std::filesystem::exists(Host("Projects/One/here.txt")));
    EXPECT_FALSE(SetCurrentDirectoryA("nowhere"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The file is found, which shows that the failed change before it left the current directory
    // as it was. The error is therefore that the name is no directory.
    EXPECT_FALSE(SetCurrentDirectoryA("here.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(Directories, FullPathNamesAreResolvedWithoutTouchingTheDisk)
{
    MakeDir("cur");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\cur"));
    struct Case { const char* in; const char* full; const char* filePart; };
    const Case cases[] = {
        {"a\\..\\b.txt", "C:\\cur\\b.txt", "b.txt"},
        {"..\\x/y.dat", "C:\\x\\y.dat", "y.dat"},
        {"C:\\dir\\", "C:\\dir\\", nullptr},
        {"q:\\one\\.\\..\\two", "Q:\\two", "two"},  // a drive that maps nowhere is still a name
        {"\\top", "C:\\top", "top"},
        {"C:", "C:\\cur", "cur"},
    };
    for (const Case& c : cases) {
        char buf[MAX_PATH];
        // Starts as a non-null pointer, so the null expected for a path ending in a backslash must
        // have been stored by the call.
        LPSTR filePart = buf;
        EXPECT_EQ(GetFullPathNameA(c.in, sizeof buf, buf, &filePart), std::strlen(c.full)) << c.in;
        EXPECT_STREQ(buf, c.full) << c.in;
        if (c.filePart) {
            EXPECT_STREQ(filePart, c.filePart) << c.in;
        } else {
            EXPECT_EQ(filePart, nullptr) << c.in;
        }
    }
    char small[4];
    // "C:\cur\b.txt" has 12 characters, so 13 are needed with the terminator. The pointer for the
    // file part may be null.
    EXPECT_EQ(GetFullPathNameA("b.txt", sizeof small, small, nullptr), 13u);
}

TEST_F(Directories, LongAndShortNamesAreThePathUnchanged)
{
    MakeFile("A Long Folder Name/Some File.text");
    char buf[MAX_PATH];
    // The case differs from the folder on the disk, and both calls return it as given. The file
    // must exist all the same, as the failing call below shows.
    const char* path = "C:\\a long folder name\\Some File.text";
    EXPECT_EQ(GetShortPathNameA(path, buf, sizeof buf), std::strlen(path));
    EXPECT_STREQ(buf, path);
    EXPECT_EQ(GetLongPathNameA(path, buf, sizeof buf), std::strlen(path));
    EXPECT_STREQ(buf, path);
    EXPECT_EQ(GetLongPathNameA(path, buf, 5), std::strlen(path) + 1);
    EXPECT_EQ(GetShortPathNameA("C:\\nothing.txt", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Directories, WindowsAndTempDirectoriesAreWindowsPaths)
{
    MakeDir("tmp");
    ::setenv("VL_WINDIR", Host("win").c_str(), 1);
    ::setenv("TMPDIR", Host("tmp").c_str(), 1);
    char buf[MAX_PATH];
    EXPECT_EQ(GetWindowsDirectoryA(buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "C:\\win");
    EXPECT_TRUE(std::filesystem::exists(Host("win/WIN.INI")));
    EXPECT_TRUE(std::filesystem::exists(Host("win/SYSTEM.INI")));
    // The trailing backslash is part of the result and of the count of 7.
    EXPECT_EQ(GetTempPathA(sizeof buf, buf), 7u);
    EXPECT_STREQ(buf, "C:\\tmp\\");
}

TEST_F(Directories, TempFileNamesAreMadeOrClaimed)
{
    MakeDir("tmp");
    char first[MAX_PATH];
    char second[MAX_PATH];
    // With number 0 the call picks a number and creates the file, so the second call has to find
    // another. Only the first three letters of the prefix are used: "vlxyz" gives "vlx".
    const UINT a = GetTempFileNameA("C:\\tmp", "vlxyz", 0, first);
    const UINT b = GetTempFileNameA("C:\\tmp", "vlxyz", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(std::string(first).substr(0, 10), "C:\\tmp\\vlx");
    EXPECT_TRUE(std::string(first).ends_with(".TMP"));
    EXPECT_EQ(GetFileAttributesA(first), FILE_ATTRIBUTE_NORMAL);  // claimed on the disk
    // A number other than 0 is used as given, written in hexadecimal, and no file is created. The
    // directory may end in a backslash without a second one being added.
    EXPECT_EQ(GetTempFileNameA("C:\\tmp\\", "ab", 0x1A, first), 0x1Au);
    EXPECT_STREQ(first, "C:\\tmp\\ab1A.TMP");
    EXPECT_EQ(GetFileAttributesA(first), INVALID_FILE_ATTRIBUTES);  // only the name
    EXPECT_EQ(GetTempFileNameA("C:\\none", "ab", 0, first), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

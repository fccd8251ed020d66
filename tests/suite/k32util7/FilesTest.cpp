/*
 * Checks the file functions of k32util7 against a private drive C:. The fixture's MakeFile,
 * MakeDir and Read take paths relative to the drive's root, while the functions under test get the
 * Windows path, often in another case or with forward slashes. Where an error code matters, the
 * last error is set to 0 first, so that the code found afterwards comes from the call under test.
 */
#include "k32util7.h"

#include "kernel/files/PrivateDrive.h"
#include "kernel/kernel.h"

#include <string>

#include <gtest/gtest.h>

using Files = vl::test::PrivateDrive;

TEST_F(Files, CreateMakesANewExclusiveFileAndNeverReplacesOne)
{
    // Success is any handle from 0 up, since HFILE_ERROR is -1.
    const HFILE created = FileCreate("C:\\new.bin", 0);
    ASSERT_GE(created, 0);
    EXPECT_EQ(FileOpen("C:\\new.bin", OF_READ), HFILE_ERROR);  // not shared while open
    EXPECT_EQ(_lwrite(created, "abc", 3), 3u);
    EXPECT_EQ(_lclose(created), 0);
    EXPECT_EQ(Read("new.bin"), "abc");

    SetLastError(0);
    // The name differs only in case and must still count as taken. The content is read again
    // below, because a create that truncated first and failed later would have lost "abc".
    EXPECT_EQ(FileCreate("C:\\NEW.BIN", 0), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(Read("new.bin"), "abc");

    EXPECT_EQ(FileCreate("C:\\missing\\new.bin", 0), HFILE_ERROR);
    EXPECT_EQ(FileCreate("C:\\bad.bin", 0x10), HFILE_ERROR);  // not a file attribute
    EXPECT_FALSE(FileExists("C:\\bad.bin"));
}

TEST_F(Files, CreateGivesTheAttributes)
{
    const HFILE created = FileCreate("C:\\locked.bin", FILE_ATTRIBUTE_READONLY);
    ASSERT_GE(created, 0);
    EXPECT_EQ(_lwrite(created, "x", 1), 1u);  // the new file's own handle still writes
    _lclose(created);
    EXPECT_EQ(GetFileAttributesA("C:\\locked.bin"), FILE_ATTRIBUTE_READONLY);
    // The attribute binds every open after the creating one, so asking for write access now fails.
    EXPECT_EQ(FileOpen("C:\\locked.bin", OF_READWRITE), HFILE_ERROR);
}

TEST_F(Files, OpenReadsAndWritesExistingFiles)
{
    MakeFile("dir/data.bin", "hello");
    const HFILE reader = FileOpen("C:\\DIR\\DATA.BIN", OF_READ);
    ASSERT_GE(reader, 0);
    char text[8] = {};
    // Five of the eight bytes are filled; the zeros that `text` started with end the string for
    // the comparison.
    EXPECT_EQ(_lread(reader, text, sizeof text), 5u);
    EXPECT_STREQ(text, "hello");
    // _lwrite returns an unsigned count, so its failure value is HFILE_ERROR cast to UINT, not a
    // negative number.
    EXPECT_EQ(_lwrite(reader, "x", 1), static_cast<UINT>(HFILE_ERROR));
    _lclose(reader);

    const HFILE writer = FileOpen("C:/dir/data.bin", OF_READWRITE);
    ASSERT_GE(writer, 0);
    // OF_READWRITE neither truncates nor appends: the write lands at offset 0 and replaces the
    // "h", which turns "hello" into "Jello".
    EXPECT_EQ(_lwrite(writer, "J", 1), 1u);
    _lclose(writer);
    EXPECT_EQ(Read("dir/data.bin"), "Jello");

    SetLastError(0);
    EXPECT_EQ(FileOpen("C:\\dir\\none.bin", OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FileOpen(nullptr, OF_READ), HFILE_ERROR);
}

TEST_F(Files, ExistsOnlyForFilesAndDeleteRemovesThem)
{
    MakeFile("dir/a.txt");
    MakeDir("dir/sub");
    struct Case { const char* path; BOOL exists; };
    const Case cases[] = {
        {"C:\\dir\\a.txt", TRUE}, {"C:\\DIR\\A.TXT", TRUE}, {"C:\\dir\\sub", FALSE},
        {"C:\\dir\\b.txt", FALSE}, {"C:\\nodir\\a.txt", FALSE}, {"", FALSE}, {nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << (c.path ? c.path : "NULL");

    EXPECT_TRUE(FileDelete("C:\\dir\\a.txt"));
    EXPECT_FALSE(FileExists("C:\\dir\\a.txt"));
    SetLastError(0);
    EXPECT_FALSE(FileDelete("C:\\dir\\a.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A directory is refused by FileDelete just as FileExists does not count it.
    EXPECT_FALSE(FileDelete("C:\\dir\\sub"));
}

TEST_F(Files, FindFirstAttrShowsDirectoriesOnlyWhenAsked)
{
    MakeDir("dir/a-sub");
    MakeFile("dir/b.txt");
    struct Case { const char* path; DWORD attributes; const char* first; };
    // The mask decides whether directories may match: 0x37 contains FILE_ATTRIBUTE_DIRECTORY
    // (0x10), the other masks do not. With 0x37 the pattern * therefore gives "." first, while
    // with 0x00 the search passes over "." and a-sub and stops at b.txt. A plain file is found
    // whatever the mask, as the row with 0x00 shows.
    const Case cases[] = {
        {"C:\\dir\\*", 0x37, "."},
        {"C:\\dir\\*", 0x00, "b.txt"},
        {"C:\\dir\\*", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, "b.txt"},
        {"C:\\dir\\a-*", 0x37, "a-sub"},
        {"C:\\DIR\\B.TXT", 0x37, "b.txt"},  // the name as it is on the disk
        {"C:\\dir\\a-sub", 0x00, nullptr},
        {"C:\\dir\\a-*", FILE_ATTRIBUTE_HIDDEN, nullptr},
        {"C:\\dir\\c.txt", 0x37, nullptr},
    };
    for (const Case& c : cases) {
        WIN32_FIND_DATAA data;
        // Emptied so that a failed search can be seen to have left no name behind, not even that
        // of a directory it passed over.
        data.cFileName[0] = '\0';
        SetLastError(0);
        HANDLE search = FileFindFirstAttr(c.path, c.attributes, &data);
        if (!c.first) {
            EXPECT_EQ(search, INVALID_HANDLE_VALUE) << c.path << " " << c.attributes;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << c.path;
            EXPECT_STREQ(data.cFileName, "") << c.path;
            continue;
        }
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << c.path << " " << c.attributes;
        EXPECT_STREQ(data.cFileName, c.first) << c.path << " " << c.attributes;
        EXPECT_TRUE(FileFindClose(search));
    }
}

TEST_F(Files, FindCloseRefusesWhatIsNoOpenSearch)
{
    MakeFile("a.txt");
    WIN32_FIND_DATAA data;
    HANDLE search = FileFindFirstAttr("C:\\a.txt", 0, &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FileFindClose(search));

    HANDLE file = CreateFileA("C:\\a.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The four are a search already closed, the two usual no-handle values, and a live handle of
    // another kind.
    for (HANDLE bad : {search, INVALID_HANDLE_VALUE, HANDLE(nullptr), file}) {
        SetLastError(0);
        EXPECT_FALSE(FileFindClose(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    // Closing succeeds only if FileFindClose refused the file handle without closing it.
    EXPECT_TRUE(CloseHandle(file));
}

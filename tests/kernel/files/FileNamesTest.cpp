/*
 * Tests deleting, moving, copying and attributes by name on the private drive, above all how these
 * calls behave when a handle is open, the target exists or the file is read-only. Many names
 * differ in case from those on disk, so the calls must find the existing entry, and some host-side
 * checks rely on a file system that tells case apart. ExpectError reads the last error, so it has
 * to follow the failing call directly.
 */
#include "PrivateDrive.h"
#include "kernel/kernel.h"

#include <gtest/gtest.h>

using FileNames = vl::test::PrivateDrive;

namespace {

HANDLE OpenShared(const char* name, DWORD share)
{
    return CreateFileA(name, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

void ExpectError(DWORD expected, const char* what)
{
    EXPECT_EQ(GetLastError(), expected) << what;
}

} // namespace

TEST_F(FileNames, DeleteRespectsOpenHandlesAndTheReadOnlyAttribute)
{
    MakeFile("a.txt");
    HANDLE h = OpenShared("a.txt", FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_FALSE(DeleteFileA("A.TXT"));
    ExpectError(ERROR_SHARING_VIOLATION, "open without delete sharing");
    CloseHandle(h);
    // FILE_SHARE_DELETE is what lets the delete through while the handle is open. Whether the name
    // is gone is checked only after the close, so the test does not require it to vanish earlier.
    h = OpenShared("a.txt", FILE_SHARE_READ | FILE_SHARE_DELETE);
    EXPECT_TRUE(DeleteFileA("A.TXT"));
    CloseHandle(h);
    EXPECT_FALSE(std::filesystem::exists(Host("a.txt")));

    MakeFile("ro.txt");
    ASSERT_TRUE(SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(DeleteFileA("ro.txt"));
    ExpectError(ERROR_ACCESS_DENIED, "read-only");
    MakeDir("dir");
    EXPECT_FALSE(DeleteFileA("dir"));
    ExpectError(ERROR_ACCESS_DENIED, "directory");
    EXPECT_FALSE(DeleteFileA("missing.txt"));
    ExpectError(ERROR_FILE_NOT_FOUND, "missing file");
    EXPECT_FALSE(DeleteFileA("nodir\\x.txt"));
    ExpectError(ERROR_PATH_NOT_FOUND, "missing directory");
}

TEST_F(FileNames, MoveRenamesAcrossCaseAndRefusesExistingTargets)
{
    MakeFile("old.txt", "1");
    MakeFile("other.txt", "2");
    MakeDir("Sub");
    // Renaming to the same name in another case gives the file that case.
    ASSERT_TRUE(MoveFileA("old.txt", "OLD.txt"));
    EXPECT_EQ(Read("OLD.txt"), "1");
    EXPECT_FALSE(std::filesystem::exists(Host("old.txt")));
    EXPECT_FALSE(MoveFileA("OLD.txt", "Other.TXT"));
    ExpectError(ERROR_ALREADY_EXISTS, "existing target");
    EXPECT_EQ(Read("other.txt"), "2");
    // The name on disk is OLD.txt by now and the directory is Sub, so both the source and the
    // target's directory have to be looked up ignoring case.
    ASSERT_TRUE(MoveFileA("old.TXT", "sub\\moved.txt"));
    EXPECT_EQ(Read("Sub/moved.txt"), "1");
    ASSERT_TRUE(MoveFileA("SUB", "Renamed"));
    EXPECT_TRUE(std::filesystem::is_directory(Host("Renamed")));
    EXPECT_FALSE(MoveFileA("missing", "x"));
    ExpectError(ERROR_FILE_NOT_FOUND, "missing source");
    // This handle does not share deleting, and a rename needs that just as a delete does.
    HANDLE h = OpenShared("other.txt", FILE_SHARE_READ);
    EXPECT_FALSE(MoveFileA("other.txt", "third.txt"));
    ExpectError(ERROR_SHARING_VIOLATION, "open source");
    CloseHandle(h);
}

TEST_F(FileNames, CopyReplacesOrRefusesAndNeverTruncatesItsSource)
{
    MakeFile("src.txt", "source");
    MakeFile("dst.txt", "old");
    EXPECT_FALSE(CopyFileA("src.txt", "DST.TXT", TRUE));
    ExpectError(ERROR_FILE_EXISTS, "fail if exists");
    EXPECT_EQ(Read("dst.txt"), "old");
    ASSERT_TRUE(CopyFileA("SRC.txt", "DST.TXT", FALSE));
    EXPECT_EQ(Read("dst.txt"), "source");
    // The copy went into the existing dst.txt and kept its name, instead of adding DST.TXT beside
    // it.
    EXPECT_FALSE(std::filesystem::exists(Host("DST.TXT")));
    ASSERT_TRUE(CopyFileA("src.txt", "new.txt", TRUE));
    EXPECT_EQ(Read("new.txt"), "source");

    // Both names mean one file. The refusal has to come before the target is truncated, or the
    // source would be empty by the time it is read.
    EXPECT_FALSE(CopyFileA("src.txt", "Src.txt", FALSE));
    ExpectError(ERROR_SHARING_VIOLATION, "onto itself");
    EXPECT_EQ(Read("src.txt"), "source");

    ASSERT_TRUE(SetFileAttributesA("src.txt", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CopyFileA("src.txt", "ro-copy.txt", FALSE));
    // The copy takes over the read-only attribute, and that is what makes the next copy onto it
    // fail.
    EXPECT_EQ(GetFileAttributesA("ro-copy.txt"), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(CopyFileA("new.txt", "ro-copy.txt", FALSE));
    ExpectError(ERROR_ACCESS_DENIED, "read-only target");
    EXPECT_FALSE(CopyFileA("missing.txt", "x.txt", FALSE));
    ExpectError(ERROR_FILE_NOT_FOUND, "missing source");
}

TEST_F(FileNames, AttributesReportDirectoriesAndReadOnlyFiles)
{
    MakeFile("f.txt");
    MakeDir("d");
    EXPECT_EQ(GetFileAttributesA("F.TXT"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA("D"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("C:\\"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("missing"), INVALID_FILE_ATTRIBUTES);
    ExpectError(ERROR_FILE_NOT_FOUND, "missing");

    ASSERT_TRUE(SetFileAttributesA("f.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    // FILE_ATTRIBUTE_ARCHIVE is accepted above but does not come back; only the read-only flag is
    // reported.
    EXPECT_EQ(GetFileAttributesA("f.txt"), FILE_ATTRIBUTE_READONLY);
    // Read-only binds writers even when the host would let us write.
    EXPECT_EQ(CreateFileA("f.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    ExpectError(ERROR_ACCESS_DENIED, "write to read-only");
    HANDLE reader = CreateFileA("f.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    ASSERT_TRUE(SetFileAttributesA("f.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA("f.txt"), FILE_ATTRIBUTE_NORMAL);
}

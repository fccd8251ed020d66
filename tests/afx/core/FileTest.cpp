/*
 * Runs CFile against real files in a temporary directory: contents and length, creation flags,
 * sharing between two handles, error causes, renaming and removal. Path turns a name in that
 * directory into the Windows path CFile expects. CauseOf tries to open a file and reports the
 * outcome as a number, which also serves to test whether a file exists. Failures reach the tests
 * in two ways: Open fills in an exception object, while the constructor and Remove throw one.
 */
#include "afx/afx.h"
#include "kernel/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class FileTest : public testing::Test {
protected:
    // The directory belongs to the fixture, and each test gets a fresh fixture, so files from one
    // test are not seen by another.
    std::string Path(const char* name) const { return vl::kernel::ToWindowsPath(m_dir / name); }
    vl::test::TempDir m_dir;
};

// Gives -1 when the open succeeds, otherwise the cause. The file is local, so a successful open is
// closed again on return.
int CauseOf(LPCSTR name, UINT flags)
{
    CFile file;
    CFileException e;
    return file.Open(name, flags, &e) ? -1 : e.m_cause;
}

} // namespace

TEST_F(FileTest, CreateWriteSeekReadAndLength)
{
    const std::string name = Path("data.bin");
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    // Offset 6 is the "w", which leaves 5 of the 11 bytes. The read asks for 16 and gets those 5,
    // and the zeroed buffer supplies the terminator.
    EXPECT_EQ(file.Seek(6, CFile::begin), 6);
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "world");
    // Cuts the file down to "hello", so its end is now at 5.
    file.SetLength(5);
    EXPECT_EQ(file.SeekToEnd(), 5u);
    EXPECT_EQ(file.GetFileName(), "data.bin");
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    const std::string name = Path("keep.txt");
    {
        // The block closes the file before it is opened again; the next one does the same.
        CFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("abc", 3);
    }
    {
        CFile file(name.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
        EXPECT_EQ(file.GetLength(), 3u);
    }
    // Without modeNoTruncate the existing file is emptied, even though it is opened only for
    // reading.
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeRead);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(FileTest, ShareModesBetweenHandles)
{
    const std::string name = Path("shared.txt");
    // Creates the file and closes it at once, so that only the handles under test are open later.
    CFile(name.c_str(), CFile::modeCreate | CFile::modeWrite).Close();
    struct Case {
        UINT first;
        UINT second;
        int cause;  // -1: the second open succeeds
    };
    // Sharing is checked in both directions: in the last case the first handle denies nothing, but
    // the second one denies writing while the first has write access. shareCompat behaves like
    // shareExclusive here.
    const Case kCases[] = {
        {CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, CFileException::sharingViolation},
        {CFile::modeRead | CFile::shareCompat, CFile::modeRead | CFile::shareDenyNone, CFileException::sharingViolation},
        {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyNone, -1},
        {CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, CFileException::sharingViolation},
        {CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone, -1},
        {CFile::modeWrite | CFile::shareDenyNone, CFile::modeRead | CFile::shareDenyWrite, CFileException::sharingViolation},
    };
    for (const Case& c : kCases) {
        // Stays open until the end of the iteration, so the second open meets it and the next case
        // starts without it.
        CFile first(name.c_str(), c.first);
        EXPECT_EQ(CauseOf(name.c_str(), c.second), c.cause) << c.first << " then " << c.second;
    }
}

TEST_F(FileTest, FailuresReportTheirCause)
{
    const std::string missing = Path("missing.txt");
    EXPECT_EQ(CauseOf(missing.c_str(), CFile::modeRead), CFileException::fileNotFound);
    // A missing directory is a bad path, unlike a missing file in an existing directory.
    EXPECT_EQ(CauseOf(Path("no/such/dir.txt").c_str(), CFile::modeRead), CFileException::badPath);
    EXPECT_EQ(CauseOf("", CFile::modeRead), CFileException::badPath);

    int thrown = CFileException::none;
    TRY {
        CFile file(missing.c_str(), CFile::modeRead);
    }
    CATCH(CFileException, e) {
        thrown = e->m_cause;
        e->Delete();
    }
    END_CATCH
    EXPECT_EQ(thrown, CFileException::fileNotFound);

    // Reset, or the value left by the first part would satisfy the second check even if Remove
    // threw nothing.
    thrown = CFileException::none;
    TRY {
        CFile::Remove(missing.c_str());
    }
    CATCH(CFileException, e) {
        thrown = e->m_cause;
        e->Delete();
    }
    END_CATCH
    EXPECT_EQ(thrown, CFileException::fileNotFound);
}

TEST_F(FileTest, RenameAndRemove)
{
    const std::string from = Path("a.txt");
    const std::string to = Path("b.txt");
    // Closed at once, so no open handle stands in the way of the rename.
    CFile(from.c_str(), CFile::modeCreate | CFile::modeWrite).Close();
    CFile::Rename(from.c_str(), to.c_str());
    // The old name must be gone; that the new one exists is shown by Remove, which throws for a
    // missing file.
    EXPECT_EQ(CauseOf(from.c_str(), CFile::modeRead), CFileException::fileNotFound);
    CFile::Remove(to.c_str());
    EXPECT_EQ(CauseOf(to.c_str(), CFile::modeRead), CFileException::fileNotFound);
}

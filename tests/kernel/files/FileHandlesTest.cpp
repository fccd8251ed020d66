/*
 * Tests file handles on a private C: drive: dispositions, reading, writing and seeking, share
 * modes, byte-range locks and the older _lopen family. The tests act through Win32 calls and then
 * look at the result from the host side with Read and Host, which do not pass through those calls.
 * The fixture makes its directory the current one, so names without a drive work too. GetLastError
 * has to be read before another call can change it.
 */
#include "PrivateDrive.h"
#include "kernel/KernelObject.h"
#include "kernel/kernel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Files = vl::test::PrivateDrive;

namespace {

constexpr DWORD kRead = GENERIC_READ;
constexpr DWORD kWrite = GENERIC_WRITE;
constexpr DWORD kShareRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE Open(const char* name, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING)
{
    return CreateFileA(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs `child` in a forked process and returns its exit code.
template <typename Child>
int InChild(Child child)
{
    const pid_t pid = ::fork();
    // The child leaves through _exit, so it runs no exit handlers or fixture teardown and does not
    // flush output buffers copied from the parent.
    if (pid == 0)
        ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit status can equal, since those range from 0
    // to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(Files, CreationDispositionsDecideWhatHappensToTheFile)
{
    // `error` is the last error expected after the open, for successes as well. A null `content`
    // means the file must not exist afterwards, while an empty one means it must exist with no
    // bytes.
    struct Case { DWORD disposition; bool exists; bool opens; DWORD error; const char* content; };
    const Case cases[] = {
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_NEW, false, true, 0, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {CREATE_ALWAYS, false, true, 0, ""},
        {OPEN_EXISTING, true, true, 0, "old"},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {OPEN_ALWAYS, false, true, 0, ""},
        {TRUNCATE_EXISTING, true, true, 0, ""},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Host("f.dat"));
        if (c.exists)
            MakeFile("f.dat", "old");
        // No row expects this value, so the open must set the error even on success: OPEN_EXISTING
        // on an existing file has to turn 12345 into 0.
        SetLastError(12345);
        HANDLE h = Open("C:\\f.dat", kRead | kWrite, 0, c.disposition);
        const std::string label = std::to_string(c.disposition) + (c.exists ? " existing" : " new");
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << label;
        EXPECT_EQ(GetLastError(), c.error) << label;
        CloseHandle(h);
        EXPECT_EQ(std::filesystem::exists(Host("f.dat")), c.content != nullptr) << label;
        if (c.content) {
            EXPECT_EQ(Read("f.dat"), c.content) << label;
        }
    }
    SetLastError(0);
    EXPECT_EQ(Open("C:\\nodir\\f.dat", kWrite, 0, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, CreatingANameThatExistsInAnotherCaseOpensThatFile)
{
    MakeFile("Report.TXT", "content");
    HANDLE h = Open("c:\\REPORT.txt", kWrite, 0, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    WriteFile(h, "new", 3, nullptr, nullptr);
    CloseHandle(h);
    EXPECT_EQ(Read("Report.TXT"), "new");
    // One entry in the root shows that REPORT.txt reused Report.TXT and made no second file beside
    // it, which a case-sensitive host would allow.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_root), {}), 1);
    EXPECT_EQ(Open("report.TXT", kWrite, 0, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
}

TEST_F(Files, ReadWriteSeekTruncateAndSize)
{
    HANDLE h = Open("data.bin", kRead | kWrite, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &done, nullptr));
    EXPECT_EQ(done, 11u);
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
    char buf[16] = {};
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &done, nullptr));
    EXPECT_EQ(std::string(buf, done), "world");
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &done, nullptr));  // at the end: success, nothing read
    EXPECT_EQ(done, 0u);
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(h, 5, &high, FILE_BEGIN), 5u);
    // The low half of a valid 64-bit position can equal INVALID_SET_FILE_POINTER, so callers tell
    // success by the error, which has to be cleared.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    ASSERT_TRUE(SetEndOfFile(h));
    DWORD sizeHigh = 1;
    EXPECT_EQ(GetFileSize(h, &sizeHigh), 5u);
    EXPECT_EQ(sizeHigh, 0u);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    OVERLAPPED at{};
    // The read takes its start from the OVERLAPPED offset: 3 bytes from 1 are "ell", whereas the
    // position set earlier, 5, is now the end of the file and would give none.
    at.Offset = 1;
    ASSERT_TRUE(ReadFile(h, buf, 3, &done, &at));
    EXPECT_EQ(std::string(buf, done), "ell");
    EXPECT_TRUE(FlushFileBuffers(h));
    CloseHandle(h);
    EXPECT_EQ(Read("data.bin"), "hello");

    HANDLE reader = Open("data.bin", kRead, FILE_SHARE_READ);
    EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(reader);
    EXPECT_FALSE(ReadFile(reader, buf, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Files, SharingModesOfOpenHandlesDecideLaterOpens)
{
    // Sharing is checked both ways: the second open's access against the first's share mode, and
    // the first's access against the second's share mode.
    struct Case { DWORD firstAccess, firstShare, secondAccess, secondShare; bool opens; };
    const Case cases[] = {
        {kRead, FILE_SHARE_READ, kRead, FILE_SHARE_READ, true},
        {kRead, FILE_SHARE_READ, kWrite, kShareRW, false},        // the first does not share writing
        {kRead | kWrite, FILE_SHARE_READ, kRead, FILE_SHARE_READ, false},  // the second does not admit the first's writing
        {kWrite, kShareRW, kRead, kShareRW, true},
        {kRead, 0, kRead, kShareRW, false},
        {0, 0, kRead, kShareRW, false},
        {0, kShareRW, kRead | kWrite, 0, true},                    // an open without access conflicts with no share mode
        {kRead, kShareRW | FILE_SHARE_DELETE, DELETE, kShareRW | FILE_SHARE_DELETE, true},
        {kRead, kShareRW, DELETE, kShareRW | FILE_SHARE_DELETE, false},
    };
    MakeFile("shared.txt", "keep");
    for (const Case& c : cases) {
        HANDLE first = Open("shared.txt", c.firstAccess, c.firstShare);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        SetLastError(0);
        // The other spelling shows that share modes belong to the file and not to the name used to
        // open it.
        HANDLE second = Open("SHARED.TXT", c.secondAccess, c.secondShare);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.opens) << &c - cases;
        if (!c.opens) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << &c - cases;
        }
        CloseHandle(second);
        CloseHandle(first);
    }
    // A refused CREATE_ALWAYS leaves the content alone; closing the holder lets it through.
    HANDLE holder = Open("shared.txt", kRead, FILE_SHARE_READ);
    // The sharing check has to come before the truncation, or the refused open would already have
    // emptied the file.
    EXPECT_EQ(Open("shared.txt", kWrite, kShareRW, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Read("shared.txt"), "keep");
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(vl::kernel::kCurrentProcessPseudoHandle, holder, vl::kernel::kCurrentProcessPseudoHandle, &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    CloseHandle(holder);
    EXPECT_EQ(Open("shared.txt", kWrite, kShareRW), INVALID_HANDLE_VALUE);  // the duplicate still holds it
    CloseHandle(copy);
    HANDLE writer = Open("shared.txt", kWrite, kShareRW, CREATE_ALWAYS);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
}

TEST_F(Files, ByteRangeLocksHoldBetweenHandlesAndProcesses)
{
    MakeFile("locked.dat", std::string(100, 'x'));
    HANDLE a = Open("locked.dat", kRead | kWrite, kShareRW);
    HANDLE b = Open("locked.dat", kRead | kWrite, kShareRW);
    OVERLAPPED at{};
    at.Offset = 10;
    ASSERT_TRUE(LockFileEx(a, LOCKFILE_EXCLUSIVE_LOCK, 0, 20, 0, &at));
    // LOCKFILE_FAIL_IMMEDIATELY is needed here: without it the call would wait for a lock that
    // this same thread holds and could then never release.
    EXPECT_FALSE(LockFileEx(b, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
    // Byte 30 is the first one past the locked range of 10 to 29, so the second handle gets its
    // lock on 30 to 39.
    OVERLAPPED outside{};
    outside.Offset = 30;
    EXPECT_TRUE(LockFileEx(b, LOCKFILE_FAIL_IMMEDIATELY, 0, 10, 0, &outside));

    // The child opens the file itself, so the conflict on byte 15 is between processes. The error
    // travels as the exit status, which keeps only the low 8 bits; ERROR_LOCK_VIOLATION is 33 and
    // fits.
    const int childResult = InChild([] {
        HANDLE h = Open("locked.dat", kRead | kWrite, kShareRW);
        OVERLAPPED o{};
        o.Offset = 15;
        return LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o) ? 0 : static_cast<int>(GetLastError());
    });
    EXPECT_EQ(childResult, ERROR_LOCK_VIOLATION);

    ASSERT_TRUE(UnlockFileEx(a, 0, 20, 0, &at));
    EXPECT_TRUE(LockFileEx(b, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 20, 0, &at));
    EXPECT_FALSE(LockFileEx(a, 0, 0, 1, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(a);
    CloseHandle(b);
}

TEST_F(Files, OlderHandleFunctionsShareTheSameRules)
{
    MakeFile("old.txt", "abcdef");
    const HFILE f = _lopen("OLD.TXT", OF_READWRITE | OF_SHARE_EXCLUSIVE);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lopen("old.txt", OF_READ | OF_SHARE_DENY_NONE), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    char buf[4];
    EXPECT_EQ(_lread(f, buf, 3), 3u);
    // The read moved the position to 3, so XY replaces "de" and leaves "abcXYf"; the zero-length
    // write then cuts at 5 and drops the f.
    EXPECT_EQ(_lwrite(f, "XY", 2), 2u);
    EXPECT_EQ(_lwrite(f, "", 0), 0u);  // ends the file here
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
    EXPECT_EQ(Read("old.txt"), "abcXY");
    EXPECT_EQ(_lopen("missing.txt", OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

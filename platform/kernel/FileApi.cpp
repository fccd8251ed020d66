// The handle-based file functions: thin wrappers over FileObject.
#include "FileObject.h"
#include "HostError.h"
#include "Paths.h"
#include "files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace vl::kernel;

namespace {

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 0x10 give 0x100000010.
off_t OffsetOf(const OVERLAPPED& overlapped)
{
    return static_cast<off_t>((static_cast<uint64_t>(overlapped.OffsetHigh) << 32) | overlapped.Offset);
}

// Moves up to `size` bytes with `step` (read or write at the file pointer, or at an
// offset for an overlapped call), going on after short transfers; false on error.
template <typename Step>
bool Transfer(size_t size, DWORD& done, Step step)
{
    // `done` is both the result and the resume point given to `step`: if 4 of 10 bytes move first,
    // the next call starts at 4. A zero size makes no call and succeeds.
    done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0) {
            // An interrupted call moved nothing, so the same position is tried again.
            if (errno == EINTR)
                continue;
            // `done` keeps what was moved before the error, and the callers still report it.
            return FailWithErrno();
        }
        if (n == 0)
            break;  // end of file
        done += static_cast<DWORD>(n);
    }
    return true;
}


// The file behind `h` when the handle may write (or read): ERROR_ACCESS_DENIED otherwise.
std::shared_ptr<FileObject> FileAllowing(HANDLE h, bool write)
{
    std::shared_ptr<FileObject> file = FileFromHandle(h);
    // A null file skips the access test and is returned as it is, so ERROR_ACCESS_DENIED is set
    // only for a file that was found.
    if (file && !(write ? file->CanWrite() : file->CanRead())) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return file;
}

} // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE)
{
    const std::optional<std::string> host = HostPathOfArgument(fileName);
    if (!host)
        return INVALID_HANDLE_VALUE;
    std::shared_ptr<FileObject> file =
        OpenFileObject(*host, desiredAccess, shareMode, creationDisposition, flagsAndAttributes);
    if (!file)
        return INVALID_HANDLE_VALUE;
    const DWORD outcome = GetLastError();  // ERROR_ALREADY_EXISTS survives the insertion
    HANDLE h = HandleTable::Insert(std::move(file));
    SetLastError(outcome);
    return h;
}

BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    // Cleared first so that every early failure below reports zero bytes.
    if (bytesRead)
        *bytesRead = 0;
    std::shared_ptr<FileObject> file = FileAllowing(h, false);
    if (!file)
        return FALSE;
    // A null buffer is accepted only for a zero-length read.
    if (!buffer && bytesToRead) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char* out = static_cast<char*>(buffer);
    DWORD done = 0;
    // With `overlapped`, pread takes an explicit position and leaves the file pointer alone:
    // offset 100 with 8 bytes done continues at 108. Without it, read advances the pointer itself,
    // so only the buffer address moves by `at`. Either way the transfer has finished when the call
    // returns. At end of file the result is TRUE with a short or zero count.
    const bool ok = Transfer(bytesToRead, done, [&](DWORD at) {
        return overlapped ? ::pread(file->Fd(), out + at, bytesToRead - at, OffsetOf(*overlapped) + at)
                          : ::read(file->Fd(), out + at, bytesToRead - at);
    });
    if (bytesRead)
        *bytesRead = done;
    return ok ? TRUE : FALSE;
}

BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped)
{
    if (bytesWritten)
        *bytesWritten = 0;
    std::shared_ptr<FileObject> file = FileAllowing(h, true);
    if (!file)
        return FALSE;
    if (!buffer && bytesToWrite) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const char* in = static_cast<const char*>(buffer);
    DWORD done = 0;
    // Resumes after short writes as ReadFile does after short reads; pwrite leaves the file
    // pointer where it was.
    const bool ok = Transfer(bytesToWrite, done, [&](DWORD at) {
        return overlapped ? ::pwrite(file->Fd(), in + at, bytesToWrite - at, OffsetOf(*overlapped) + at)
                          : ::write(file->Fd(), in + at, bytesToWrite - at);
    });
    // Also set after an error, so the caller learns how much was written before it.
    if (bytesWritten)
        *bytesWritten = done;
    return ok ? TRUE : FALSE;
}

// Works out the absolute target before moving, so a refused move leaves the pointer where it was.
// The high part changes the meaning of the low one: 0xFFFFFFF0 alone is -16, but with a high part
// of 0 it is 4294967280.
DWORD SetFilePointer(HANDLE h, LONG distanceToMove, PLONG distanceToMoveHigh, DWORD moveMethod)
{
    std::shared_ptr<FileObject> file = FileFromHandle(h);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    // Without a high part the distance is a signed 32-bit value; with one, 64 bits.
    const int64_t distance =
        distanceToMoveHigh ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<DWORD>(*distanceToMoveHigh)) << 32) |
                                                  static_cast<DWORD>(distanceToMove))
                           : distanceToMove;
    int64_t base = 0;
    struct stat st {};
    switch (moveMethod) {
    case FILE_BEGIN: break;
    // Moving by 0 only reads the position. A failure gives -1, which the check after the switch
    // catches, so errno must not be disturbed before then.
    case FILE_CURRENT: base = ::lseek(file->Fd(), 0, SEEK_CUR); break;
    case FILE_END:
        if (::fstat(file->Fd(), &st) != 0) {
            FailWithErrno();
            return INVALID_SET_FILE_POINTER;
        }
        base = st.st_size;
        break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
    }
    const int64_t target = base + distance;
    // A negative base means lseek failed; otherwise the move itself leads before the start, as -20
    // from position 10 does.
    if (base < 0 || target < 0) {
        SetLastError(base < 0 ? ErrorFromErrno(errno) : ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // A target past the end is allowed and does not lengthen the file by itself.
    if (::lseek(file->Fd(), target, SEEK_SET) < 0) {
        FailWithErrno();
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceToMoveHigh)
        *distanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    // A position whose low part is all ones is told from failure by the last error.
    SetLastError(NO_ERROR);
    // Only the low 32 bits fit: target 0x100000005 returns 5, with 1 stored through the high
    // pointer if there is one.
    return static_cast<DWORD>(target);
}

BOOL SetEndOfFile(HANDLE h)
{
    std::shared_ptr<FileObject> file = FileAllowing(h, true);
    if (!file)
        return FALSE;
    // The file pointer decides the new length. At 100 in a 40-byte file, ftruncate adds 60 zero
    // bytes; at 10 it cuts the rest. The pointer does not move.
    const off_t position = ::lseek(file->Fd(), 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->Fd(), position) != 0)
        return FailWithErrno();
    return TRUE;
}

// Needs neither read nor write access on the handle, only that it resolves to a file.
DWORD GetFileSize(HANDLE h, LPDWORD fileSizeHigh)
{
    std::shared_ptr<FileObject> file = FileFromHandle(h);
    if (!file)
        return INVALID_FILE_SIZE;
    struct stat st {};
    if (::fstat(file->Fd(), &st) != 0) {
        FailWithErrno();
        return INVALID_FILE_SIZE;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (fileSizeHigh)
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    // A size whose low part is 0xFFFFFFFF looks like INVALID_FILE_SIZE; the cleared error tells
    // the two apart.
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(size);
}

// Requires a handle that may write, and blocks until fsync returns.
BOOL FlushFileBuffers(HANDLE h)
{
    std::shared_ptr<FileObject> file = FileAllowing(h, true);
    if (!file)
        return FALSE;
    if (::fsync(file->Fd()) != 0)
        return FailWithErrno();
    return TRUE;
}

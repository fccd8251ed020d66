// Byte-range locks. Open-file-description locks belong to the handle's own open file, so
// they hold between two handles of one process as between processes.
#include "FileObject.h"
#include "HostError.h"
#include "files.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>

using namespace vl::kernel;

namespace {

BOOL ChangeLock(HANDLE h, short type, bool wait, DWORD reserved, DWORD lengthLow, DWORD lengthHigh,
                const OVERLAPPED* overlapped)
{
    std::shared_ptr<FileObject> file = FileFromHandle(h);
    if (!file)
        return FALSE;
    if (!overlapped || reserved != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const uint64_t offset = (static_cast<uint64_t>(overlapped->OffsetHigh) << 32) | overlapped->Offset;
    const uint64_t length = (static_cast<uint64_t>(lengthHigh) << 32) | lengthLow;
    if (length == 0)
        return TRUE;  // an empty range locks nothing
    if (offset > static_cast<uint64_t>(LLONG_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    // A range past the largest host offset (the usual "whole file" lock) runs to the end.
    lock.l_len = length > static_cast<uint64_t>(LLONG_MAX) - offset ? 0 : static_cast<off_t>(length);
    int result;
    do {
        result = ::fcntl(file->Fd(), wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        SetLastError(errno == EAGAIN || errno == EACCES ? ERROR_LOCK_VIOLATION : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD bytesToLockLow, DWORD bytesToLockHigh,
                LPOVERLAPPED overlapped)
{
    const short type = (flags & LOCKFILE_EXCLUSIVE_LOCK) ? F_WRLCK : F_RDLCK;
    return ChangeLock(file, type, !(flags & LOCKFILE_FAIL_IMMEDIATELY), reserved, bytesToLockLow, bytesToLockHigh,
                      overlapped);
}

BOOL UnlockFileEx(HANDLE file, DWORD reserved, DWORD bytesToUnlockLow, DWORD bytesToUnlockHigh,
                  LPOVERLAPPED overlapped)
{
    return ChangeLock(file, F_UNLCK, false, reserved, bytesToUnlockLow, bytesToUnlockHigh, overlapped);
}

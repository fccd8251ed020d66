// Files by name: delete, move, copy, attributes.
#include "AtomicFile.h"
#include "FileObject.h"
#include "HostError.h"
#include "HostFile.h"
#include "Paths.h"
#include "files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vl::kernel;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The host paths of both names of a two-name call, or false with the error set.
bool HostPair(LPCSTR from, LPCSTR to, std::string& hostFrom, std::string& hostTo)
{
    std::optional<std::string> a = HostPathOfArgument(from);
    std::optional<std::string> b = a ? HostPathOfArgument(to) : std::nullopt;
    if (!b)
        return false;
    hostFrom = std::move(*a);
    hostTo = std::move(*b);
    return true;
}

// Whether a handle of this process keeps the file from being deleted or renamed.
bool OpenWithoutDeleteSharing(const struct stat& st)
{
    return ShareRegistry::WouldConflict(FileIdentity{st.st_dev, st.st_ino}, FILE_SHARE_DELETE, kShareAll);
}

// Copies a regular file's content, permissions and time to `to`. An existing target is
// replaced atomically; with `failIfExists` the target is created only when it is new.
bool CopyHostFile(const std::string& from, const std::string& to, bool failIfExists)
{
    std::shared_ptr<FileObject> source = OpenFileObject(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
    if (!source)
        return false;
    struct stat sourceStat {};
    std::optional<std::string> content;
    if (::fstat(source->Fd(), &sourceStat) != 0 || !(content = ReadWholeFile(source->Fd())))
        return FailWithErrno();

    struct stat target {};
    if (::stat(to.c_str(), &target) == 0) {
        if (failIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return false;
        }
        if (S_ISDIR(target.st_mode) || !(target.st_mode & S_IWUSR)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        if (ShareRegistry::WouldConflict(FileIdentity{target.st_dev, target.st_ino}, FILE_SHARE_WRITE, 0)) {
            SetLastError(ERROR_SHARING_VIOLATION);
            return false;
        }
    }
    // Creating the new name first claims it, so a file made meanwhile is never overwritten.
    if (failIfExists && !OpenFileObject(to, GENERIC_WRITE, 0, CREATE_NEW, 0))
        return false;
    if (const int err = ReplaceFileAtomically(to, *content))
        return FailWithErrno(err);
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    if (::chmod(to.c_str(), sourceStat.st_mode & 07777) != 0)
        return FailWithErrno();
    return true;
}

// The host path and status of a named file (links followed), or false with the error set.
bool StatByName(LPCSTR fileName, std::string& host, struct stat& st)
{
    std::optional<std::string> path = HostPathOfArgument(fileName);
    if (!path)
        return false;
    if (::stat(path->c_str(), &st) != 0)
        return FailWithErrno();
    host = std::move(*path);
    return true;
}

} // namespace

BOOL DeleteFileA(LPCSTR fileName)
{
    const std::optional<std::string> host = HostPathOfArgument(fileName);
    struct stat st {};
    if (!host)
        return FALSE;
    if (::lstat(host->c_str(), &st) != 0)
        return FailWithErrno();
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (OpenWithoutDeleteSharing(st)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (::unlink(host->c_str()) != 0)
        return FailWithErrno();
    return TRUE;
}

BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName)
{
    std::string from;
    std::string to;
    if (!HostPair(existingFileName, newFileName, from, to))
        return FALSE;
    struct stat source {};
    if (::lstat(from.c_str(), &source) != 0)
        return FailWithErrno();
    if (OpenWithoutDeleteSharing(source)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    struct stat target {};
    if (::lstat(to.c_str(), &target) == 0) {
        if (target.st_dev != source.st_dev || target.st_ino != source.st_ino) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // The new name is the same file in another letter case: the rename gives it that case.
        to = to.substr(0, to.rfind('/') + 1) + std::string(LastComponent(newFileName));
        if (to == from)
            return TRUE;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return TRUE;
    if (errno == EEXIST) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (errno == EINVAL && ::rename(from.c_str(), to.c_str()) == 0)
        return TRUE;  // a file system without no-replace renames; the target was checked above
    if (errno != EXDEV)
        return FailWithErrno();
    // Another file system: a file is copied and removed, a directory cannot move.
    if (!S_ISREG(source.st_mode)) {
        SetLastError(ERROR_NOT_SAME_DEVICE);
        return FALSE;
    }
    if (!CopyHostFile(from, to, true))
        return FALSE;
    if (::unlink(from.c_str()) != 0)
        return FailWithErrno();
    return TRUE;
}

BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists)
{
    std::string from;
    std::string to;
    if (!HostPair(existingFileName, newFileName, from, to))
        return FALSE;
    return CopyHostFile(from, to, failIfExists) ? TRUE : FALSE;
}

DWORD GetFileAttributesA(LPCSTR fileName)
{
    std::string host;
    struct stat st {};
    return StatByName(fileName, host, st) ? AttributesOf(st) : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributesA(LPCSTR fileName, DWORD fileAttributes)
{
    std::string host;
    struct stat st {};
    if (!StatByName(fileName, host, st))
        return FALSE;
    // Only the read-only attribute has a host meaning, and only for files.
    if (S_ISDIR(st.st_mode))
        return TRUE;
    const mode_t mode = (fileAttributes & FILE_ATTRIBUTE_READONLY) ? (st.st_mode & ~mode_t(0222)) : (st.st_mode | S_IWUSR);
    if (::chmod(host.c_str(), mode & 07777) != 0)
        return FailWithErrno();
    return TRUE;
}

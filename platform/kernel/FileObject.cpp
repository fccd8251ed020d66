/*
 * Opens host files under the platform's create dispositions and wraps each descriptor in a shared
 * kernel object. The order is fixed: open the descriptor, fstat it for the file's identity, claim
 * a place in the share registry, and truncate last, so an open refused on the way leaves existing
 * content as it was. Until the registry accepts, a failure closes the bare descriptor through
 * Fail; afterwards the FileObject owns descriptor and ticket, and its destructor gives both back.
 */
#include "FileObject.h"

#include "HostError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

// Access 0, or delete access alone, still yields O_RDONLY, because fstat and the sharing check
// need a descriptor.
int OpenFlags(DWORD access)
{
    const bool read = access & FILE_SHARE_READ;
    const bool write = access & FILE_SHARE_WRITE;
    return O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
}

// Opens or creates the file as the disposition asks; `existed` tells which happened.
int OpenForDisposition(const std::string& hostPath, int flags, DWORD disposition, mode_t mode, bool& existed)
{
    for (;;) {
        existed = false;
        if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) {
            existed = true;
            return ::open(hostPath.c_str(), flags);
        }
        // O_EXCL makes the host tell whether this very call created the file. OPEN_ALWAYS on an
        // existing file gets EEXIST here, and only then does the plain open below follow.
        const int fd = ::open(hostPath.c_str(), flags | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST || disposition == CREATE_NEW)
            return fd;
        existed = true;
        const int existing = ::open(hostPath.c_str(), flags);
        if (existing >= 0 || errno != ENOENT)
            return existing;
        // Deleted between the two opens: try again.
    }
}

// `error` is worked out before the call, so close cannot disturb the errno it came from.
std::shared_ptr<FileObject> Fail(int fd, DWORD error)
{
    ::close(fd);
    SetLastError(error);
    return nullptr;
}

} // namespace

FileObject::FileObject(int fd, FileIdentity identity, DWORD access)
    : KernelObject(ObjectKind::File), m_fd(fd), m_identity(identity), m_access(access)
{
}

FileObject::~FileObject()
{
    // Unregistering comes before close: while the descriptor is open, the inode number cannot pass
    // to a new file, which would otherwise meet this stale entry.
    if (m_shareTicket)
        ShareRegistry::Unregister(m_identity, m_shareTicket);
    ::close(m_fd);
}

// CREATE_ALWAYS empties the file even when it is opened for reading only, so a
// read-only descriptor truncates through a writable one on the same open file.
static bool TruncateOpenFile(int fd, bool writable)
{
    if (writable)
        return ::ftruncate(fd, 0) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int w = ::open(self.c_str(), O_WRONLY | O_CLOEXEC);
    if (w < 0)
        return false;
    const bool done = ::ftruncate(w, 0) == 0;
    ::close(w);
    return done;
}

std::shared_ptr<FileObject> OpenFileObject(const std::string& hostPath, DWORD desiredAccess, DWORD shareMode,
                                           DWORD disposition, DWORD attributes)
{
    const DWORD access = AccessAsShareBits(desiredAccess);
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && !(access & FILE_SHARE_WRITE))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool existed = false;
    // The mode, less the umask, governs later opens only: a file created 0444 can still be written
    // through the descriptor that created it.
    const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    const int fd = OpenForDisposition(hostPath, OpenFlags(access), disposition, mode, existed);
    if (fd < 0) {
        FailWithErrno();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Fail(fd, ErrorFromErrno(errno));
    // The host lets a directory be opened for reading, so it has to be refused here.
    if (S_ISDIR(st.st_mode))
        return Fail(fd, ERROR_ACCESS_DENIED);
    // The read-only attribute binds whoever we run as.
    if (existed && (access & FILE_SHARE_WRITE) && !(st.st_mode & S_IWUSR))
        return Fail(fd, ERROR_ACCESS_DENIED);

    const FileIdentity identity{st.st_dev, st.st_ino};
    const uint64_t ticket = ShareRegistry::TryRegister(identity, access, shareMode);
    if (!ticket)
        return Fail(fd, ERROR_SHARING_VIOLATION);
    auto file = std::make_shared<FileObject>(fd, identity, access);
    file->SetShareTicket(ticket);

    // Only now, past the sharing check, may an existing file lose its content.
    if (existed && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) &&
        !TruncateOpenFile(fd, access & FILE_SHARE_WRITE)) {
        // Fail would close the descriptor twice here: `file` owns it, and its destructor runs on
        // return.
        FailWithErrno();
        return nullptr;
    }
    SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                         : ERROR_SUCCESS);
    return file;
}

std::shared_ptr<FileObject> FileFromHandle(HANDLE h)
{
    return HandleTable::ResolveAs<FileObject>(h, ObjectKind::File);
}

} // namespace vl::kernel

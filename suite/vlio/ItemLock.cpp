/*
 * Turns an item's name into byte offsets in the directory's lock file and locks them. Hold takes
 * the first byte of the pair without waiting; Change waits for the second and then takes the first
 * as well, unless the caller already owns it. Each call opens its own descriptor, which passes to
 * the returned ItemLock on success and is closed on failure.
 */
#include "ItemLock.h"

#include "vlio.h"

#include "kernel/AsciiCase.h"
#include "kernel/errors.h"

#include "kernel/HostError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vlio {

namespace {

// FNV-1a of the upper-cased name: two names that differ only in case are the same item.
off_t HoldByte(const std::string& fileName)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : fileName) {
        hash ^= static_cast<unsigned char>(vl::kernel::AsciiUpper(static_cast<char>(c)));
        hash *= 1099511628211ull;
    }
    // Forty bits doubled give an even offset: hash 5 puts the hold at byte 10 and the change lock
    // at byte 11, never on another name's hold byte. Names whose 40 bits collide share a pair and
    // exclude each other.
    return static_cast<off_t>((hash & ((uint64_t{1} << 40) - 1)) * 2);
}

int OpenLockFile(const std::string& hostDir, DWORD& error)
{
    const std::string path = hostDir + "/.vlio-holds";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        error = vl::kernel::ErrorFromErrno(errno);
    return fd;
}

// 0, or the errno of a failed lock (EAGAIN when another holds the byte).
int LockByte(int fd, off_t byte, bool wait)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

DWORD LockError(int err)
{
    return err == EAGAIN || err == EACCES ? VLIO_ERROR_ITEM_IN_USE : vl::kernel::ErrorFromErrno(err);
}

} // namespace

std::unique_ptr<ItemLock> ItemLock::Hold(const std::string& hostDir, const std::string& fileName, DWORD& error)
{
    const int fd = OpenLockFile(hostDir, error);
    if (fd < 0)
        return nullptr;
    if (const int err = LockByte(fd, HoldByte(fileName), false)) {
        ::close(fd);
        error = LockError(err);
        return nullptr;
    }
    return std::unique_ptr<ItemLock>(new ItemLock(fd));
}

std::unique_ptr<ItemLock> ItemLock::Change(const std::string& hostDir, const std::string& fileName,
                                           bool heldByCaller, DWORD& error)
{
    const int fd = OpenLockFile(hostDir, error);
    if (fd < 0)
        return nullptr;
    const off_t hold = HoldByte(fileName);
    int err = LockByte(fd, hold + 1, true);
    // The caller's hold lives on another descriptor, so locking its byte here would conflict with
    // it even within one process.
    if (!err && !heldByCaller)
        err = LockByte(fd, hold, false);
    if (err) {
        ::close(fd);
        error = LockError(err);
        return nullptr;
    }
    return std::unique_ptr<ItemLock>(new ItemLock(fd));
}

// Closing the descriptor releases the locks taken through it.
ItemLock::~ItemLock() { ::close(m_fd); }

} // namespace vlio

#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

std::atomic<AtomicFileFaultHook> g_faultHook{nullptr};

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// Writes `content` to a flushed temporary file beside `hostPath` and hands it to `place`,
// which puts it under its name; the temporary name is gone afterwards in every case.
template <typename Place>
int PublishThroughTemporary(const std::string& hostPath, std::string_view content, mode_t mode, Place place)
{
    std::string temp = hostPath + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return errno;
    ::fchmod(fd, mode);
    int err = WriteAll(fd, content);
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0) {
        if (const AtomicFileFaultHook hook = g_faultHook.load())
            err = hook(hostPath);
    }
    if (err == 0)
        err = place(temp);
    ::unlink(temp.c_str());  // after a rename the name is already gone
    if (err != 0)
        return err;
    const int dirFd = ::open(DirectoryOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

} // namespace

int ReplaceFileAtomically(const std::string& hostPath, std::string_view content)
{
    // Keep the permissions of the file being replaced (a private file stays private).
    struct stat old {};
    const mode_t mode = ::stat(hostPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    return PublishThroughTemporary(hostPath, content, mode, [&](const std::string& temp) {
        return ::rename(temp.c_str(), hostPath.c_str()) == 0 ? 0 : errno;
    });
}

int CreateFileAtomically(const std::string& hostPath, std::string_view content, mode_t mode)
{
    return PublishThroughTemporary(hostPath, content, mode, [&](const std::string& temp) {
        return ::link(temp.c_str(), hostPath.c_str()) == 0 ? 0 : errno;
    });
}

void SetAtomicFileFaultHookForTesting(AtomicFileFaultHook hook) { g_faultHook.store(hook); }

} // namespace vl::kernel

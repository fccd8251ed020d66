// An exclusive hold on a lock file for one scope: every process that changes the data the
// file guards takes it first. The hold ends when the object goes (or the process ends).
#pragma once

#include <string>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vl::kernel {

class ExclusiveLockFile {
public:
    explicit ExclusiveLockFile(const std::string& hostPath)
        : m_fd(::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~ExclusiveLockFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ExclusiveLockFile(const ExclusiveLockFile&) = delete;
    ExclusiveLockFile& operator=(const ExclusiveLockFile&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace vl::kernel

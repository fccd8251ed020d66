/*
 * Writes content to a temporary file in the target's own directory and then gives it the final
 * name in one step. The constructor makes the temporary file, Write appends to it, and Publish
 * flushes, closes and places it. The first error is kept in m_error, which turns later steps into
 * no-ops and becomes the result. An open descriptor in m_fd means that the temporary file still
 * has to be dealt with.
 */
#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

// Atomic because a test may set it while another thread is publishing.
std::atomic<AtomicFileFaultHook> g_faultHook{nullptr};

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a" gives "/", "/var/a" gives "/var", and a bare "a" gives ".".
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
        // write may take only part of the data, so the loop goes on with the rest.
        content.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// Keep the permissions of the file being replaced (a private file stays private).
mode_t ReplacedMode(const std::string& hostPath)
{
    struct stat old {};
    return ::stat(hostPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string hostPath) : AtomicFileWriter(std::move(hostPath), std::nullopt) {}

AtomicFileWriter::AtomicFileWriter(std::string hostPath, std::optional<mode_t> mode)
    : m_hostPath(std::move(hostPath)), m_temp(m_hostPath + ".XXXXXX")
{
    // mkstemp replaces the six X in m_temp with the name it chose, so m_temp is the real path from
    // here on.
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    ::fchmod(m_fd, mode ? *mode : ReplacedMode(m_hostPath));
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temp.c_str());
    }
}

bool AtomicFileWriter::Write(std::string_view piece)
{
    // 2 MiB. With pieces of 1.5 MiB the first starts nothing; the second brings the total to 3 MiB
    // and starts writeback of all 3.
    constexpr off_t kFlushStep = 2 << 20;
    if (m_error == 0)
        m_error = WriteAll(m_fd, piece);
    if (m_error != 0)
        return false;
    m_written += static_cast<off_t>(piece.size());
    if (m_written - m_flushStarted >= kFlushStep) {
        ::sync_file_range(m_fd, m_flushStarted, m_written - m_flushStarted, SYNC_FILE_RANGE_WRITE);
        m_flushStarted = m_written;
    }
    return true;
}

int AtomicFileWriter::Commit() { return Publish(Place::Rename); }

// Flushes the temporary file, puts it under its name (the temporary name is gone
// afterwards in every case) and flushes the directory.
int AtomicFileWriter::Publish(Place place)
{
    if (m_fd < 0)
        return m_error;
    if (m_error == 0 && ::fsync(m_fd) != 0)
        m_error = errno;
    if (::close(m_fd) != 0 && m_error == 0)
        m_error = errno;
    // Tells the destructor that nothing is left to close or unlink.
    m_fd = -1;
    if (m_error == 0) {
        if (const AtomicFileFaultHook hook = g_faultHook.load())
            m_error = hook(m_hostPath);
    }
    if (m_error == 0) {
        // rename replaces an existing file, while link fails with EEXIST, which is how creation
        // never overwrites.
        const int placed = place == Place::Rename ? ::rename(m_temp.c_str(), m_hostPath.c_str())
                                                  : ::link(m_temp.c_str(), m_hostPath.c_str());
        if (placed != 0)
            m_error = errno;
    }
    ::unlink(m_temp.c_str());  // after a rename the name is already gone
    if (m_error != 0)
        return m_error;
    // The new name is an entry in the directory, which needs its own flush to survive a crash.
    const int dirFd = ::open(DirectoryOf(m_hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

int ReplaceFileAtomically(const std::string& hostPath, std::string_view content)
{
    AtomicFileWriter writer(hostPath);
    // The result can be ignored: a failed write stays in m_error, and Commit returns it without
    // renaming.
    writer.Write(content);
    return writer.Commit();
}

int CreateFileAtomically(const std::string& hostPath, std::string_view content, mode_t mode)
{
    AtomicFileWriter writer(hostPath, mode);
    writer.Write(content);
    return writer.Publish(AtomicFileWriter::Place::Link);
}

void SetAtomicFileFaultHookForTesting(AtomicFileFaultHook hook) { g_faultHook.store(hook); }

} // namespace vl::kernel

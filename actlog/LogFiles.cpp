/*
 * Reads and appends files through plain descriptors and compares their paths. The reader keeps a
 * fixed buffer: Next hands out views into it, calls Fill when no complete line is left, and
 * gathers a line that outgrows the buffer in a separate string. A view lasts only until the next
 * call of Next, which may move or overwrite the bytes behind it.
 */
#include "LogFiles.h"

#include "kernel/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace actlog {

std::optional<std::string> HostPathOf(std::string_view windowsPath) { return vl::kernel::ToHostPath(windowsPath); }

bool AppendOnce(const std::string& hostPath, std::string_view bytes)
{
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ssize_t written = 0;
    if (!bytes.empty()) {
        // A write interrupted by a signal before it wrote a byte is repeated; a short write is not
        // continued, so the bytes never go out in two pieces.
        do
            written = ::write(fd, bytes.data(), bytes.size());
        while (written < 0 && errno == EINTR);
    }
    const bool closed = ::close(fd) == 0;
    // A failed write leaves -1, which as a size_t cannot equal the length, so one comparison
    // covers both failed and short writes.
    return closed && static_cast<size_t>(written) == bytes.size();
}

LineReader::~LineReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LineReader::Open(const std::string& hostPath)
{
    m_fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    return m_fd >= 0;
}

bool LineReader::Fill()
{
    if (m_begin == m_end)
        m_begin = m_end = 0;
    if (m_end == m_buffer.size())
        return true;  // full: the caller takes the whole buffer as a piece of a long line
    ssize_t n;
    do
        n = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        m_failed = true;
    if (n <= 0) {
        m_eof = true;
        return false;
    }
    m_end += static_cast<size_t>(n);
    return true;
}

bool LineReader::Next(std::string_view& line)
{
    if (!m_long.empty())
        m_long.clear();
    for (;;) {
        const char* start = m_buffer.data() + m_begin;
        if (const void* lf = std::memchr(start, '\n', m_end - m_begin)) {
            const size_t length = static_cast<size_t>(static_cast<const char*>(lf) - start) + 1;
            m_begin += length;
            if (m_long.empty()) {
                line = {start, length};
            } else {
                m_long.append(start, length);
                line = m_long;
            }
            return true;
        }
        // No LF in what is buffered: keep it aside, or move it to the front for more.
        if (m_begin == 0 && m_end == m_buffer.size()) {
            // The buffer is full without an LF, so its bytes move to m_long and reading goes on. A
            // line of 300,000 bytes starting at the front leaves 262,144 here and gets its other
            // 37,856 at the LF.
            m_long.append(start, m_end);
            m_begin = m_end = 0;
        } else if (m_begin > 0) {
            std::memmove(m_buffer.data(), start, m_end - m_begin);
            m_end -= m_begin;
            m_begin = 0;
        }
        if (m_eof || !Fill()) {
            // After a read error the partial line is dropped instead of being handed out as if it
            // were the last one.
            if (m_failed)
                return false;
            m_long.append(m_buffer.data() + m_begin, m_end - m_begin);
            m_begin = m_end = 0;
            if (m_long.empty())
                return false;
            line = m_long;
            return true;
        }
    }
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (::strcasecmp(a.c_str(), b.c_str()) == 0)
        return true;
    std::error_code ec;
    // With the error code overload a missing file gives false instead of an exception.
    return std::filesystem::equivalent(a, b, ec);
}

} // namespace actlog

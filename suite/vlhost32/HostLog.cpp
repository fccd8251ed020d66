/*
 * Chooses the log's path, appends lines to it and escapes control characters so that one fact
 * stays on one line.
 */
#include "HostLog.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace vlhost {

std::string HostLogPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/vlhost32.log";
    return "/tmp/vlhost32-" + std::to_string(::getuid()) + ".log";
}

// O_NOFOLLOW refuses a symbolic link in place of the log. A failed open leaves m_fd negative,
// which turns Line into a no-op.
HostLog::HostLog(const std::string& path)
    : m_fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
{
}

HostLog::~HostLog()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void HostLog::Line(std::string_view text)
{
    if (m_fd < 0)
        return;
    std::string line(text);
    line += '\n';
    // A log that cannot be written loses the line; the host runs on.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, line.data(), line.size());
}

std::string Printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20 and be
        // escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, x, two digits and the NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vlhost

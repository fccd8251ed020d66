/*
 * Writes script output line by line to a descriptor, which OpenScriptLog opens on the named file
 * or takes from standard error. Only a descriptor opened here is closed with the log.
 */
#include "ScriptLog.h"

#include "ScriptEnvironment.h"
#include "kernel/Environment.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace vl::automation {

DescriptorLog::~DescriptorLog()
{
    if (m_owned)
        ::close(m_fd);
}

void DescriptorLog::WriteLine(std::string_view line)
{
    // The newline is joined on first, so a line normally goes out in a single write.
    std::string text(line);
    text += '\n';
    const char* data = text.data();
    size_t left = text.size();
    // An interrupted write is retried and a short one resumes at the unwritten rest; any other
    // failure drops that rest silently.
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= static_cast<size_t>(written);
    }
}

std::unique_ptr<ScriptLog> OpenScriptLog()
{
    const std::optional<std::string> file = vl::kernel::ReadEnvironmentVariable(kLogVariable);
    if (!file || file->empty())
        return std::make_unique<DescriptorLog>(STDERR_FILENO, false);
    const int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0)
        return std::make_unique<DescriptorLog>(fd, true);
    auto log = std::make_unique<DescriptorLog>(STDERR_FILENO, false);
    log->WriteLine("cannot open the script log " + *file + ": " + std::strerror(errno));
    return log;
}

} // namespace vl::automation

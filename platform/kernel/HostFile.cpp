/*
 * Small conversions from host file data to the platform's forms: content, attributes, times and
 * text results.
 */
#include "HostFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vl::kernel {

std::optional<std::string> ReadWholeFile(int fd)
{
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal may interrupt a read before any data arrives, which is no failure.
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            return content;
        content.append(chunk, static_cast<size_t>(n));
    }
}

DWORD AttributesOf(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return (st.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

FILETIME FileTimeOf(const struct timespec& time)
{
    constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
    // The epoch itself gives 116444736000000000 ticks. Times before 1970 work too: the unsigned
    // wrap of a negative tv_sec is undone by the addition.
    const uint64_t ticks = (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
                           static_cast<uint64_t>(time.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

DWORD CopyTextResult(const std::string& text, LPSTR buffer, DWORD size)
{
    // For a text of 4 characters, size 4 returns 5 and copies nothing; size 5 copies and returns
    // 4.
    if (!buffer || size <= text.size())
        return static_cast<DWORD>(text.size() + 1);
    // memmove: callers may pass the same buffer in and out.
    std::memmove(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

} // namespace vl::kernel

#include "system.h"

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

void OutputDebugStringA(LPCSTR text)
{
    const char* path = std::getenv("VL_DEBUGLOG");
    if (!text || !path || !*path)
        return;
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // One write on an append descriptor, so that texts of several threads never interleave.
    [[maybe_unused]] const ssize_t written = ::write(fd, text, std::strlen(text));
    ::close(fd);
}

/*
 * Chooses and checks the desktop's directory, names the files in it, and reads and replaces them
 * whole. Writers go through a temporary file and a rename, so a reader opening the path finds
 * either the old content or the new, never a part.
 */
#include "user/desktop/DesktopDirectory.h"

#include "kernel/HostError.h"
#include "kernel/errors.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::user::desktop {

std::string DesktopPathFromEnvironment()
{
    // A variable that is set but empty counts as unset.
    if (const char* own = std::getenv("VL_DESKTOP"); own && *own)
        return own;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/velmora-desktop";
    return "/tmp/velmora-desktop-" + std::to_string(::geteuid());
}

DWORD OpenDesktopDirectory(const std::string& path)
{
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return kernel::ErrorFromErrno(errno);
    struct stat st;
    // lstat looks at a link itself, not its target, so a link fails the directory test below.
    if (::lstat(path.c_str(), &st) != 0)
        return kernel::ErrorFromErrno(errno);
    // Mode 0700 passes; 0750 leaves 050 under the mask and is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return ERROR_ACCESS_DENIED;
    return 0;
}

std::string PlaceFile(const std::string& dir, uint32_t place, const char* kind)
{
    return dir + "/proc-" + std::to_string(place) + "." + kind;
}

bool PublishFile(const std::string& path, const std::string& content)
{
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure, and the file already under the path stays as it was.
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadSmallFile(const std::string& path, size_t limit, std::string* content)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    content->clear();
    char buffer[4096];
    ssize_t n;
    // With a limit of 5000, a file of 9000 bytes ends the loop once 8192 are held, and the result
    // is false.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && content->size() <= limit)
        content->append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return n == 0 && content->size() <= limit;
}

} // namespace vl::user::desktop

#include "user/desktop/ProcessPlaces.h"

#include "user/WindowHandles.h"
#include "user/desktop/DesktopDirectory.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::user::desktop {

namespace {

// A process killed while it published its records leaves the half-written ".new" file too.
const char* const kLeftBehind[] = {"windows", "windows.new", "sock"};

// The lock on `fd` is still the one the path names: a process that removed a gone
// process's files may have unlinked it between our open and our flock.
bool StillNamed(int fd, const std::string& path)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
           held.st_dev == named.st_dev;
}

void RemoveLeftBehind(const std::string& dir, uint32_t place)
{
    for (const char* kind : kLeftBehind)
        ::unlink(PlaceFile(dir, place, kind).c_str());
}

} // namespace

uint32_t ClaimPlace(const std::string& dir, int* lockFd)
{
    for (uint32_t place = 1; place < kPlaceCount; ++place) {
        const std::string path = PlaceFile(dir, place, "lock");
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)) {
            RemoveLeftBehind(dir, place);
            *lockFd = fd;
            return place;
        }
        ::close(fd);
    }
    return 0;
}

bool PlaceIsLive(const std::string& dir, uint32_t place)
{
    const std::string path = PlaceFile(dir, place, "lock");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno == EWOULDBLOCK;
    }
    // Ours now: the process that held it is gone. Its files go before the lock file, so a
    // process claiming the place afterwards never finds them.
    if (StillNamed(fd, path)) {
        RemoveLeftBehind(dir, place);
        ::unlink(path.c_str());
    }
    ::close(fd);
    return false;
}

} // namespace vl::user::desktop

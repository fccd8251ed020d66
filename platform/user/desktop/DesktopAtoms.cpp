#include "user/desktop/DesktopAtoms.h"

#include "user/desktop/DesktopDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vl::user::desktop {

namespace {

constexpr ATOM kFirstAtom = 0xC000;
constexpr size_t kAtomCount = 0x10000 - kFirstAtom;
constexpr size_t kMaxNamesSize = kAtomCount * 256;

// Holds the desktop's atom lock for one scope; every reader and writer takes it.
class AtomLock {
public:
    explicit AtomLock(const std::string& dir)
        : m_fd(::open((dir + "/atoms.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~AtomLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    AtomLock(const AtomLock&) = delete;
    AtomLock& operator=(const AtomLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

ATOM DesktopAtom(const std::string& dir, std::string_view name)
{
    if (name.empty() || name.size() > 255 || name.find('\n') != std::string_view::npos)
        return 0;
    AtomLock lock(dir);
    if (!lock.Held())
        return 0;
    const std::string path = dir + "/atoms";
    std::string names;
    if (!ReadSmallFile(path, kMaxNamesSize, &names) && ::access(path.c_str(), F_OK) == 0)
        return 0;
    size_t line = 0;
    size_t start = 0;
    for (size_t end; (end = names.find('\n', start)) != std::string::npos; start = end + 1, ++line) {
        if (std::string_view(names).substr(start, end - start) == name)
            return static_cast<ATOM>(kFirstAtom + line);
    }
    // A line cut short by a crash is no name; the new name goes after whole lines only.
    names.resize(start);
    if (line >= kAtomCount)
        return 0;
    names.append(name);
    names += '\n';
    return PublishFile(path, names) ? static_cast<ATOM>(kFirstAtom + line) : 0;
}

} // namespace vl::user::desktop

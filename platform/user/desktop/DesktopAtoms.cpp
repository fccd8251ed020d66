#include "user/desktop/DesktopAtoms.h"

#include "user/desktop/DesktopDirectory.h"

#include "kernel/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vl::user::desktop {

namespace {

constexpr ATOM kFirstAtom = 0xC000;
constexpr size_t kAtomCount = 0x10000 - kFirstAtom;
constexpr size_t kMaxNamesSize = kAtomCount * 256;

// Every reader and writer of the atom names holds the desktop's atom lock.
class AtomLock : public vl::kernel::ExclusiveLockFile {
public:
    explicit AtomLock(const std::string& dir) : ExclusiveLockFile(dir + "/atoms.lock") {}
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

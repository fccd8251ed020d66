#include "user/desktop/DesktopAtoms.h"

#include "user/desktop/DesktopDirectory.h"

#include "kernel/AsciiCase.h"
#include "kernel/LockFile.h"

#include <vector>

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

std::string NamesPath(const std::string& dir)
{
    return dir + "/atoms";
}

// The whole lines of the names; a line cut short by a crash is no name.
std::vector<std::string_view> WholeLines(std::string_view names)
{
    std::vector<std::string_view> lines;
    for (size_t start = 0, end; (end = names.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.push_back(names.substr(start, end - start));
    return lines;
}

} // namespace

ATOM DesktopAtom(const std::string& dir, std::string_view name)
{
    if (name.empty() || name.size() > 255 || name.find('\n') != std::string_view::npos)
        return 0;
    AtomLock lock(dir);
    if (!lock.Held())
        return 0;
    const std::string path = NamesPath(dir);
    std::string names;
    if (!ReadSmallFile(path, kMaxNamesSize, &names) && ::access(path.c_str(), F_OK) == 0)
        return 0;
    const std::vector<std::string_view> lines = WholeLines(names);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (kernel::EqualsIgnoringAsciiCase(lines[i], name))
            return static_cast<ATOM>(kFirstAtom + i);
    }
    if (lines.size() >= kAtomCount)
        return 0;
    // The new name goes after whole lines only.
    names.resize(lines.empty() ? 0 : static_cast<size_t>(lines.back().data() - names.data()) + lines.back().size() + 1);
    names.append(name);
    names += '\n';
    return PublishFile(path, names) ? static_cast<ATOM>(kFirstAtom + lines.size()) : 0;
}

std::string DesktopAtomName(const std::string& dir, ATOM atom)
{
    std::string names;
    if (atom < kFirstAtom || !ReadSmallFile(NamesPath(dir), kMaxNamesSize, &names))
        return {};
    const std::vector<std::string_view> lines = WholeLines(names);
    const size_t line = atom - kFirstAtom;
    return line < lines.size() ? std::string(lines[line]) : std::string();
}

} // namespace vl::user::desktop

/*
 * Finds a client's directory, turns caller-supplied names into item paths and lists what a
 * directory holds. Paths arrive in Windows form, are mapped to the host for file access and are
 * mapped back for reporting. ResolveItemPath ends in PathInDirectory, so the length limit is
 * checked in one place. A directory that cannot be opened reads as empty in both listing
 * functions.
 */
#include "ItemDirectory.h"

#include "ItemNames.h"

#include "kernel/Paths.h"
#include "kernel/AsciiCase.h"
#include "kernel/errors.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlio {

namespace {

constexpr size_t kMaxFullPath = sizeof(tagRECINFO::szFileName) - 1;

bool IsDirectory(const std::string& host)
{
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ProgramDirectory()
{
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return {};
    std::string path(exe, static_cast<size_t>(n));
    // The floor of 1 keeps the root slash: /opt/app/tool gives /opt/app, while /tool, whose last
    // slash is at 0, gives / and not an empty string.
    return path.substr(0, std::max<size_t>(path.rfind('/'), 1));
}

template <typename Visit>
void ForEachEntry(const std::string& hostDir, Visit visit)
{
    DIR* dir = ::opendir(hostDir.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            visit(name, entry->d_type);
    }
    ::closedir(dir);
}

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    // Both letters are folded for the comparison only; the names keep their case.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return vl::kernel::AsciiUpper(x) < vl::kernel::AsciiUpper(y);
    });
}

} // namespace

std::optional<ItemDirectory> ResolveDirectory(const char* windowsPath, DWORD& error)
{
    std::string host;
    if (windowsPath) {
        const std::optional<std::string> mapped = vl::kernel::ToHostPath(windowsPath);
        if (!mapped) {
            error = GetLastError();
            return std::nullopt;
        }
        host = *mapped;
    } else if (const char* testDir = std::getenv("VL_ITEM_DIR"); testDir && *testDir) {
        host = testDir;
    } else {
        host = ProgramDirectory();
    }
    // The host path is empty when the running executable's path could not be read.
    if (host.empty() || !IsDirectory(host)) {
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    return ItemDirectory{host, vl::kernel::ToWindowsPath(host)};
}

std::optional<ItemPath> PathInDirectory(const std::string& hostDir, const std::string& fileName, DWORD& error)
{
    ItemPath path{hostDir + "/" + fileName, hostDir, fileName, vl::kernel::ToWindowsPath(hostDir + "/" + fileName)};
    // MAX_PATH counts the terminating NUL and kMaxFullPath does not, hence >= for one and > for
    // the other.
    if (path.windows.size() > kMaxFullPath || path.windows.size() >= MAX_PATH) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return std::nullopt;
    }
    return path;
}

std::optional<ItemPath> ResolveItemPath(const ItemDirectory& dir, const char* name, DWORD& error)
{
    if (!name || !*name) {
        error = ERROR_INVALID_PARAMETER;
        return std::nullopt;
    }
    const std::string_view text = name;
    // A leading slash or a drive letter keeps the name as given; otherwise it is joined on, so a.x
    // in C:\items becomes C:\items\a.x.
    const bool absolute = text[0] == '\\' || text[0] == '/' || (text.size() >= 2 && text[1] == ':');
    const std::optional<std::string> host = vl::kernel::ToHostPath(absolute ? text : dir.windows + "\\" + name);
    if (!host) {
        error = GetLastError();
        return std::nullopt;
    }
    const size_t slash = host->rfind('/');
    const std::string fileName = host->substr(slash + 1);
    if (fileName.empty()) {
        error = ERROR_INVALID_NAME;
        return std::nullopt;
    }
    // For /a.x the last slash is at 0 and the part before it would be empty, so the root is named
    // outright.
    return PathInDirectory(slash == 0 ? "/" : host->substr(0, slash), fileName, error);
}

std::vector<std::string> ListItemFiles(const ItemKind& kind, const std::string& hostDir)
{
    std::vector<std::string> names;
    ForEachEntry(hostDir, [&](const std::string& name, unsigned char type) {
        if (!HasExtension(name, kind.extension) || IsTemplateName(kind, name))
            return;
        struct stat st {};
        // Some file systems report no entry type, and only then is the extra stat needed.
        if (type == DT_REG || (type == DT_UNKNOWN && ::stat((hostDir + "/" + name).c_str(), &st) == 0 &&
                               S_ISREG(st.st_mode)))
            names.push_back(name);
    });
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    return names;
}

std::set<std::string> TakenNames(const std::string& hostDir)
{
    std::set<std::string> names;
    // Directories and other non-items go in too, since any entry occupies its name.
    ForEachEntry(hostDir, [&](const std::string& name, unsigned char) { names.insert(NameKey(name)); });
    return names;
}

bool IsTemplateName(const ItemKind& kind, const std::string& fileName)
{
    return SameName(fileName, std::string(kTemplateStem) + kind.extension);
}

} // namespace vlio

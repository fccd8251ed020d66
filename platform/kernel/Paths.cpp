/*
 * Translates between Windows paths and host paths. ParseWindowsPath merges the input with the
 * current directory into a drive and a list of components, without looking them up; ToHostPath
 * then walks that list from the drive's host root and matches each name on disk. ToWindowsPath
 * goes the other way by finding the drive whose root holds the host path. Parsing depends on it
 * through CurrentPath, so the drive mappings shape relative paths too.
 */
#include "Paths.h"

#include "AsciiCase.h"

#include "Drives.h"
#include "errors.h"

#include <climits>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Appends the components of `rest` to `parts`, dropping "." and applying "..", which
// never climbs above the root.
void AppendComponents(std::vector<std::string>& parts, std::string_view rest)
{
    size_t start = 0;
    // The bound includes rest.size(), so an empty rest or a trailing separator yields one last
    // empty part, which is dropped. "a\..\b" adds a, removes it again at ".." and ends with b
    // alone.
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        const std::string_view part = rest.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
}

WindowsPath CurrentPath()
{
    const std::string current = CurrentWindowsDirectory();
    WindowsPath path;
    path.drive = current[0];
    // Cuts off the drive letter and colon; the separator after them only yields an empty
    // component.
    AppendComponents(path.components, std::string_view(current).substr(2));
    return path;
}

// Characters no component of a platform path may hold.
bool IsValidComponent(std::string_view name)
{
    for (char c : name) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

std::string JoinHost(const std::string& dir, std::string_view name)
{
    std::string joined = dir;
    if (joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

// The entry of `dir` whose name equals `name` ignoring case; the first in byte order when
// several differ only in case, so the choice never depends on the directory's order.
std::optional<std::string> FindIgnoringCase(const std::string& dir, std::string_view name)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view candidate = entry->d_name;
        if (EqualsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best))
            best = std::string(candidate);
    }
    ::closedir(d);
    return best;
}

bool IsDirectory(const std::string& hostPath)
{
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string WindowsPath::ToString() const
{
    std::string text{drive, ':', '\\'};
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            text += '\\';
        text += components[i];
    }
    // A bare root already ends in its backslash, so "C:\" gets no second one.
    if (trailingSeparator && !components.empty())
        text += '\\';
    return text;
}

std::optional<WindowsPath> ParseWindowsPath(std::string_view path)
{
    // The limit counts the terminating null, so with MAX_PATH at 260 the longest path accepted has
    // 259 characters.
    if (path.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        SetLastError(ERROR_BAD_PATHNAME);  // no network shares behind this layer
        return std::nullopt;
    }
    WindowsPath result;
    std::string_view rest = path;
    // With C:\work as the current directory, "C:a" becomes C:\work\a, "D:a" becomes D:\a and "\a"
    // becomes C:\a.
    if (path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) {
        result.drive = AsciiUpper(path[0]);
        rest.remove_prefix(2);
        // "X:name" is relative to the current directory when that is on X:, else to X:'s root.
        if (rest.empty() || !IsSeparator(rest[0])) {
            WindowsPath current = CurrentPath();
            if (current.drive == result.drive)
                result.components = std::move(current.components);
        }
    } else {
        WindowsPath current = CurrentPath();
        result.drive = current.drive;
        if (!IsSeparator(path[0]))
            result.components = std::move(current.components);
    }
    // Added after the current directory's components, so ".." can climb out of it: "..\x" in
    // C:\work becomes C:\x.
    AppendComponents(result.components, rest);
    result.trailingSeparator = !rest.empty() && IsSeparator(rest.back());
    return result;
}

std::optional<std::string> ToHostPath(std::string_view windowsPath)
{
    const std::optional<WindowsPath> path = ParseWindowsPath(windowsPath);
    if (!path)
        return std::nullopt;
    const std::optional<DriveMapping> drive = FindDrive(path->drive);
    if (!drive || !IsDirectory(drive->hostRoot)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    std::string host = drive->hostRoot;
    for (size_t i = 0; i < path->components.size(); ++i) {
        const std::string& name = path->components[i];
        if (!IsValidComponent(name)) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        const bool last = i + 1 == path->components.size();
        std::string next = JoinHost(host, name);
        struct stat st {};
        // lstat sees a dangling link as present, so an exact name is kept even when its target is
        // gone. Without a match the name stays as given: a last component may be one the caller is
        // about to create, while an earlier one fails the directory check below.
        if (::lstat(next.c_str(), &st) != 0) {
            if (std::optional<std::string> match = FindIgnoringCase(host, name))
                next = JoinHost(host, *match);
        }
        if (!last && !IsDirectory(next)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return std::nullopt;
        }
        host = std::move(next);
    }
    return host;
}

std::optional<std::string> HostPathOfArgument(const char* windowsPath)
{
    if (!windowsPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return ToHostPath(windowsPath);
}

std::string ToWindowsPath(std::string_view hostPath)
{
    std::filesystem::path absolute(hostPath);
    if (absolute.is_relative())
        absolute = std::filesystem::current_path() / absolute;
    // Works on the text alone, so symbolic links stay unresolved.
    std::string path = absolute.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();

    const DriveMapping* best = nullptr;
    const std::vector<DriveMapping> drives = MappedDrives();
    for (const DriveMapping& drive : drives) {
        const std::string& root = drive.hostRoot;
        // The character after the root must be a slash, or a root of /data would also claim
        // /database.
        const bool inside = root == "/" || path == root ||
                            (path.starts_with(root) && path[root.size()] == '/');
        // On equal lengths the drive listed first wins.
        if (inside && (!best || root.size() > best->hostRoot.size()))
            best = &drive;
    }
    // Z: maps the host root, so some drive always matches.
    std::string rest = path.substr(best->hostRoot == "/" ? 1 : best->hostRoot.size());
    // With C: rooted at /srv/c, the path /srv/c/work/a.txt leaves /work/a.txt here, which ends as
    // C:\work\a.txt.
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    for (char& c : rest) {
        if (c == '/')
            c = '\\';
    }
    return std::string{best->letter, ':', '\\'} + rest;
}

std::string CurrentWindowsDirectory()
{
    char cwd[PATH_MAX];
    // getcwd fails when the directory has been removed, for one; the host root then stands in, so
    // the result still begins with the drive letter and colon that CurrentPath cuts off.
    return ToWindowsPath(::getcwd(cwd, sizeof cwd) ? cwd : "/");
}

std::string_view LastComponent(std::string_view windowsPath)
{
    // The colon counts too, so "C:a.txt" gives "a.txt".
    const size_t sep = windowsPath.find_last_of("\\/:");
    return sep == std::string_view::npos ? windowsPath : windowsPath.substr(sep + 1);
}


} // namespace vl::kernel

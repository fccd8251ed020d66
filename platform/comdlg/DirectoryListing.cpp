// Listing a directory through the kernel's FindFirstFile, and path arithmetic.
#include "DirectoryListing.h"

#include "kernel/AsciiCase.h"
#include "kernel/Wildcard.h"
#include "kernel/files.h"
#include "kernel/handles.h"

#include <algorithm>

namespace vl::comdlg {

namespace {

// True for C:\x and \x, and also for C:x, whose drive has no root after it.
bool HasRoot(std::string_view name)
{
    return (name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

// Names that differ only in ASCII case compare equal, and their order is then not fixed.
void SortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return kernel::AsciiLower(a) < kernel::AsciiLower(b);
    });
}

DWORD Attributes(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

} // namespace

std::string JoinPath(const std::string& dir, std::string_view name)
{
    if (dir.empty() || dir.back() == '\\')
        return dir + std::string(name);
    return dir + "\\" + std::string(name);
}

std::string FullPath(const std::string& dir, std::string_view name)
{
    const std::string joined = HasRoot(name) ? std::string(name) : JoinPath(dir, name);
    char full[MAX_PATH * 2] = {};
    const DWORD n = GetFullPathNameA(joined.c_str(), sizeof full, full, nullptr);
    // On success n is the length without the terminator; when the buffer is too small it is the
    // size needed, and 0 means failure. In those two cases the joined path is used unresolved.
    std::string result = n > 0 && n < sizeof full ? std::string(full, n) : joined;
    while (result.size() > 3 && result.back() == '\\')
        result.pop_back();
    return result;
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos)
        return {};
    // A backslash at index 2 or less belongs to the root and is kept: C:\a.txt gives C:\, while
    // C:\dir\a.txt gives C:\dir.
    return slash <= 2 ? path.substr(0, slash + 1) : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDirectory(const std::string& path)
{
    const DWORD a = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so a missing path would pass the directory test
    // alone.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path)
{
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

Listing ListDirectory(const std::string& dir, const std::vector<std::string>& patterns)
{
    Listing listing;
    WIN32_FIND_DATAA found{};
    // Asks for * and filters here, so that directories are listed whatever the patterns say. A
    // file that fits several patterns is added once.
    HANDLE find = FindFirstFileA(JoinPath(dir, "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return listing;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == ".." || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            listing.directories.push_back(name);
        } else if (std::any_of(patterns.begin(), patterns.end(),
                               [&](const std::string& p) { return kernel::MatchesWildcard(p, name); })) {
            listing.files.push_back(name);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    SortNames(listing.files);
    SortNames(listing.directories);
    return listing;
}

std::vector<std::string> SplitPatterns(std::string_view patterns)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string_view::npos)
            end = patterns.size();
        std::string_view p = patterns.substr(start, end - start);
        while (!p.empty() && p.front() == ' ')
            p.remove_prefix(1);
        while (!p.empty() && p.back() == ' ')
            p.remove_suffix(1);
        if (!p.empty())
            out.emplace_back(p);
        // For "*.txt; *.log" the first piece ends at 5 and the next starts at 6; that one ends at
        // the size, 12, so start becomes 13 and the loop stops.
        start = end + 1;
    }
    return out;
}

} // namespace vl::comdlg

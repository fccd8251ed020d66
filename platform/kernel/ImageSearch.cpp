/*
 * Finds the host file of a program to start, from an explicit application name or from a command
 * line. Each name goes through Find, which settles on the directories to look in, and FindNameIn,
 * which tries the name's forms in each. The result carries a host path with error 0, or an empty
 * path with the error, and FindImage relies on that emptiness to tell failure.
 */
#include "ImageSearch.h"

#include "CommandLine.h"
#include "Paths.h"
#include "errors.h"
#include "files.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace vl::kernel {

namespace {

bool IsFile(const std::string& hostPath)
{
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string InDirectory(std::string dir, std::string_view name)
{
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    return dir + std::string(name);
}

// The file names tried for `name`: as written, then with ".EXE" when it has no extension.
std::vector<std::string> NameForms(std::string_view name)
{
    std::vector<std::string> forms{std::string(name)};
    if (name.find('.') == std::string_view::npos)
        forms.push_back(std::string(name) + ".EXE");
    return forms;
}

// The host path of `name` in the first of `dirs` (Windows paths) that holds it.
std::optional<std::string> FindNameIn(const std::vector<std::string>& dirs, std::string_view name)
{
    // Both forms are tried in one directory before the next, so "tool.EXE" in an earlier directory
    // wins over "tool" in a later one.
    for (const std::string& dir : dirs) {
        for (const std::string& form : NameForms(name)) {
            std::optional<std::string> host = ToHostPath(InDirectory(dir, form));
            if (host && IsFile(*host))
                return host;
        }
    }
    return std::nullopt;
}

// The order decides which program wins: this executable's own directory, the current one, the
// Windows directory, then PATH. A source that cannot be read is left out without failing the
// search.
std::vector<std::string> SearchDirectories()
{
    std::vector<std::string> dirs;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        dirs.push_back(ToWindowsPath(self.parent_path().string()));
    dirs.push_back(CurrentWindowsDirectory());
    char windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(windows, sizeof windows);
    if (length > 0 && length < sizeof windows)
        dirs.emplace_back(windows);
    // PATH belongs to the host, so its entries are host directories.
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            // Empty entries are skipped: "/a::/b" adds /a and /b only.
            if (colon != 0)
                dirs.push_back(ToWindowsPath(rest.substr(0, colon)));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return dirs;
}

// A name with a directory part is looked up there alone, whatever `search` says. A name that ends
// in its separator leaves nothing to find and gives ERROR_FILE_NOT_FOUND.
ImageLookup Find(std::string_view name, bool search)
{
    const size_t slash = name.find_last_of("\\/:");
    std::vector<std::string> dirs;
    if (slash != std::string_view::npos) {
        // The separator stays with the directory, so that "C:\" names the drive's root.
        std::string dir(name.substr(0, slash + 1));
        const std::optional<std::string> host = ToHostPath(dir);
        if (!host || !IsHostDirectory(*host))
            return {{}, ERROR_PATH_NOT_FOUND};
        dirs.push_back(std::move(dir));
        name.remove_prefix(slash + 1);
    } else {
        dirs = search ? SearchDirectories() : std::vector<std::string>{CurrentWindowsDirectory()};
    }
    if (!name.empty()) {
        if (auto found = FindNameIn(dirs, name))
            return {std::move(*found), 0};
    }
    return {{}, ERROR_FILE_NOT_FOUND};
}

} // namespace

bool IsHostDirectory(const std::string& hostPath)
{
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An application name is not searched for along PATH. For a command line the first candidate found
// wins; if none is, the error is that of the last one tried.
ImageLookup FindImage(const char* applicationName, std::string_view commandLine)
{
    if (applicationName)
        return Find(applicationName, false);
    ImageLookup result{{}, ERROR_FILE_NOT_FOUND};
    for (const std::string& candidate : ProgramCandidates(commandLine)) {
        result = Find(candidate, true);
        if (!result.hostPath.empty())
            break;
    }
    return result;
}

} // namespace vl::kernel

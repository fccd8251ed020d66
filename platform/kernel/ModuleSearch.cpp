/*
 * Turns the name of a module into the host file that holds it. FindModuleFile settles the file
 * name first, then tries either the one directory written in the request or the search directories
 * in order, and takes the first regular file. Candidates are written as Windows paths and go
 * through ToHostPath, so a file matches in any letter case.
 */
#include "ModuleSearch.h"

#include "Paths.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vl::kernel {

namespace {

std::optional<std::string> ExistingFile(std::string_view windowsPath)
{
    std::optional<std::string> host = ToHostPath(windowsPath);
    std::error_code ec;
    if (host && std::filesystem::is_regular_file(*host, ec))
        return host;
    return std::nullopt;
}

std::vector<std::string> SearchDirectories()
{
    std::vector<std::string> dirs{std::filesystem::path(ExecutablePath()).parent_path().string()};
    if (const char* progDir = std::getenv("VL_PROG_DIR"); progDir && *progDir)
        dirs.emplace_back(progDir);
    std::error_code ec;
    dirs.push_back(std::filesystem::current_path(ec).string());
    return dirs;
}

} // namespace

bool HasDirectory(std::string_view requested)
{
    return LastComponent(requested).size() != requested.size();
}

std::string ModuleFileNameFor(std::string_view requested)
{
    std::string name(LastComponent(requested));
    // For example "a.b." loses only its last dot and becomes "a.b", while "a.b" stays as it is.
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    else if (name.find('.') == std::string::npos)
        name += ".DLL";
    return name;
}

std::optional<std::string> FindModuleFile(std::string_view requested)
{
    const std::string fileName = ModuleFileNameFor(requested);
    if (HasDirectory(requested)) {
        const std::string_view dir = requested.substr(0, requested.size() - LastComponent(requested).size());
        return ExistingFile(std::string(dir) + fileName);
    }
    // A directory such as "Z:\" gives a doubled separator here; path parsing drops the empty
    // component between the two.
    for (const std::string& dir : SearchDirectories())
        if (std::optional<std::string> found = ExistingFile(ToWindowsPath(dir) + "\\" + fileName))
            return found;
    return std::nullopt;
}

std::string ExecutablePath()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace vl::kernel

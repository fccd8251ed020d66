/*
 * Maps drive letters to host directories. FindDrive decides each letter from the environment,
 * MappedDrives asks it about A to Z in turn, and GetDriveTypeA checks that the directory it
 * returns exists. Nothing is cached, so two calls can answer differently if the environment
 * changes between them.
 */
#include "Drives.h"

#include "Paths.h"
#include "files.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace vl::kernel {

namespace {

constexpr std::string_view kRemotePrefix = "remote:";

// The real directory when it exists, so that host paths read back from the system
// (the current directory, a module's path) find their drive; the lexical form otherwise.
std::string NormalRoot(std::string_view value)
{
    std::filesystem::path path = std::filesystem::path(value).lexically_normal();
    if (path.is_relative())
        path = (std::filesystem::current_path() / path).lexically_normal();
    char real[PATH_MAX];
    std::string root = ::realpath(path.c_str(), real) ? std::string(real) : path.string();
    // "/data/" becomes "/data"; the size test keeps "/" itself from becoming empty.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

} // namespace

std::optional<DriveMapping> FindDrive(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    // Answered before the environment is consulted, so VL_DRIVE_Z has no effect.
    if (letter == 'Z')
        return DriveMapping{'Z', "/", false};
    const std::string var = std::string("VL_DRIVE_") + letter;
    const char* value = std::getenv(var.c_str());
    // An empty variable counts as unset: C falls back to the host root, other letters stay
    // unmapped.
    if (!value || !*value) {
        if (letter == 'C')
            return DriveMapping{'C', "/", false};
        return std::nullopt;
    }
    std::string_view target = value;
    const bool remote = target.starts_with(kRemotePrefix);
    if (remote)
        target.remove_prefix(kRemotePrefix.size());
    // A bare "remote:" maps nowhere, even for C. Passed on, the empty path would count as relative
    // and resolve to the current directory.
    if (target.empty())
        return std::nullopt;
    return DriveMapping{letter, NormalRoot(target), remote};
}

std::vector<DriveMapping> MappedDrives()
{
    std::vector<DriveMapping> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (auto drive = FindDrive(letter))
            drives.push_back(std::move(*drive));
    }
    return drives;
}

} // namespace vl::kernel

UINT GetDriveTypeA(LPCSTR rootPathName)
{
    using namespace vl::kernel;
    std::string root = rootPathName ? rootPathName : CurrentWindowsDirectory().substr(0, 2);
    // A root is "X:", "X:\" or "X:/"; anything else names no root directory.
    const bool isRoot = (root.size() == 2 || (root.size() == 3 && (root[2] == '\\' || root[2] == '/'))) &&
                        root[1] == ':';
    if (!isRoot)
        return DRIVE_NO_ROOT_DIR;
    const std::optional<DriveMapping> drive = FindDrive(root[0]);
    struct stat st {};
    // A mapped letter still has no root when its directory is missing or is a plain file; stat
    // follows links.
    if (!drive || ::stat(drive->hostRoot.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return DRIVE_NO_ROOT_DIR;
    return drive->remote ? DRIVE_REMOTE : DRIVE_FIXED;
}

// Windows paths in, host paths underneath.
//
// A path's drive letter picks a host directory (Drives.h); `\` and `/` both separate;
// relative paths are taken against the current directory. On the host each component is
// looked up with its exact case first and then case-insensitively, so a name that exists
// in another letter case is the same file, as on the platform's file systems.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::kernel {

// A full Windows path, resolved lexically: "." and ".." are gone, nothing is looked up.
struct WindowsPath {
    char drive = 'C';                     // upper case
    std::vector<std::string> components;  // empty for the drive's root
    bool trailingSeparator = false;       // the text ended in a separator

    // "X:\a\b", with the trailing backslash kept when there was one.
    std::string ToString() const;
};

// The full form of `path` against the current directory. Sets ERROR_PATH_NOT_FOUND
// (empty path), ERROR_BAD_PATHNAME (a network path) or ERROR_FILENAME_EXCED_RANGE.
std::optional<WindowsPath> ParseWindowsPath(std::string_view path);

// The host path of a Windows path. Every component but the last must exist; the last may
// not (it is then kept as given). Returns nullopt with the platform error set for a drive
// that maps nowhere, a missing directory on the way (ERROR_PATH_NOT_FOUND) or a name with
// characters the platform does not allow (ERROR_INVALID_NAME).
std::optional<std::string> ToHostPath(std::string_view windowsPath);

// ToHostPath for an API argument: a null pointer gives ERROR_INVALID_PARAMETER.
std::optional<std::string> HostPathOfArgument(const char* windowsPath);

// The Windows view of a host path: the drive with the longest matching root (Z: for the
// host root when no other matches), backslashes. A relative host path is made absolute first.
std::string ToWindowsPath(std::string_view hostPath);

// The current directory, Windows view ("C:\work").
std::string CurrentWindowsDirectory();

// The last component of a Windows path as written ("b.txt" of "a\b.txt"), empty when the
// path ends in a separator.
std::string_view LastComponent(std::string_view windowsPath);

} // namespace vl::kernel

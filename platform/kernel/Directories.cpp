// Directories, the current directory and the forms of a path name.
#include "HostError.h"
#include "HostFile.h"
#include "Paths.h"
#include "files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace vl::kernel;

namespace {

// The name as it exists: this layer's volumes keep no 8.3 names, so the long and the
// short form are both the path unchanged.
DWORD ExistingPathUnchanged(LPCSTR path, LPSTR buffer, DWORD size)
{
    const std::optional<std::string> host = HostPathOfArgument(path);
    struct stat st {};
    if (!host)
        return 0;
    if (::stat(host->c_str(), &st) != 0) {
        FailWithErrno();
        return 0;
    }
    return CopyTextResult(path, buffer, size);
}

// Runs a host call that wants a directory; a file in its place is ERROR_DIRECTORY.
BOOL OnDirectory(LPCSTR pathName, int (*call)(const char*))
{
    const std::optional<std::string> host = HostPathOfArgument(pathName);
    if (!host)
        return FALSE;
    if (call(host->c_str()) != 0) {
        SetLastError(errno == ENOTDIR ? ERROR_DIRECTORY : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES)
{
    const std::optional<std::string> host = HostPathOfArgument(pathName);
    if (!host)
        return FALSE;
    if (::mkdir(host->c_str(), 0777) != 0) {
        SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR pathName)
{
    return OnDirectory(pathName, ::rmdir);
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer)
{
    return CopyTextResult(CurrentWindowsDirectory(), buffer, bufferLength);
}

// The host's current directory is the process's, so host and Windows paths agree on it.
BOOL SetCurrentDirectoryA(LPCSTR pathName)
{
    return OnDirectory(pathName, ::chdir);
}

DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart)
{
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::optional<WindowsPath> path = ParseWindowsPath(fileName);
    if (!path)
        return 0;
    const std::string full = path->ToString();
    const DWORD result = CopyTextResult(full, buffer, bufferLength);
    if (filePart && result < bufferLength) {
        const bool hasName = !path->components.empty() && !path->trailingSeparator;
        *filePart = hasName ? buffer + full.rfind('\\') + 1 : nullptr;
    }
    return result;
}

DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD bufferLength)
{
    return ExistingPathUnchanged(shortPath, longPath, bufferLength);
}

DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength)
{
    return ExistingPathUnchanged(longPath, shortPath, bufferLength);
}

// The Windows directory, the temporary directory and temporary file names.
#include "AtomicFile.h"
#include "HostError.h"
#include "HostFile.h"
#include "Paths.h"
#include "WindowsDirectory.h"
#include "files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace vl::kernel;

namespace vl::kernel {

// Takes the first of VL_WINDIR, XDG_CONFIG_HOME and HOME that applies; an empty value of the first
// two counts as unset. The directory is made on demand, so callers need no setup step.
std::optional<std::string> WindowsDirectoryHostPath()
{
    std::string dir;
    if (const char* windir = std::getenv("VL_WINDIR"); windir && *windir) {
        dir = windir;
    } else if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        dir = std::string(config) + "/velmora/windows";
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home ? home : "") + "/.config/velmora/windows";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code decides, not the return value: create_directories also returns false when the
    // directory is already there.
    if (ec) {
        FailWithErrno(ec.value());
        return std::nullopt;
    }
    // A new WIN.INI names the layer's own printer, so programs always find a default one.
    CreateFileAtomically(dir + "/WIN.INI",
                         "[windows]\r\ndevice=Text Printer,TEXTPRN,LPT1:\r\n[devices]\r\nText Printer=TEXTPRN,LPT1:\r\n",
                         0644);
    CreateFileAtomically(dir + "/SYSTEM.INI", "", 0644);
    return dir;
}

} // namespace vl::kernel

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size)
{
    const std::optional<std::string> dir = WindowsDirectoryHostPath();
    if (!dir)
        return 0;
    return CopyTextResult(ToWindowsPath(*dir), buffer, size);
}

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer)
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the conversion gets a real path.
    std::string path = ToWindowsPath(tmp && *tmp ? tmp : "/tmp");
    if (path.back() != '\\')
        path += '\\';
    return CopyTextResult(path, buffer, bufferLength);
}

// "<path>\<up to 3 prefix characters><hex number>.TMP". With `unique` 0 a free number is
// found and the file created, so the name stays ours; otherwise only the name is made.
UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName)
{
    if (!pathName || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::optional<std::string> hostDir = ToHostPath(pathName);
    if (!hostDir)
        return 0;
    struct stat st {};
    if (::stat(hostDir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    const std::string prefix = std::string(prefixString ? prefixString : "").substr(0, 3);
    // The result keeps the caller's spelling of the path; the host path serves only to reach the
    // disk. No backslash goes after a colon, because "C:" means the drive's current directory and
    // "C:\" its root.
    std::string dir = pathName;
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/' && dir.back() != ':')
        dir += '\\';
    const auto nameFor = [&](UINT number) {
        char name[16];
        // At most four hex digits: prefix "abc" and number 0x1A2B give "abc1A2B.TMP".
        std::snprintf(name, sizeof name, "%X.TMP", number & 0xFFFF);
        return prefix + name;
    };
    // Tested with the longest possible number, before any file is made, so that every later name
    // fits in MAX_PATH with its terminator.
    if ((dir + nameFor(0xFFFF)).size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    const auto finish = [&](UINT number) {
        const std::string full = dir + nameFor(number);
        std::memcpy(tempFileName, full.c_str(), full.size() + 1);
        return number;
    };
    // Only the low 16 bits count: 0x12345 gives "2345.TMP" after the prefix and returns 0x2345.
    if (unique != 0)
        return finish(unique & 0xFFFF);

    // Start where another process is unlikely to, then take the next free number.
    const UINT start =
        static_cast<UINT>(::getpid() ^ std::chrono::steady_clock::now().time_since_epoch().count()) % 0xFFFF;
    for (UINT i = 0; i < 0xFFFF; ++i) {
        // Visits each of 1 to 0xFFFF once and never yields 0, which would read as failure. From
        // start 0xFFFE the first number is 0xFFFF and the second wraps to 1.
        const UINT number = (start + i) % 0xFFFF + 1;
        const std::string host = *hostDir + "/" + nameFor(number);
        // O_EXCL makes the test and the creation one step, so two processes cannot both take the
        // same number.
        const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return finish(number);
        }
        // Only a taken name is worth another try; other errors, such as a directory without write
        // permission, end the search.
        if (errno != EEXIST) {
            FailWithErrno();
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

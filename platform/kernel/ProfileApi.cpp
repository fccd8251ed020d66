// The profile functions over ProfileFile. Reads take the file as it is; every write reads,
// changes and replaces the whole file atomically while holding an exclusive lock on it, so
// writers in several processes lose no update.
#include "AtomicFile.h"
#include "HostError.h"
#include "HostFile.h"
#include "Paths.h"
#include "ProfileFile.h"
#include "WindowsDirectory.h"
#include "profile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vl::kernel;

namespace {

constexpr const char* kWinIni = "WIN.INI";

// A bare name lives in the Windows directory; anything with a directory is a path.
std::optional<std::string> ProfileHostPath(LPCSTR fileName)
{
    const std::string_view name = fileName ? fileName : kWinIni;
    if (name.find_first_of("\\/:") != std::string_view::npos)
        return ToHostPath(name);
    const std::optional<std::string> windowsDir = WindowsDirectoryHostPath();
    if (!windowsDir)
        return std::nullopt;
    return ToHostPath(ToWindowsPath(*windowsDir) + "\\" + std::string(name));
}

ProfileFile Load(LPCSTR fileName)
{
    const std::optional<std::string> host = ProfileHostPath(fileName);
    const int fd = host ? ::open(host->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return ProfileFile{};
    const std::optional<std::string> text = ReadWholeFile(fd);
    ::close(fd);
    return ProfileFile::Parse(text ? *text : "");
}

// Opens and locks the file itself, checking afterwards that the name still leads to the
// locked file: a writer that replaced it meanwhile has left the lock on the old one.
int LockProfile(const std::string& host, bool create)
{
    for (;;) {
        const int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
        if (fd < 0)
            return -1;
        struct stat locked {};
        struct stat named {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &locked) == 0 && ::stat(host.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
}

// Applies `change` to the file; it returns whether it changed anything worth writing.
bool Update(LPCSTR fileName, bool create, const std::function<bool(ProfileFile&)>& change)
{
    const std::optional<std::string> host = ProfileHostPath(fileName);
    if (!host)
        return false;
    const int fd = LockProfile(*host, create);
    if (fd < 0)
        return !create && errno == ENOENT ? true : FailWithErrno();  // nothing to delete from
    std::optional<std::string> text = ReadWholeFile(fd);
    bool ok = text.has_value() || FailWithErrno();
    if (ok) {
        ProfileFile file = ProfileFile::Parse(*text);
        if (change(file)) {
            if (const int err = ReplaceFileAtomically(*host, file.Serialize()))
                ok = FailWithErrno(err);
        }
    }
    ::close(fd);
    return ok;
}

// The names, each ended by a NUL, and one more NUL after the last. Names that do not fit
// are cut, and the result still ends in two NULs, with the length size - 2.
DWORD CopyNameList(const std::vector<std::string>& names, LPSTR buffer, DWORD size)
{
    if (size < 2) {
        if (size == 1)
            buffer[0] = '\0';
        return 0;
    }
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    if (list.empty() || list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.empty())
            buffer[1] = '\0';
        return static_cast<DWORD>(list.size());
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// A value cut to the buffer: the length copied, size - 1 when it was cut.
DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size)
{
    const size_t n = std::min<size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// A name or value that would break the file's lines is refused before anything is written.
bool Writable(std::string_view text, std::string_view forbidden)
{
    return text.find_first_of(forbidden) == std::string_view::npos;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returnedString,
                               DWORD size, LPCSTR fileName)
{
    if (!returnedString || size == 0)
        return 0;
    const ProfileFile file = Load(fileName);
    if (!appName)
        return CopyNameList(file.SectionNames(), returnedString, size);
    if (!keyName)
        return CopyNameList(file.KeyNames(appName), returnedString, size);
    if (const std::optional<std::string> value = file.Value(appName, keyName))
        return CopyValue(*value, returnedString, size);
    // The default loses its trailing blanks.
    std::string_view fallback = defaultValue ? defaultValue : "";
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
        fallback.remove_suffix(1);
    return CopyValue(fallback, returnedString, size);
}

UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName)
{
    if (!appName || !keyName)
        return static_cast<UINT>(defaultValue);
    const std::optional<std::string> value = Load(fileName).Value(appName, keyName);
    if (!value)
        return static_cast<UINT>(defaultValue);
    // The leading decimal digits count; a value without them is 0.
    UINT number = 0;
    for (char c : *value) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + static_cast<UINT>(c - '0');
    }
    return number;
}

BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string, LPCSTR fileName)
{
    if (!appName && !keyName && !string)
        return TRUE;  // a flush: every write is already on the disk
    if (!appName || !Writable(appName, "]\r\n") || (keyName && !Writable(keyName, "=\r\n")) ||
        (keyName && (keyName[0] == '[' || keyName[0] == ';')) || (string && !Writable(string, "\r\n"))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string section = appName;
    if (!keyName)
        return Update(fileName, false, [&](ProfileFile& file) { return file.DeleteSection(section); });
    const std::string key = keyName;
    if (!string)
        return Update(fileName, false, [&](ProfileFile& file) { return file.DeleteKey(section, key); });
    const std::string value = string;
    return Update(fileName, true, [&](ProfileFile& file) {
        file.SetValue(section, key, value);
        return true;
    });
}

DWORD GetProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returnedString, DWORD size)
{
    return GetPrivateProfileStringA(appName, keyName, defaultValue, returnedString, size, kWinIni);
}

BOOL WriteProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string)
{
    return WritePrivateProfileStringA(appName, keyName, string, kWinIni);
}

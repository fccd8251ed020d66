// The registry on disk: a directory per key, named by the key's name in lower case (so that
// names match ignoring case), holding `.name` (the name as created), `.values` (the values,
// see RegistryValuesFile.h), `.lock` and a directory per subkey. Every entry of ours starts
// with a dot; a key's directory name never does.
//
// Values are replaced whole by a rename, so a reader, which takes no lock, sees the old or
// the new file and a writer killed half-way leaves the old one. Writers of a key's values
// and of its subkeys take an exclusive flock on its `.lock`. Keys appear by a rename of a
// finished directory and go by a rename out of the way, so no one sees half a key.
#include "AsciiCase.h"
#include "AtomicFile.h"
#include "RegistryStore.h"
#include "RegistryValuesFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

constexpr const char* kNameFile = "/.name";
constexpr const char* kValuesFile = "/.values";
constexpr const char* kLockFile = ".lock";
// What a process killed half-way through a change may leave in a key's directory; whoever
// next holds the lock that the change was made under removes it.
constexpr std::string_view kNewKeyPrefix = ".new-";
constexpr std::string_view kDeletedKeyPrefix = ".deleted-";
constexpr std::string_view kValuesTempPrefix = ".values.";  // ReplaceFileAtomically's temporaries
// A values file larger than this is not one of ours, and none is written.
constexpr size_t kMaxValuesFileSize = 64u << 20;

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

LONG ErrorOfWrite(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_CANTWRITE;
    }
}

// '%' escapes itself, the path separator and a leading dot (ours, and "." and "..").
std::string EscapeKeyName(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = AsciiLower(name[i]);
        if (c == '%' || c == '/' || (c == '.' && i == 0)) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UnescapeKeyName(std::string_view escaped)
{
    std::string out;
    for (size_t i = 0; i < escaped.size(); ++i) {
        unsigned value = 0;
        if (escaped[i] == '%' && i + 2 < escaped.size() &&
            std::from_chars(&escaped[i + 1], &escaped[i + 3], value, 16).ptr == &escaped[i + 3]) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

void SweepLeftovers(const std::string& dir, std::initializer_list<std::string_view> prefixes)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (std::string_view prefix : prefixes) {
            std::error_code ignored;  // a leftover that stays is swept next time
            if (name.starts_with(prefix))
                std::filesystem::remove_all(it->path(), ignored);
        }
    }
}

bool IsDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole file, or the errno that stopped reading it (EFBIG past `limit`).
int ReadWholeFile(const std::string& path, std::string& content, size_t limit)
{
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno;
    content.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        if (content.size() + static_cast<size_t>(n) > limit)
            return EFBIG;
        content.append(buffer, static_cast<size_t>(n));
    }
}

// An exclusive hold on a key, released when the object goes. Acquire fails with
// ERROR_KEY_DELETED when the key is gone, also when it went while we waited for it.
class KeyLock {
public:
    LONG Acquire(const std::string& keyDir)
    {
        m_dir = UniqueFd(::open(keyDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (m_dir.Get() < 0)
            return errno == ENOENT || errno == ENOTDIR ? ERROR_KEY_DELETED : ERROR_CANTOPEN;
        m_lock = UniqueFd(::openat(m_dir.Get(), kLockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (m_lock.Get() < 0)
            return ErrorOfWrite(errno);
        while (::flock(m_lock.Get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                return ERROR_LOCK_VIOLATION;
        }
        struct stat held {}, now {};
        if (::fstat(m_dir.Get(), &held) != 0 || ::stat(keyDir.c_str(), &now) != 0 ||
            held.st_dev != now.st_dev || held.st_ino != now.st_ino)
            return ERROR_KEY_DELETED;
        return ERROR_SUCCESS;
    }

private:
    UniqueFd m_dir;
    UniqueFd m_lock;
};

class DiskRegistryStore final : public RegistryStore {
public:
    LONG KeyExists(const RegistryKeyPath& key) override
    {
        std::string dir;
        const LONG err = KeyDirectory(key, dir);
        if (err != ERROR_SUCCESS)
            return err;
        return IsDirectory(dir) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }

    LONG CreateKey(const RegistryKeyPath& key, bool& created) override
    {
        created = false;
        std::string dir;
        LONG err = KeyDirectory({key.root, {}}, dir);
        if (err != ERROR_SUCCESS)
            return err;
        for (const std::string& name : key.names) {
            std::string child;
            if (err = ChildDirectory(dir, name, child); err != ERROR_SUCCESS)
                return err;
            created = false;
            if (!IsDirectory(child) && (err = CreateChild(dir, child, name, created)) != ERROR_SUCCESS)
                return err;
            dir = std::move(child);
        }
        return ERROR_SUCCESS;
    }

    LONG DeleteKey(const RegistryKeyPath& key) override
    {
        if (key.names.empty())
            return ERROR_ACCESS_DENIED;
        std::string dir;
        LONG err = KeyDirectory(key, dir);
        if (err != ERROR_SUCCESS)
            return err;
        KeyLock lock;
        err = lock.Acquire(dir);
        if (err != ERROR_SUCCESS)
            return err == ERROR_KEY_DELETED ? ERROR_FILE_NOT_FOUND : err;
        std::vector<std::string> subkeys;
        if (err = ListSubkeyDirectories(dir, subkeys); err != ERROR_SUCCESS)
            return err;
        if (!subkeys.empty())
            return ERROR_ACCESS_DENIED;

        // Out of the way first, so the key vanishes at once; the removal may then take its time.
        std::string grave = dir.substr(0, dir.rfind('/') + 1);
        grave.append(kDeletedKeyPrefix).append("XXXXXX");
        if (!::mkdtemp(grave.data()))
            return ErrorOfWrite(errno);
        if (::rename(dir.c_str(), grave.c_str()) != 0) {
            const int e = errno;
            ::rmdir(grave.c_str());
            return ErrorOfWrite(e);
        }
        std::error_code ec;
        std::filesystem::remove_all(grave, ec);
        return ERROR_SUCCESS;
    }

    LONG ListSubkeys(const RegistryKeyPath& key, std::vector<std::string>& names) override
    {
        std::string dir;
        LONG err = KeyDirectory(key, dir);
        if (err != ERROR_SUCCESS)
            return err;
        std::vector<std::string> entries;
        if (err = ListSubkeyDirectories(dir, entries); err != ERROR_SUCCESS)
            return err;
        names.clear();
        for (const std::string& entry : entries) {
            std::string name;
            // A name file that cannot be read still leaves the name in lower case.
            if (ReadWholeFile(dir + "/" + entry + kNameFile, name, NAME_MAX) != 0 ||
                AsciiLower(name) != AsciiLower(UnescapeKeyName(entry)))
                name = UnescapeKeyName(entry);
            names.push_back(std::move(name));
        }
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return AsciiLower(a) < AsciiLower(b);
        });
        return ERROR_SUCCESS;
    }

    LONG ReadValues(const RegistryKeyPath& key, std::vector<RegistryValue>& values) override
    {
        std::string dir;
        const LONG err = KeyDirectory(key, dir);
        return err != ERROR_SUCCESS ? err : ReadValuesOf(dir, values);
    }

    LONG EditValues(const RegistryKeyPath& key, const ValuesEdit& edit) override
    {
        std::string dir;
        LONG err = KeyDirectory(key, dir);
        if (err != ERROR_SUCCESS)
            return err;
        KeyLock lock;
        if (err = lock.Acquire(dir); err != ERROR_SUCCESS)
            return err;
        SweepLeftovers(dir, {kValuesTempPrefix});
        std::vector<RegistryValue> values;
        if (err = ReadValuesOf(dir, values); err != ERROR_SUCCESS)
            return err;
        if (err = edit(values); err != ERROR_SUCCESS)
            return err;
        const std::string encoded = EncodeRegistryValues(values);
        if (encoded.size() > kMaxValuesFileSize)
            return ERROR_INVALID_PARAMETER;
        const int e = ReplaceFileAtomically(dir + kValuesFile, encoded);
        return e == 0 ? ERROR_SUCCESS : ErrorOfWrite(e);
    }

private:
    static LONG ChildDirectory(const std::string& parentDir, const std::string& name,
                               std::string& child)
    {
        const std::string escaped = EscapeKeyName(name);
        if (escaped.size() > NAME_MAX)
            return ERROR_INVALID_PARAMETER;
        child = parentDir + "/" + escaped;
        return ERROR_SUCCESS;
    }

    // The host directory of `key`; its root is made when missing.
    static LONG KeyDirectory(const RegistryKeyPath& key, std::string& dir)
    {
        dir = RegistryRootDirectory(key.root);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            return ErrorOfWrite(ec.value());
        for (const std::string& name : key.names) {
            if (const LONG err = ChildDirectory(dir, name, dir); err != ERROR_SUCCESS)
                return err;
        }
        return ERROR_SUCCESS;
    }

    // Builds the key aside and renames it in; a rename that finds the key there already
    // means another process made it first, which is as good.
    static LONG CreateChild(const std::string& parentDir, const std::string& childDir,
                            const std::string& name, bool& created)
    {
        KeyLock lock;
        if (const LONG err = lock.Acquire(parentDir); err != ERROR_SUCCESS)
            return err;
        // A removed key's directory is never needed again, whoever removed it.
        SweepLeftovers(parentDir, {kNewKeyPrefix, kDeletedKeyPrefix});
        std::string temp = parentDir + "/";
        temp.append(kNewKeyPrefix).append("XXXXXX");
        if (!::mkdtemp(temp.data()))
            return ErrorOfWrite(errno);
        int e = ReplaceFileAtomically(temp + kNameFile, name);
        if (e == 0 && ::rename(temp.c_str(), childDir.c_str()) == 0) {
            created = true;
            return ERROR_SUCCESS;
        }
        if (e == 0)
            e = errno;
        std::error_code ec;
        std::filesystem::remove_all(temp, ec);
        created = false;
        return e == EEXIST || e == ENOTEMPTY ? ERROR_SUCCESS : ErrorOfWrite(e);
    }

    static LONG ListSubkeyDirectories(const std::string& dir, std::vector<std::string>& entries)
    {
        DIR* stream = ::opendir(dir.c_str());
        if (!stream)
            return errno == ENOENT || errno == ENOTDIR ? ERROR_KEY_DELETED : ERROR_CANTREAD;
        while (const dirent* entry = ::readdir(stream)) {
            if (entry->d_name[0] != '.' && IsDirectory(dir + "/" + entry->d_name))
                entries.emplace_back(entry->d_name);
        }
        ::closedir(stream);
        return ERROR_SUCCESS;
    }

    static LONG ReadValuesOf(const std::string& dir, std::vector<RegistryValue>& values)
    {
        std::string bytes;
        const int e = ReadWholeFile(dir + kValuesFile, bytes, kMaxValuesFileSize);
        if (e == ENOENT) {
            // A key no one has given a value yet.
            values.clear();
            return IsDirectory(dir) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
        }
        if (e == EFBIG)
            return ERROR_REGISTRY_CORRUPT;
        if (e != 0)
            return ERROR_CANTREAD;
        std::optional<std::vector<RegistryValue>> decoded = DecodeRegistryValues(bytes);
        if (!decoded)
            return ERROR_REGISTRY_CORRUPT;
        values = std::move(*decoded);
        return ERROR_SUCCESS;
    }
};

} // namespace

RegistryStore& ProcessRegistryStore()
{
    // Holds no state of its own: everything lives on disk. Never destroyed, so keys can
    // still be written from static destructors.
    static DiskRegistryStore* store = new DiskRegistryStore;
    return *store;
}

} // namespace vl::kernel

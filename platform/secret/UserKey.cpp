/*
 * Reads the user's key from its file, creating the file when there is none. LoadOrCreateUserKey
 * tries to read first; only a missing file leads to making the directories, writing random bytes
 * and reading again, so the key handed out is the one on disk even when another process wrote it.
 * A file that exists but fails the checks is refused and left as it is. Nothing is cached: each
 * load opens and checks the file anew.
 */
#include "UserKey.h"

#include "kernel/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace vl::secret {

namespace {

// A variable that is unset, empty or relative is passed over for the next source; the last is the
// home directory in the effective user's passwd entry.
std::string ConfigDirectory()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    const passwd* pw = ::getpwuid(::geteuid());
    return std::string(pw && pw->pw_dir ? pw->pw_dir : "") + "/.config";
}

std::string KeyDirectory() { return ConfigDirectory() + "/velmora"; }

// mkdir -p, new directories private to the user.
bool MakeDirectories(const std::string& path)
{
    // For /home/a/.config this tries /home, /home/a and then the whole path, when no further slash
    // is found. Starting at 1 skips the root, and EEXIST is the normal answer for the upper
    // levels.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool ReadAll(int fd, unsigned char* out, size_t size)
{
    // A read may return fewer bytes than asked, so it goes on until size is used up; end of file
    // before that is a failure.
    while (size > 0) {
        const ssize_t n = ::read(fd, out, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Missing alone permits creating a key; Refused covers all other failures.
enum class ReadResult { Ok, Missing, Refused };

ReadResult ReadKey(const std::string& path, UserKey& key)
{
    // O_NOFOLLOW rejects a symbolic link as the last component, and O_NONBLOCK keeps the open from
    // hanging on a FIFO. The checks below use the descriptor, so they describe the same file that
    // is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Refused;
    struct stat st {};
    // Modes 0600 and 0400 pass; 0640 leaves the bit 0040 after masking and is refused.
    const bool trusted = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                         (st.st_mode & 07777 & ~0600) == 0 && st.st_size == static_cast<off_t>(key.size());
    const bool ok = trusted && ReadAll(fd, key.data(), key.size());
    ::close(fd);
    if (!ok)
        OPENSSL_cleanse(key.data(), key.size());
    return ok ? ReadResult::Ok : ReadResult::Refused;
}

// The key file appears whole, and an existing key (another process was first) is never
// replaced: the loser reads the winner's.
bool CreateKey(const std::string& path)
{
    UserKey fresh{};
    if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1)
        return false;
    const int err = kernel::CreateFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(fresh.data()), fresh.size()), 0600);
    OPENSSL_cleanse(fresh.data(), fresh.size());
    // EEXIST counts as success because the caller reads the file again and so picks up the other
    // process's key.
    return err == 0 || err == EEXIST;
}

} // namespace

std::string UserKeyPath() { return KeyDirectory() + "/secret.key"; }

std::optional<UserKey> LoadOrCreateUserKey()
{
    const std::string dir = KeyDirectory();
    const std::string path = dir + "/secret.key";
    UserKey key{};
    ReadResult result = ReadKey(path, key);
    if (result == ReadResult::Missing && MakeDirectories(dir) && CreateKey(path))
        result = ReadKey(path, key);
    if (result != ReadResult::Ok)
        return std::nullopt;
    return key;
}

} // namespace vl::secret

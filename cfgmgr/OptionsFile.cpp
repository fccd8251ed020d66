/*
 * Reads and replaces the options file for one option at a time and keeps no content between calls.
 * A write makes the directory, takes the lock, reads, changes the document and replaces the file,
 * in that order. The lock file lies in that directory, and a read made before the lock was held
 * could miss another writer's change and undo it.
 */
#include "OptionsFile.h"

#include "Locations.h"
#include "OptionsDocument.h"
#include "kernel/AtomicFile.h"
#include "kernel/LockFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::cfgmgr {

namespace {

// An options file this large is not ours; it is neither read nor replaced.
constexpr off_t kMaxFileSize = 4 << 20;

// Missing and Failed differ for writes: a missing file is started from empty text, while replacing
// a file that could not be read would lose its options.
enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& content)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    ReadResult result = ReadResult::Read;
    // Tests the opened descriptor, not the path, so the answers belong to the file that is read
    // below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) {
        result = ReadResult::Failed;
    } else {
        content.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < content.size()) {
            const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        content.resize(done);
        // A read error or a file that shrank leaves fewer bytes than expected. A write must not go
        // on from such a part, as it would save the loss.
        if (done != static_cast<size_t>(st.st_size))
            result = ReadResult::Failed;
    }
    ::close(fd);
    return result;
}

// Held for the read-change-replace of one write.
using WriteLock = vl::kernel::ExclusiveLockFile;

} // namespace

std::string OptionsFilePath()
{
    return UserDirectory() + "/options.ini";
}

std::optional<std::string> ReadFileOption(int group, int id)
{
    std::string content;
    if (ReadWholeFile(OptionsFilePath(), content) != ReadResult::Read)
        return std::nullopt;
    return OptionsDocument(content).Find(group, id);
}

bool WriteFileOption(int group, int id, std::string_view value)
{
    if (!MakeDirectories(UserDirectory()))
        return false;
    const std::string path = OptionsFilePath();
    // The lock has its own file because the options file is replaced by each write.
    const WriteLock lock(path + ".lock");
    if (!lock.Held())
        return false;
    std::string content;
    if (ReadWholeFile(path, content) == ReadResult::Failed)
        return false;
    OptionsDocument document(content);
    document.Set(group, id, value);
    return kernel::ReplaceFileAtomically(path, document.Text()) == 0;
}

} // namespace vl::cfgmgr

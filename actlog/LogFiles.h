// The log files on disk: the lock that writers and the archiver share, the one-write
// append, a reader of whole lines of any length, and the comparison of two paths.
#pragma once

#include "PieceWriter.h"

#include "kernel/LockFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace actlog {

// The host path of a Windows path, or nullopt.
std::optional<std::string> HostPathOf(std::string_view windowsPath);

// Held while a log is appended to or rewritten: a lock file beside the log, so that the
// lock outlives the archiver renaming a new log into place.
class LogLock {
public:
    explicit LogLock(const std::string& logHostPath) : m_lock(logHostPath + ".lck") {}
    bool Held() const { return m_lock.Held(); }

private:
    vl::kernel::ExclusiveLockFile m_lock;
};

// Appends `bytes` to the file with one write on a descriptor opened for appending (the file
// is made when missing). False when the file cannot be opened or the write is short.
bool AppendOnce(const std::string& hostPath, std::string_view bytes);

// Reads a file line by line; a line is handed out with its LF (the last one may have none).
class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the file cannot be opened (errno tells why).
    bool Open(const std::string& hostPath);
    // The next line, or false at the end or after a read error (Failed()).
    bool Next(std::string_view& line);
    bool Failed() const { return m_failed; }

private:
    bool Fill();

    int m_fd = -1;
    std::vector<char> m_buffer = std::vector<char>(256 * 1024);
    size_t m_begin = 0, m_end = 0;
    std::string m_long;  // a line longer than what the buffer holds
    bool m_eof = false, m_failed = false;
};

// True when the two host paths name the same file: the same text ignoring letter case,
// or one file on disk.
bool SameFile(const std::string& a, const std::string& b);

} // namespace actlog

#include "LogArchiver.h"

#include "LogFiles.h"
#include "LogScanner.h"

#include "vllog32.h"

#include "kernel/AtomicFile.h"

#include <cerrno>
#include <new>
#include <unordered_set>

namespace actlog {

namespace {

// The start lines of the sessions an archive holds already.
bool ReadArchive(const std::string& hostPath, const LogScanner& scanner, std::string& content,
                 std::unordered_set<std::string>& starts)
{
    LineReader reader;
    if (!reader.Open(hostPath))
        return errno == ENOENT;
    std::string_view line;
    while (reader.Next(line)) {
        content.append(line);
        const std::string_view text = LineText(line);
        const std::optional<ScannedLine> scanned = scanner.Scan(text);
        if (scanned && scanned->role == LineRole::SessionStart)
            starts.emplace(text);
    }
    return !reader.Failed();
}

int Archive(const ArchiveJob& job, const tagLOGWORDS& words)
{
    const LogLock lock(job.logHostPath);
    if (!lock.Held())
        return LOG_NOT_CREATED;
    LineReader log;
    if (!log.Open(job.logHostPath))
        return errno == ENOENT ? LOG_MISSING : LOG_READ_FAILED;

    const LogScanner scanner(words);
    std::string archive;
    std::unordered_set<std::string> archived;
    if (job.writeArchive && !ReadArchive(job.archiveHostPath, scanner, archive, archived))
        return LOG_READ_FAILED;

    std::string kept;
    bool selected = false, known = false;
    std::string_view line;
    while (log.Next(line)) {
        const std::string_view text = LineText(line);
        const std::optional<ScannedLine> scanned = scanner.Scan(text);
        if (scanned && scanned->role == LineRole::SessionStart) {
            selected = DateInRange(scanned->parts.value, job.startDate, job.endDate);
            known = selected && archived.count(std::string(text)) != 0;
        }
        if (selected && job.writeArchive && !known)
            archive.append(line);
        if (job.rewriteLog && !selected)
            kept.append(line);
    }
    if (log.Failed())
        return LOG_READ_FAILED;

    // The archive first: a failure in between leaves the sessions in both files, and the
    // next run finds them archived already.
    if (job.writeArchive && vl::kernel::ReplaceFileAtomically(job.archiveHostPath, archive) != 0)
        return LOG_NOT_CREATED;
    if (job.rewriteLog && vl::kernel::ReplaceFileAtomically(job.logHostPath, kept) != 0)
        return LOG_NOT_CREATED;
    return LOG_OK;
}

} // namespace

int ArchiveSessions(const ArchiveJob& job, const tagLOGWORDS& words)
{
    if (!job.rewriteLog && !job.writeArchive)
        return LOG_OK;
    try {
        return Archive(job, words);
    } catch (const std::bad_alloc&) {
        return LOG_NO_MEMORY;
    }
}

} // namespace actlog

#include "LogArchiver.h"

#include "LogFiles.h"
#include "LogScanner.h"

#include "vllog32.h"

#include "kernel/AtomicFile.h"

#include <cerrno>
#include <new>
#include <unordered_map>

namespace actlog {

namespace {

// Splits lines into sessions: each from its start line to the next session's start line.
// `lead` gets the lines before the first start.
template <typename OnSession>
bool ForEachSession(LineReader& reader, const LogScanner& scanner, std::string& lead, OnSession onSession)
{
    std::string block, startStamp;
    bool inSession = false, ended = false;
    std::string_view line;
    while (reader.Next(line)) {
        const std::optional<ScannedLine> scanned = scanner.Scan(LineText(line));
        const LineRole role = scanned ? scanned->role : LineRole::Keyword;
        if (role == LineRole::SessionStart) {
            if (inSession)
                onSession(std::string_view(block), std::string_view(startStamp), ended, false);
            block.clear();
            startStamp.assign(scanned->parts.value);
            inSession = true;
            ended = false;
        } else if (role == LineRole::SessionEnd) {
            ended = true;
        }
        (inSession ? block : lead).append(line);
    }
    if (inSession)
        onSession(std::string_view(block), std::string_view(startStamp), ended, true);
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

    // The sessions the archive holds already, each as often as it holds it.
    std::string oldArchive;
    std::unordered_map<std::string, int> archived;
    if (job.writeArchive) {
        LineReader reader;
        if (reader.Open(job.archiveHostPath)) {
            std::string sessions;
            const bool read = ForEachSession(reader, scanner, oldArchive,
                                             [&](std::string_view block, std::string_view, bool, bool) {
                ++archived[std::string(block)];
                sessions.append(block);
            });
            if (!read)
                return LOG_READ_FAILED;
            oldArchive += sessions;
        } else if (errno != ENOENT) {
            return LOG_READ_FAILED;
        }
    }

    std::string kept;
    std::string& archive = oldArchive;  // the archive's new content: what it held, then the new sessions
    const bool read = ForEachSession(log, scanner, kept,
                                     [&](std::string_view block, std::string_view start, bool ended, bool last) {
        // The last session may still be written to: it stays until it has its end line.
        const bool selected = DateInRange(start, job.startDate, job.endDate) && (ended || !last);
        if (!selected) {
            kept.append(block);
            return;
        }
        if (!job.writeArchive)
            return;
        const auto known = archived.empty() ? archived.end() : archived.find(std::string(block));
        if (known != archived.end() && known->second > 0)
            --known->second;
        else
            archive.append(block);
    });
    if (!read)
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

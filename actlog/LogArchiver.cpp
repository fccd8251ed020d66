#include "LogArchiver.h"

#include "LogFiles.h"
#include "LogScanner.h"

#include "vllog32.h"

#include <cerrno>
#include <new>
#include <optional>
#include <unordered_map>

namespace actlog {

namespace {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Splits lines into sessions: each from its start line to the next session's start line.
// The lines before the first start go to `onLead` one by one.
template <typename OnLead, typename OnSession>
bool ForEachSession(LineReader& reader, const LogScanner& scanner, OnLead onLead, OnSession onSession)
{
    std::string block, startStamp;
    bool inSession = false, ended = false;
    std::string_view line;
    while (reader.Next(line)) {
        const std::optional<ScannedLine> scanned = scanner.Scan(line);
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
        if (inSession)
            block.append(line);
        else
            onLead(line);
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

    // The archive's new content: what it held, then the new sessions. The sessions it holds
    // already are counted, each as often as it holds it.
    std::optional<PieceWriter> archive;
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> archived;
    if (job.writeArchive) {
        archive.emplace(job.archiveHostPath);
        LineReader reader;
        if (reader.Open(job.archiveHostPath)) {
            const bool read = ForEachSession(
                reader, scanner, [&](std::string_view line) { archive->Append(line); },
                [&](std::string_view block, std::string_view, bool, bool) {
                    ++archived[std::string(block)];
                    archive->Append(block);
                });
            if (!read)
                return LOG_READ_FAILED;
        } else if (errno != ENOENT) {
            return LOG_READ_FAILED;
        }
    }

    std::optional<PieceWriter> kept;
    if (job.rewriteLog)
        kept.emplace(job.logHostPath);
    // Each session's lines go straight where its start line sends them; its end decides
    // whether they go back out again.
    std::string nowhere;
    std::string* into = nullptr;  // the text the current session is written to
    size_t begin = 0;
    bool selected = false, ended = false;
    auto finishSession = [&](bool last) {
        if (!into)
            return;
        const std::string_view block(into->data() + begin, into->size() - begin);
        // The last session may still be written to: it stays until it has its end line.
        const bool stays = selected && last && !ended;
        bool drop = into == &nowhere;
        if (stays) {
            if (kept && into != &kept->Text())
                kept->Text().append(block);
            drop = true;
        } else if (selected && archive) {
            const auto known = archived.empty() ? archived.end() : archived.find(block);
            if (known != archived.end() && known->second > 0) {
                --known->second;
                drop = true;
            }
        }
        if (drop)
            into->resize(begin);
        if (kept)
            kept->Spill();
        if (archive)
            archive->Spill();
    };
    std::string_view line;
    while (log.Next(line)) {
        const std::optional<ScannedLine> scanned = scanner.Scan(line);
        const LineRole role = scanned ? scanned->role : LineRole::Keyword;
        if (role == LineRole::SessionStart) {
            finishSession(false);
            selected = DateInRange(scanned->parts.value, job.startDate, job.endDate);
            PieceWriter* to = selected ? (archive ? &*archive : nullptr) : (kept ? &*kept : nullptr);
            into = to ? &to->Text() : &nowhere;
            begin = into->size();
            ended = false;
        } else if (role == LineRole::SessionEnd) {
            ended = true;
        }
        if (into)
            into->append(line);
        else if (kept)
            kept->Append(line);
    }
    finishSession(true);
    if (log.Failed())
        return LOG_READ_FAILED;

    // The archive first: a failure in between leaves the sessions in both files, and the
    // next run finds them archived already.
    if (archive && archive->Commit() != 0)
        return LOG_NOT_CREATED;
    if (kept && kept->Commit() != 0)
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

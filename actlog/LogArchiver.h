// Moves the sessions of a date range from a log to its archive.
#pragma once

#include "LogWords.h"

#include <string>

namespace actlog {

struct ArchiveJob {
    std::string logHostPath;
    std::string archiveHostPath;
    std::string startDate, endDate;  // "YYYYMMDD"
    bool rewriteLog = false;         // the log keeps only the sessions outside the range
    bool writeArchive = false;       // the archive gets the sessions inside the range
};

// A session runs from its start line to the next session's start line, so the detail
// blocks and stray lines that follow it go where it goes; lines before the first start
// stay in the log. The archive keeps what earlier runs moved there and never gets a
// session whose start line it already holds. Both files are replaced whole (archive
// first), under the log's lock. ArchiveLog's results; LOG_MISSING says nothing of a box.
int ArchiveSessions(const ArchiveJob& job, const tagLOGWORDS& words);

} // namespace actlog

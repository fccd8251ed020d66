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
// stay in the log, and so does a last session without its end line (it may still be
// written). The archive keeps what earlier runs moved there and does not get a session
// again that it holds already (as often as it holds it). Both files are replaced whole
// (archive first), under the log's lock. ArchiveLog's results; LOG_MISSING shows no box.
int ArchiveSessions(const ArchiveJob& job, const tagLOGWORDS& words);

} // namespace actlog

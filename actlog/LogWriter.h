// Turns one record into its log lines and appends them to a log.
#pragma once

#include "LogWords.h"
#include "vllog32.h"

#include <string>

namespace actlog {

// The lines of a record of `type` (the low byte counts), CR LF each; empty for a type
// above 6.
std::string FormatRecordLines(UINT type, const void* record, const tagLOGWORDS& words);

// Appends the record's lines to the log at `logPath` (a Windows path) under the log's
// lock, in one write. The log is made when missing. LogStat's results.
int AppendLogRecord(const char* logPath, UINT type, const void* record, const tagLOGWORDS& words);

} // namespace actlog

// The report builders' work: a log read line by line and turned into the text of a list,
// a table or a data report.
#pragma once

#include "LogFiles.h"
#include "LogScanner.h"
#include "LogText.h"
#include "LogWords.h"
#include "vllog32.h"

#include <string>

namespace actlog {

enum class ReportSide { Host, Remote };
enum class ReportForm { List, Table, DataQuoted, DataFixed };

// The resource texts a report is made of, loaded once per report.
struct ReportTexts {
    DayHalves halves;
    std::string details, detailCount, sessionCount, closing, header, plainHeader, title;
    std::string headings[14];  // by column, see SessionReport.cpp
};
ReportTexts LoadReportTexts(HINSTANCE strings, ReportSide side);

struct ReportJob {
    std::string logHostPath;
    const tagLOGREPORT* record = nullptr;
    ReportSide side = ReportSide::Host;
    ReportForm form = ReportForm::List;
};

// Builds the report into `reportHostPath`, which takes its place whole at the end. LOG_OK,
// LOG_MISSING (nothing shown, nothing made), LOG_READ_FAILED, LOG_NOT_CREATED or
// LOG_NO_MEMORY; the old report stays on failure.
int BuildReport(const ReportJob& job, const tagLOGWORDS& words, const ReportTexts& texts,
                const std::string& reportHostPath);

// The two families of forms, over the lines of an open log.
void BuildList(LineReader& log, const ReportJob& job, const tagLOGWORDS& words, const ReportTexts& texts,
               PieceWriter& out);
void BuildSessionReport(LineReader& log, const ReportJob& job, const tagLOGWORDS& words,
                        const ReportTexts& texts, PieceWriter& out);

// Hands each readable line of the log to `onLine`, the report's text handed to its file
// between lines; damaged lines are skipped.
template <typename OnLine>
void ForEachReportLine(LineReader& log, const LogScanner& scanner, PieceWriter& file, OnLine onLine)
{
    std::string_view line;
    while (log.Next(line)) {
        file.Spill();
        if (const std::optional<ScannedLine> scanned = scanner.Scan(line))
            onLine(*scanned);
    }
}

// True when column switch `index` (82-94) of the record is on.
inline bool SwitchOn(const tagLOGREPORT& record, int index) { return record.nSwitches[index - LOGSW_FIRST] != 0; }

} // namespace actlog

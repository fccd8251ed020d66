// The report builders' work: a log read line by line and turned into the text of a list,
// a table or a data report.
#pragma once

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

// The report's text in `out`. LOG_OK, LOG_MISSING (nothing shown), LOG_READ_FAILED or
// LOG_NO_MEMORY.
int BuildReport(const ReportJob& job, const tagLOGWORDS& words, const ReportTexts& texts, std::string& out);

// The two families of forms, over the lines of an open log.
class LineReader;
void BuildList(LineReader& log, const ReportJob& job, const tagLOGWORDS& words, const ReportTexts& texts,
               std::string& out);
void BuildSessionReport(LineReader& log, const ReportJob& job, const tagLOGWORDS& words,
                        const ReportTexts& texts, std::string& out);

// True when column switch `index` (82-94) of the record is on.
inline bool SwitchOn(const tagLOGREPORT& record, int index) { return record.nSwitches[index - LOGSW_FIRST] != 0; }

} // namespace actlog

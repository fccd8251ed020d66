// The list form: each session of the range as a header and its switched-on lines.
#include "ReportBuilders.h"

#include "LogFiles.h"
#include "LogScanner.h"

#include "vllogstrings.h"

namespace actlog {

namespace {

// Fills the first placeholder of either session header, whether or not the start line is shown.
constexpr std::string_view kStars = "****************************************";

// Ties a word of the log's word table to the report switch that shows the lines with that keyword.
struct KeywordSwitch {
    UINT word;
    int index;
};
// Both tables hold the INFO1 and INFO2 words, but under different switches, so the job's side
// decides which switch controls them. A table with more than four entries would overrun the array
// of shown words in BuildList.
constexpr KeywordSwitch kHostKeywords[] = {
    {IDS_LOGW_INFO1, LOGSW_HOST_INFO1},
    {IDS_LOGW_HOST_START_TEXT, LOGSW_HOST_START},
    {IDS_LOGW_INFO2, LOGSW_HOST_INFO2},
    {IDS_LOGW_HOST_REASON, LOGSW_HOST_REASON},
};
constexpr KeywordSwitch kRemoteKeywords[] = {
    {IDS_LOGW_REMOTE_TARGET, LOGSW_REMOTE_TARGET},
    {IDS_LOGW_INFO1, LOGSW_REMOTE_INFO1},
    {IDS_LOGW_INFO2, LOGSW_REMOTE_INFO2},
    {IDS_LOGW_REMOTE_RESULT, LOGSW_REMOTE_RESULT},
};

// "   %-10.10s    %s\r\n", or seven blanks ahead inside a detail block.
void AppendEntry(std::string& out, std::string_view indent, std::string_view keyword, std::string_view value)
{
    out.append(indent);
    // A longer keyword is cut to ten characters so that the values stay in one column; the value
    // itself goes out at full length.
    AppendPadded(out, keyword, 10);
    out.append("    ");
    out.append(value);
    out.append("\r\n");
}

} // namespace

// Works as a state machine: inRange is set or cleared at a session's start line, cleared at its
// end line, and gates the lines between. Lines that follow an end line are therefore left out
// until another session in the range starts.
void BuildList(LineReader& log, const ReportJob& job, const tagLOGWORDS& words, const ReportTexts& texts,
               PieceWriter& file)
{
    std::string& out = file.Text();
    const tagLOGREPORT& record = *job.record;
    const std::string_view startDate = FieldText(record.szStartDate, sizeof record.szStartDate);
    const std::string_view endDate = FieldText(record.szEndDate, sizeof record.szEndDate);
    const bool withStart = SwitchOn(record, LOGSW_START);
    const bool withEnd = SwitchOn(record, LOGSW_END);
    const bool withDetails = SwitchOn(record, LOGSW_DETAILS);
    const bool host = job.side == ReportSide::Host;
    const LogScanner scanner(words);

    // The keyword lines shown, as the line's keyword word is compared.
    std::string_view shown[4];
    size_t shownCount = 0;
    for (const KeywordSwitch& k : host ? kHostKeywords : kRemoteKeywords) {
        if (SwitchOn(record, k.index))
            shown[shownCount++] = scanner.Word(k.word);
    }

    constexpr std::string_view kIndent = "   ", kDetailIndent = "       ";
    bool inRange = false;
    int sessions = 0, details = 0;
    std::string when;
    ForEachReportLine(log, scanner, file, [&](const ScannedLine& scanned) {
        const LogLine& parts = scanned.parts;
        // Only starts and ends carry a parsed stamp, since the scanner rejects those it cannot
        // read. For the other two roles the stamp is still all zeros and must not be formatted.
        const bool stamped = scanned.role != LineRole::Keyword && scanned.role != LineRole::Detail;
        if (stamped) {
            when.clear();
            AppendDateTime(when, parts.value, scanned.stamp, texts.halves);
        }
        switch (scanned.role) {
        case LineRole::SessionStart:
            // The start date alone places a session: with a range of 20240101 to 20240131, one
            // begun on 20240131 is listed up to its end line, even if that is dated 20240201.
            inRange = DateInRange(parts.value, startDate, endDate);
            if (!inRange)
                break;
            ++sessions;
            if (withStart)
                AppendFormatted(out, texts.header, {kStars, parts.category, when});
            else
                AppendFormatted(out, texts.plainHeader, {kStars});
            break;
        case LineRole::SessionEnd:
            if (inRange && withEnd)
                AppendEntry(out, kIndent, parts.keyword, when);
            // Cleared even with the end switch off, because the session is over whether or not its
            // end line is shown.
            inRange = false;
            break;
        case LineRole::DetailStart:
            if (inRange && withDetails) {
                out.append(texts.details);
                AppendEntry(out, kDetailIndent, parts.keyword, when);
                ++details;
            }
            break;
        case LineRole::DetailEnd:
            if (inRange && withDetails)
                AppendEntry(out, kDetailIndent, parts.keyword, when);
            break;
        case LineRole::Detail:
            if (inRange && withDetails)
                AppendEntry(out, kDetailIndent, parts.keyword, parts.value);
            break;
        case LineRole::Keyword:
            if (!inRange)
                break;
            for (size_t i = 0; i < shownCount; ++i) {
                // Printing stops at the first match, so a line appears once even if two of the
                // shown words are equal.
                if (SameWord(parts.keyword, shown[i])) {
                    AppendEntry(out, kIndent, parts.keyword, parts.value);
                    break;
                }
            }
            break;
        }
    });
    out.append(texts.closing);
    AppendFormatted(out, texts.sessionCount, {std::to_string(sessions)});
    if (!host)
        AppendFormatted(out, texts.detailCount, {std::to_string(details)});
}

} // namespace actlog

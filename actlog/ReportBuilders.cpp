/*
 * Collects the resource texts of a report and runs one build from an opened log to a committed
 * output file. BuildReport picks the list or the session form, both writing through a PieceWriter.
 * Leaving before Commit, by return or by exception, drops the new content and keeps the old
 * report.
 */
#include "ReportBuilders.h"

#include "LogFiles.h"

#include "vllogstrings.h"

#include "kernel/modules.h"

#include <cerrno>
#include <new>

namespace actlog {

namespace {

std::string Text(HINSTANCE strings, UINT id)
{
    char text[256];
    const int n = LoadStringA(strings, id, text, sizeof text);
    return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

} // namespace

ReportTexts LoadReportTexts(HINSTANCE strings, ReportSide side)
{
    // The order is that of ReportTexts::headings, which the column tables of the session report
    // index by number; moving an entry would put a heading over the wrong column.
    static const UINT kHeadings[14] = {
        IDS_LOG_HEAD_START_DATE,    IDS_LOG_HEAD_START_TIME,   IDS_LOG_HEAD_END_DATE,
        IDS_LOG_HEAD_END_TIME,      IDS_LOG_HEAD_DURATION,     IDS_LOG_HEAD_HOST_INFO1,
        IDS_LOG_HEAD_HOST_START,    IDS_LOG_HEAD_HOST_INFO2,   IDS_LOG_HEAD_HOST_REASON,
        IDS_LOG_HEAD_REMOTE_TARGET, IDS_LOG_HEAD_REMOTE_INFO1, IDS_LOG_HEAD_REMOTE_INFO2,
        IDS_LOG_HEAD_DETAILS,       IDS_LOG_HEAD_REMOTE_RESULT,
    };
    ReportTexts texts;
    texts.halves = LoadDayHalves(strings);
    texts.details = Text(strings, IDS_LOG_LIST_DETAILS);
    texts.detailCount = Text(strings, IDS_LOG_LIST_DETAIL_COUNT);
    texts.sessionCount = Text(strings, IDS_LOG_LIST_SESSION_COUNT);
    texts.closing = Text(strings, IDS_LOG_LIST_CLOSING);
    texts.header = Text(strings, IDS_LOG_LIST_HEADER);
    texts.plainHeader = Text(strings, IDS_LOG_LIST_PLAIN_HEADER);
    texts.title = Text(strings, side == ReportSide::Host ? IDS_LOG_TABLE_TITLE_HOST : IDS_LOG_TABLE_TITLE_REMOTE);
    for (size_t i = 0; i < 14; ++i)
        texts.headings[i] = Text(strings, kHeadings[i]).substr(0, 127);
    return texts;
}

int BuildReport(const ReportJob& job, const tagLOGWORDS& words, const ReportTexts& texts,
                const std::string& reportHostPath)
{
    LineReader log;
    // errno has to be read right here, before another call can change it.
    if (!log.Open(job.logHostPath))
        return errno == ENOENT ? LOG_MISSING : LOG_READ_FAILED;
    try {
        PieceWriter out(reportHostPath);
        if (job.form == ReportForm::List)
            BuildList(log, job, words, texts, out);
        else
            BuildSessionReport(log, job, words, texts, out);
        // Asked before Commit, so that a report cut short by a read error does not replace the old
        // one.
        if (log.Failed())
            return LOG_READ_FAILED;
        return out.Commit() == 0 ? LOG_OK : LOG_NOT_CREATED;
    } catch (const std::bad_alloc&) {
        return LOG_NO_MEMORY;
    }
}

} // namespace actlog

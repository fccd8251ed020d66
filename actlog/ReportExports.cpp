// The report builders and the archiver as the report dialogs call them: the report
// record, the strings of the dialog's module, the personal log files.
#include "LogArchiver.h"
#include "LogFiles.h"
#include "LogPaths.h"
#include "LogReportRecord.h"
#include "ReportBuilders.h"
#include "VlLog32.h"

#include "vlerrors.h"
#include "vllogstrings.h"

#include "kernel/modules.h"
#include "user/msgbox.h"
#include "user/styles.h"
#include "user/user.h"

namespace actlog {

namespace {

HINSTANCE StringsOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)); }

// Shows the log's path under a stop icon and hands back LOG_MISSING, so that callers can return
// the call itself.
int ShowMissingLog(HWND owner, HINSTANCE strings, const std::string& logPath)
{
    char caption[256] = {};
    // The string number is the error code with its sign turned; the zeroed buffer leaves an empty
    // caption if nothing is loaded.
    LoadStringA(strings, static_cast<UINT>(-VLERR_INVALID_ACCESS), caption, sizeof caption);
    MessageBoxA(owner, logPath.c_str(), caption, MB_OK | MB_ICONSTOP);
    return LOG_MISSING;
}

// The shared path of the six report exports. The checks run in order and the first that fails
// gives the result: record, window, words, log path, report path. The side comes from the export
// called, the log kind and the report path from the record.
int RunBuilder(HWND dialog, ReportSide side, ReportForm form)
{
    const tagLOGREPORT* record = CurrentLogReport();
    if (!record)
        return LOG_NO_MEMORY;
    if (!dialog || !IsWindow(dialog))
        return LOG_NO_WINDOW;
    const HINSTANCE strings = StringsOf(dialog);
    tagLOGWORDS words;
    if (!LoadWordsOrShow(strings, words))
        return LOG_NO_WORDS;

    const bool host = side == ReportSide::Host;
    const BYTE kind = record->bLogKind;
    // A kind other than the side's own live log means that side's archive, so a host report with
    // the remote kind reads the host archive.
    const UINT extension = host ? (kind == LOGKIND_HOST ? IDS_LOG_EXT_HOST : IDS_LOG_EXT_HOST_ARCHIVE)
                                : (kind == LOGKIND_REMOTE ? IDS_LOG_EXT_REMOTE : IDS_LOG_EXT_REMOTE_ARCHIVE);
    const std::optional<LogFilePath> log = PersonalLogPath(strings, extension);
    if (!log)
        return LOG_MISSING;
    const std::optional<std::string> report =
        HostPathOf(FieldText(record->szReportPath, sizeof record->szReportPath));
    if (!report)
        return LOG_NOT_CREATED;
    // The finished report replaces the file at its path, so a path naming a log would cost the
    // user that log.
    if (IsLogFile(strings, *report))
        return LOG_PATH_IS_LOG;

    // The job's fields are given in declaration order. A missing log is the one build result shown
    // to the user here, with the Windows path and not the host path that was opened.
    const int built = BuildReport({log->host, record, side, form}, words, LoadReportTexts(strings, side), *report);
    return built == LOG_MISSING ? ShowMissingLog(dialog, strings, log->windows) : built;
}

// A format other than the quoted one gives fixed columns.
ReportForm DataForm(int format) { return format == LOGFORMAT_DATA_QUOTED ? ReportForm::DataQuoted : ReportForm::DataFixed; }

} // namespace

} // namespace actlog

using actlog::ReportForm;
using actlog::ReportSide;

extern "C" {

int CreateHostList(HWND dialog) { return actlog::RunBuilder(dialog, ReportSide::Host, ReportForm::List); }
int CreateHostTab(HWND dialog) { return actlog::RunBuilder(dialog, ReportSide::Host, ReportForm::Table); }
int CreateHostData(HWND dialog, int format)
{
    return actlog::RunBuilder(dialog, ReportSide::Host, actlog::DataForm(format));
}
int CreateRemoteList(HWND dialog) { return actlog::RunBuilder(dialog, ReportSide::Remote, ReportForm::List); }
int CreateRemoteTab(HWND dialog) { return actlog::RunBuilder(dialog, ReportSide::Remote, ReportForm::Table); }
int CreateRemoteData(HWND dialog, int format)
{
    return actlog::RunBuilder(dialog, ReportSide::Remote, actlog::DataForm(format));
}

int ArchiveLog(HWND owner, BOOL rewriteLog, BOOL writeArchive)
{
    using namespace actlog;
    const tagLOGREPORT* record = CurrentLogReport();
    if (!record)
        return LOG_NO_MEMORY;
    if (!owner || !IsWindow(owner))
        return LOG_NO_WINDOW;
    // With neither flag there is nothing to do, which counts as success; a missing record or a bad
    // window is still reported first.
    if (!rewriteLog && !writeArchive)
        return LOG_OK;
    const HINSTANCE strings = StringsOf(owner);
    tagLOGWORDS words;
    if (!LoadWordsOrShow(strings, words))
        return LOG_NO_WORDS;
    // A kind other than LOGKIND_REMOTE selects the host pair of log and archive.
    const bool remote = record->bLogKind == LOGKIND_REMOTE;
    const std::optional<LogFilePath> log = PersonalLogPath(strings, remote ? IDS_LOG_EXT_REMOTE : IDS_LOG_EXT_HOST);
    const std::optional<LogFilePath> archive =
        PersonalLogPath(strings, remote ? IDS_LOG_EXT_REMOTE_ARCHIVE : IDS_LOG_EXT_HOST_ARCHIVE);
    // Both paths must resolve even when just one of the two files is to be written.
    if (!log || !archive)
        return LOG_NOT_CREATED;
    ArchiveJob job;
    job.logHostPath = log->host;
    job.archiveHostPath = archive->host;
    job.startDate = FieldText(record->szStartDate, sizeof record->szStartDate);
    job.endDate = FieldText(record->szEndDate, sizeof record->szEndDate);
    // A BOOL may hold a nonzero value other than TRUE, so the flags are compared with FALSE.
    job.rewriteLog = rewriteLog != FALSE;
    job.writeArchive = writeArchive != FALSE;
    const int result = ArchiveSessions(job, words);
    return result == LOG_MISSING ? ShowMissingLog(owner, strings, log->windows) : result;
}

} // extern "C"

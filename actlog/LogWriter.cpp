/*
 * Turns a typed record into CR LF text lines and adds them to a log file as one block. The
 * record's kind picks the struct the untyped pointer is read as, and with it the lines and their
 * order; the words in front of the values come from the loaded word tables. AppendLogRecord
 * resolves the path and formats first, then holds the log's lock just for the append, so that
 * another writer using the lock cannot put its lines between those of one record.
 */
#include "LogWriter.h"

#include "LogFiles.h"
#include "LogText.h"

#include "vllogstrings.h"

#include <string_view>

namespace actlog {

namespace {

constexpr size_t kWordWidth = 10;
constexpr size_t kDetailValueWidth = 40;

// Both words take exactly 10 columns, so a value starts at column 22 (10 + 1 + 10 + 1, counted
// from 0).
void AppendHead(std::string& out, std::string_view category, std::string_view keyword)
{
    AppendPadded(out, category, kWordWidth);
    out += ' ';
    AppendPadded(out, keyword, kWordWidth);
    out += ' ';
}

// "%-10.10s %-10.10s %s\r\n"
void AppendLine(std::string& out, std::string_view category, std::string_view keyword, std::string_view value)
{
    AppendHead(out, category, keyword);
    AppendSanitized(out, value);
    out += "\r\n";
}

// "%-10.10s %-10.10s %-40.40s\r\n"
void AppendDetailLine(std::string& out, const tagLOGWORDS& words, UINT keyword, std::string_view value)
{
    AppendHead(out, LogWord(words, IDS_LOGW_DETAIL), LogWord(words, keyword));
    std::string clean;
    // Cleaned before padding, so the cut to 40 works on the final text; a detail line comes to 64
    // bytes with its CR LF.
    AppendSanitized(clean, value);
    AppendPadded(out, clean, kDetailValueWidth);
    out += "\r\n";
}

} // namespace

// `record` must point to the struct that belongs to the kind; AppendLogRecord rules out null
// before it calls this.
std::string FormatRecordLines(UINT type, const void* record, const tagLOGWORDS& words)
{
    std::string out;
    // Type 0x0102 is handled as kind 2: the higher bytes are dropped.
    const BYTE kind = static_cast<BYTE>(type & 0xFF);
    // Kinds numbered from LOGREC_HOST_START up take the host category, so a new remote kind needs
    // a lower number. Detail lines do not use this choice.
    const bool host = kind >= LOGREC_HOST_START;
    const std::string_view category = LogWord(words, host ? IDS_LOGW_HOST : IDS_LOGW_REMOTE);
    auto word = [&](UINT id) { return LogWord(words, id); };
    switch (kind) {
    case LOGREC_REMOTE_START:
    case LOGREC_HOST_START: {
        const auto& r = *static_cast<const tagLOGTIMETEXT*>(record);
        const std::string_view text = FieldText(r.szText, sizeof r.szText);
        AppendLine(out, category, word(IDS_LOGW_SESSION_START), StampOf(r.tTime));
        // The remote target line is written even with an empty text, the host's start text only
        // when there is one.
        if (kind == LOGREC_REMOTE_START)
            AppendLine(out, category, word(IDS_LOGW_REMOTE_TARGET), text);
        else if (!text.empty())
            AppendLine(out, category, word(IDS_LOGW_HOST_START_TEXT), text);
        break;
    }
    case LOGREC_REMOTE_INFO:
    case LOGREC_HOST_INFO: {
        const auto& r = *static_cast<const tagLOGTEXTPAIR*>(record);
        AppendLine(out, category, word(IDS_LOGW_INFO1), FieldText(r.szText1, sizeof r.szText1));
        AppendLine(out, category, word(IDS_LOGW_INFO2), FieldText(r.szText2, sizeof r.szText2));
        break;
    }
    case LOGREC_REMOTE_END: {
        const auto& r = *static_cast<const tagLOGTIMETEXT*>(record);
        // The result goes before the end stamp: the session report writes its row when it meets
        // the end line and ignores keywords after it.
        AppendLine(out, category, word(IDS_LOGW_REMOTE_RESULT), FieldText(r.szText, sizeof r.szText));
        AppendLine(out, category, word(IDS_LOGW_SESSION_END), StampOf(r.tTime));
        break;
    }
    case LOGREC_HOST_END: {
        const auto& r = *static_cast<const tagLOGHOSTEND*>(record);
        AppendLine(out, category, word(IDS_LOGW_HOST_REASON), HostEndWord(words, r.nEndIndex));
        AppendLine(out, category, word(IDS_LOGW_SESSION_END), StampOf(r.tTime));
        break;
    }
    case LOGREC_DETAIL: {
        const auto& r = *static_cast<const tagLOGDETAIL*>(record);
        // The start and end keywords are those of a session; the detail category is what tells the
        // lines apart.
        AppendDetailLine(out, words, IDS_LOGW_SESSION_START, StampOf(r.tStart));
        AppendDetailLine(out, words, IDS_LOGW_DETAIL_WORDA, DetailWordA(words, r.bWordA));
        AppendDetailLine(out, words, IDS_LOGW_DETAIL_YESNO, word(r.bYes ? IDS_LOGW_YES : IDS_LOGW_NO));
        AppendDetailLine(out, words, IDS_LOGW_DETAIL_TEXT, FieldText(r.szText, sizeof r.szText));
        AppendDetailLine(out, words, IDS_LOGW_DETAIL_NUMBER, std::to_string(r.lNumber));
        AppendDetailLine(out, words, IDS_LOGW_DETAIL_WORDB, DetailWordB(words, r.bWordB));
        AppendDetailLine(out, words, IDS_LOGW_SESSION_END, StampOf(r.tEnd));
        break;
    }
    default:
        break;
    }
    return out;
}

int AppendLogRecord(const char* logPath, UINT type, const void* record, const tagLOGWORDS& words)
{
    if (!logPath || !record)
        return LOG_FAILED;
    const std::optional<std::string> host = HostPathOf(logPath);
    if (!host)
        return LOG_FAILED;
    const std::string lines = FormatRecordLines(type, record, words);
    const LogLock lock(*host);
    if (!lock.Held())
        return LOG_FAILED;
    return AppendOnce(*host, lines) ? LOG_OK : LOG_FAILED;
}

} // namespace actlog

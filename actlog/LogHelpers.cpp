// The exported helpers of the log lines, over the ones the builders use.
#include "LogText.h"

#include "vllog32.h"

using namespace actlog;

extern "C" {

// The parts are copied in order and the first failure stops the rest, so buffers may already be
// filled when FALSE comes back. A part too long for its buffer is cut and still counts as success.
BOOL SplitLogLine(LPCSTR line, LPSTR category, int categorySize, LPSTR keyword, int keywordSize, LPSTR value,
                  int valueSize)
{
    if (!line)
        return FALSE;
    const std::optional<LogLine> parts = SplitLine(line);
    if (!parts)
        return FALSE;
    if (CopyOut(parts->category, category, categorySize) < 0 || CopyOut(parts->keyword, keyword, keywordSize) < 0 ||
        CopyOut(parts->value, value, valueSize) < 0)
        return FALSE;
    return TRUE;
}

BOOL IsDateInRange(LPCSTR stamp, LPCSTR startDate, LPCSTR endDate)
{
    if (!stamp || !startDate || !endDate)
        return FALSE;
    // Only the first eight characters of the stamp are compared, so its time has no effect and
    // both end dates belong to the range.
    return DateInRange(stamp, startDate, endDate) ? TRUE : FALSE;
}

int FormatLogTime(HINSTANCE strings, LPCSTR stamp, LPSTR out, int outSize)
{
    const std::optional<Stamp> parsed = stamp ? ParseStamp(stamp) : std::nullopt;
    if (!parsed)
        return -1;
    std::string text;
    AppendTime(text, *parsed, LoadDayHalves(strings));
    return CopyOut(text, out, outSize);
}

int FormatLogDate(HINSTANCE strings, LPCSTR stamp, BOOL withTime, LPSTR out, int outSize)
{
    if (!stamp)
        return -1;
    std::string text;
    // With the time a full stamp must parse; without it eight leading digits are enough, so a bare
    // date is accepted too.
    if (withTime) {
        const std::optional<Stamp> parsed = ParseStamp(stamp);
        if (!parsed)
            return -1;
        AppendDateTime(text, stamp, *parsed, LoadDayHalves(strings));
    } else {
        const std::string_view date(stamp);
        // The length is tested first, so the digit test looks at eight real characters.
        if (date.size() < 8 || date.substr(0, 8).find_first_not_of("0123456789") != std::string_view::npos)
            return -1;
        AppendDate(text, date);
    }
    return CopyOut(text, out, outSize);
}

int FormatLogDuration(LPCSTR startStamp, LPCSTR endStamp, LPSTR out, int outSize)
{
    const std::optional<Stamp> start = startStamp ? ParseStamp(startStamp) : std::nullopt;
    const std::optional<Stamp> end = endStamp ? ParseStamp(endStamp) : std::nullopt;
    // Both stamps must parse, and a null pointer counts as one that did not.
    if (!start || !end)
        return -1;
    std::string text;
    AppendDuration(text, *start, *end);
    return CopyOut(text, out, outSize);
}

} // extern "C"

// The text pieces of log lines and reports: stamps, padded fields, line splitting, date
// ranges, the date, time and duration forms, and the resource format strings.
#pragma once

#include "vllog32.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace actlog {

// "YYYYMMDD HHMM" of a record's time in local time; zeros when it cannot be converted.
std::string StampOf(LOGTIME time);

struct Stamp {
    int year, month, day, hour, minute;
};
// The stamp at the start of `text`, or nullopt when it is damaged.
std::optional<Stamp> ParseStamp(std::string_view text);

// `text` padded with blanks or cut to `width` ("%-W.Ws").
void AppendPadded(std::string& out, std::string_view text, size_t width);
// A caller's text with every control character turned into a blank, so that it cannot
// end its line early or forge another.
void AppendSanitized(std::string& out, std::string_view text);
// A NUL-terminated text read within its field of `size` bytes.
std::string_view FieldText(const char* field, size_t size);

struct LogLine {
    std::string_view category, keyword, value;
};
// Category up to the first blank, keyword up to the next, the value is the rest (blanks
// between skipped); the line ends at its first CR, or before an LF at its end. nullopt
// when there is no keyword.
std::optional<LogLine> SplitLine(std::string_view line);

bool DateInRange(std::string_view stamp, std::string_view startDate, std::string_view endDate);
// Letter case ignored (ASCII letters only, as the words are).
inline bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z'))
            return false;
    }
    return true;
}

// The texts of the time of day, strings 712 and 713.
struct DayHalves {
    std::string am, pm;
};
DayHalves LoadDayHalves(HINSTANCE strings);

// `value` in decimal with at least `digits` digits, zeros ahead.
void AppendDigits(std::string& out, long value, int digits);
// "MM/DD/YY" of the first 8 characters of a stamp or a date (what is there is copied).
void AppendDate(std::string& out, std::string_view stampOrDate);
// "HH:MM AM": hours above 12 reduced by 12, hour 0 stays 00.
void AppendTime(std::string& out, const Stamp& stamp, const DayHalves& halves);
void AppendDateTime(std::string& out, std::string_view text, const Stamp& stamp, const DayHalves& halves);
// "HHHH:MM" elapsed from `start` to `end`, zero when the end lies before the start.
void AppendDuration(std::string& out, const Stamp& start, const Stamp& end);

// A resource format string with its "%s" and "%d" taken from `args` in order (numbers
// already turned into text); a missing argument gives nothing, "%%" a percent sign.
void AppendFormatted(std::string& out, std::string_view format, std::initializer_list<std::string_view> args);

// Copies `text` into a caller's buffer of `size` bytes, cut to fit; its length or -1.
int CopyOut(std::string_view text, LPSTR out, int size);

} // namespace actlog

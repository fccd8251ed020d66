#include "LogText.h"

#include "vllogstrings.h"

#include "kernel/modules.h"

#include <charconv>
#include <cstring>
#include <ctime>

namespace actlog {

namespace {

void AppendDigits(std::string& out, long value, int digits)
{
    char text[24];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value < 0 ? -value : value);
    const int length = static_cast<int>(end - text);
    if (value < 0)
        out += '-';
    for (int i = length; i < digits; ++i)
        out += '0';
    out.append(text, end);
}

bool Digits(std::string_view text, size_t from, size_t count, int& value)
{
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::string LoadText(HINSTANCE strings, UINT id)
{
    char text[256];
    const int n = LoadStringA(strings, id, text, sizeof text);
    return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

} // namespace

std::string StampOf(LOGTIME time)
{
    struct tm local {};
    const time_t value = time;
    if (time < 0 || !::localtime_r(&value, &local))
        return "00000000 0000";
    std::string out;
    AppendDigits(out, local.tm_year + 1900L, 4);
    AppendDigits(out, local.tm_mon + 1, 2);
    AppendDigits(out, local.tm_mday, 2);
    out += ' ';
    AppendDigits(out, local.tm_hour, 2);
    AppendDigits(out, local.tm_min, 2);
    return out;
}

std::optional<Stamp> ParseStamp(std::string_view text)
{
    Stamp s{};
    if (text.size() < 13 || text[8] != ' ' || !Digits(text, 0, 4, s.year) || !Digits(text, 4, 2, s.month) ||
        !Digits(text, 6, 2, s.day) || !Digits(text, 9, 2, s.hour) || !Digits(text, 11, 2, s.minute))
        return std::nullopt;
    if (s.month < 1 || s.month > 12 || s.day < 1 || s.day > 31 || s.hour > 23 || s.minute > 59)
        return std::nullopt;
    return s;
}

void AppendPadded(std::string& out, std::string_view text, size_t width)
{
    if (text.size() >= width) {
        out.append(text.substr(0, width));
        return;
    }
    out.append(text);
    out.append(width - text.size(), ' ');
}

void AppendSanitized(std::string& out, std::string_view text)
{
    const size_t from = out.size();
    out.append(text);
    for (size_t i = from; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x20 || c == 0x7F)
            out[i] = ' ';
    }
}

std::string_view FieldText(const char* field, size_t size) { return {field, ::strnlen(field, size)}; }

std::optional<LogLine> SplitLine(std::string_view line)
{
    LogLine parts;
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    parts.category = line.substr(0, blank);
    size_t start = line.find_first_not_of(' ', blank);
    if (start == std::string_view::npos)
        return std::nullopt;
    blank = line.find(' ', start);
    if (blank == std::string_view::npos) {
        parts.keyword = line.substr(start);
        return parts;
    }
    parts.keyword = line.substr(start, blank - start);
    start = line.find_first_not_of(' ', blank);
    if (start != std::string_view::npos)
        parts.value = line.substr(start);
    return parts;
}

bool DateInRange(std::string_view stamp, std::string_view startDate, std::string_view endDate)
{
    const std::string_view date = stamp.substr(0, 8);
    return date >= startDate && date <= endDate;
}

bool SameWord(std::string_view a, std::string_view b)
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

DayHalves LoadDayHalves(HINSTANCE strings) { return {LoadText(strings, IDS_LOG_AM), LoadText(strings, IDS_LOG_PM)}; }

void AppendDate(std::string& out, std::string_view stampOrDate)
{
    if (stampOrDate.size() < 8)
        return;
    out.append(stampOrDate.substr(4, 2));
    out += '/';
    out.append(stampOrDate.substr(6, 2));
    out += '/';
    out.append(stampOrDate.substr(2, 2));
}

void AppendTime(std::string& out, const Stamp& stamp, const DayHalves& halves)
{
    AppendDigits(out, stamp.hour > 12 ? stamp.hour - 12 : stamp.hour, 2);
    out += ':';
    AppendDigits(out, stamp.minute, 2);
    out += ' ';
    out.append(stamp.hour < 12 ? halves.am : halves.pm);
}

void AppendDateTime(std::string& out, std::string_view text, const Stamp& stamp, const DayHalves& halves)
{
    AppendDate(out, text);
    out += ' ';
    AppendTime(out, stamp, halves);
}

void AppendDuration(std::string& out, const Stamp& start, const Stamp& end)
{
    auto minutes = [](const Stamp& s) {
        return (DaysFromCivil(s.year, s.month, s.day) * 24 + s.hour) * 60 + s.minute;
    };
    const long elapsed = minutes(end) - minutes(start);
    const long shown = elapsed > 0 ? elapsed : 0;
    AppendDigits(out, shown / 60, 4);
    out += ':';
    AppendDigits(out, shown % 60, 2);
}

void AppendFormatted(std::string& out, std::string_view format, std::initializer_list<std::string_view> args)
{
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char conversion = format[++i];
        if (conversion == 's' || conversion == 'd') {
            if (next != args.end())
                out.append(*next++);
        } else if (conversion == '%') {
            out += '%';
        } else {
            out += '%';
            out += conversion;
        }
    }
}

int CopyOut(std::string_view text, LPSTR out, int size)
{
    if (!out || size <= 0)
        return -1;
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

} // namespace actlog

/*
 * Turns times into stamps and back, splits log lines into category, keyword and value, and builds
 * the text pieces that reports are made of. SplitLine picks one of two splitters by line length,
 * and both must give the same result for the same text. The parts it returns are views into the
 * caller's line, so they live only as long as that line does. The append functions add to the end
 * of a string the caller owns, and CopyOut moves finished text into a fixed buffer.
 */
#include "LogText.h"

#include "vllogstrings.h"

#include "kernel/modules.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace actlog {

namespace {

// `value` with at least `digits` digits, zeros ahead, written at `out`; the end of it.
char* PutDigits(char* out, long value, int digits)
{
    // Shortcut for the two-digit months, days, hours and minutes that make up most of a stamp.
    if (value >= 0 && value < 100 && digits == 2) {
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        return out + 2;
    }
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value < 0 ? -value : value).ptr;
    if (value < 0)
        *out++ = '-';
    // The sign is not counted as a digit: -5 with three digits gives "-005". Nothing limits the
    // output here, so the caller's buffer must have room for all the digits.
    for (long i = end - text; i < digits; ++i)
        *out++ = '0';
    return std::copy(static_cast<const char*>(text), end, out);
}

// The caller must have checked that the range lies inside the text. On failure the value holds the
// digits read so far and must not be used.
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
    // Years are counted from March, so that a leap day is the last day of its year. For 1970-01-01
    // the year becomes 1969, giving era 4, year of era 369, day of year 306 and day of era 135080;
    // 584388 + 135080 - 719468 is 0.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The words of a line are scanned eight bytes at a time: most lines are made of blank-padded
// fields, and a byte loop over them costs more than the rest of reading the line.
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each byte of `v` that equals `c`, and no other bit.
constexpr uint64_t BytesEqual(uint64_t v, char c)
{
    constexpr uint64_t kLow = ~kHighBits;
    // The exclusive or turns each matching byte into zero. Adding 0x7F to the low seven bits then
    // sets the high bit of each byte where one of them is set, and never carries into the next
    // byte, as the sum is at most 0xFE. The final complement keeps a mark only for the zero bytes.
    const uint64_t x = v ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((x & kLow) + kLow) | x) & kHighBits;
}

// The first byte from `p` on that `marks` marks in its chunk of eight (and `test` alone
// accepts), or `end`.
template <typename Marks, typename Test>
const char* FindFirst(const char* p, const char* end, Marks marks, Test test)
{
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
    for (; end - p >= 8; p += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        if (const uint64_t m = marks(chunk)) {
            // The first byte in memory is the lowest one on a little-endian machine and the
            // highest on a big-endian one, hence the two counts. With the lowest mark at bit 23,
            // the little-endian count gives 23 / 8 = 2, the third byte.
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(m) : std::countl_zero(m);
            return p + bit / 8;
        }
    }
    // Fewer than eight bytes are left, and loading a whole chunk would read past the end.
    while (p != end && !test(*p))
        ++p;
    return p;
}

std::string LoadText(HINSTANCE strings, UINT id)
{
    char text[256];
    const int n = LoadStringA(strings, id, text, sizeof text);
    // A string that cannot be loaded becomes empty text.
    return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

} // namespace

std::string StampOf(LOGTIME time)
{
    struct tm local {};
    const time_t value = time;
    // This text has the length of a stamp, but its month 00 makes ParseStamp reject it.
    if (time < 0 || !::localtime_r(&value, &local))
        return "00000000 0000";
    char stamp[64];
    char* p = PutDigits(stamp, local.tm_year + 1900L, 4);
    p = PutDigits(p, local.tm_mon + 1, 2);
    p = PutDigits(p, local.tm_mday, 2);
    *p++ = ' ';
    p = PutDigits(p, local.tm_hour, 2);
    return std::string(stamp, PutDigits(p, local.tm_min, 2));
}

std::optional<Stamp> ParseStamp(std::string_view text)
{
    Stamp s{};
    // The length is tested first because the later tests index up to character 12. Text after the
    // thirteenth character is ignored, so "20240315 0930 x" still gives 09:30 on 15 March 2024.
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
    // Only the newly added bytes are changed. Each control character, CR and LF included, becomes
    // one blank, so text put into a log line cannot end that line early; bytes from 0x80 up stay
    // as they are.
    for (size_t i = from; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x20 || c == 0x7F)
            out[i] = ' ';
    }
}

// The length is bounded by the field's size, so a field filled to its last byte needs no
// terminator.
std::string_view FieldText(const char* field, size_t size) { return {field, ::strnlen(field, size)}; }

namespace {

#if defined(__SSE2__)
// A line of 16 to 63 bytes, as most are, is split with one bit per byte: a mask of its
// blanks and one of its CRs, made sixteen bytes at a time, the words' ends then found by
// counting zero bits.
constexpr size_t kShortLine = 64, kChunk = 16;

// Bit i stands for byte i of the line.
struct LineMarks {
    uint64_t blanks = 0, crs = 0;
};

LineMarks MarksOf(const char* p, size_t size)
{
    const __m128i blank = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r');
    LineMarks marks;
    auto mark = [&](const char* from, size_t at, int drop) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const auto bits = [&](__m128i c) {
            // The mask is widened to 64 bits before the left shift, because the last chunk can
            // start as far in as byte 48.
            return uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, c)))} >> drop << at;
        };
        marks.blanks |= bits(blank);
        marks.crs |= bits(cr);
    };
    size_t at = 0;
    for (; size - at >= kChunk; at += kChunk)
        mark(p + at, at, 0);
    // The rest, read as the sixteen bytes that end the line, those read already dropped.
    if (at != size)
        mark(p + size - kChunk, at, static_cast<int>(kChunk - (size - at)));
    return marks;
}

// For "AB  CD  20240315" the category ends at 2, the keyword runs from 4 to 6 and the value from 8
// to 16.
std::optional<LogLine> SplitByMasks(const char* p, size_t size)
{
    const LineMarks marks = MarksOf(p, size);
    // The extra bit at the line's length makes each search stop there at the latest. It fits only
    // while the length is below 64.
    const uint64_t ends = marks.blanks | marks.crs | (uint64_t{1} << size);
    // The first marked byte at or after `at`; `size` when there is none before the end.
    auto first = [](uint64_t mask, size_t at) { return static_cast<size_t>(std::countr_zero(mask & (~uint64_t{0} << at))); };
    auto blank = [&](size_t at) { return ((marks.blanks >> at) & 1) != 0; };
    auto view = [&](size_t from, size_t to) { return std::string_view(p + from, to - from); };
    const size_t categoryEnd = first(ends, 0);
    // A category that runs up to a CR or the end of the line has no keyword after it.
    if (!blank(categoryEnd))
        return std::nullopt;
    // Bits from the line's length up are never set in the blanks mask, so its complement also
    // stops the search at the end.
    const size_t keyword = first(~marks.blanks, categoryEnd);
    if (keyword == size || ((marks.crs >> keyword) & 1))
        return std::nullopt;
    const size_t keywordEnd = first(ends, keyword);
    LogLine parts{view(0, categoryEnd), view(keyword, keywordEnd), {}};
    // Without a blank after the keyword the value stays empty, and the line is still valid.
    if (blank(keywordEnd)) {
        const size_t value = first(~marks.blanks, keywordEnd);
        parts.value = view(value, first(marks.crs | (uint64_t{1} << size), value));
    }
    return parts;
}

#endif

// Takes the lines too short or too long for the masks, and every line where SSE2 is not available.
// Its rules must match those of SplitByMasks, or the same text would split differently depending
// on its length.
std::optional<LogLine> SplitWordByWord(const char* p, const char* end)
{
    auto word = [&] {
        const char* from = p;
        p = FindFirst(p, end, [](uint64_t v) { return BytesEqual(v, ' ') | BytesEqual(v, '\r'); },
                      [](char c) { return c == ' ' || c == '\r'; });
        return std::string_view(from, static_cast<size_t>(p - from));
    };
    auto blanks = [&] {
        // The complement marks the bytes that are not blank; the mask removes the other seven bits
        // of each byte.
        p = FindFirst(p, end, [](uint64_t v) { return ~BytesEqual(v, ' ') & kHighBits; },
                      [](char c) { return c != ' '; });
    };
    LogLine parts;
    parts.category = word();
    if (p == end || *p != ' ')
        return std::nullopt;
    blanks();
    if (p == end || *p == '\r')
        return std::nullopt;
    parts.keyword = word();
    if (p == end || *p != ' ')
        return parts;
    blanks();
    const char* cr = FindFirst(p, end, [](uint64_t v) { return BytesEqual(v, '\r'); }, [](char c) { return c == '\r'; });
    parts.value = std::string_view(p, static_cast<size_t>(cr - p));
    return parts;
}

} // namespace

std::optional<LogLine> SplitLine(std::string_view line)
{
    // A line ends at its first CR (a line read from a file holds an LF only at its end).
    size_t size = line.size();
    // The LF is taken off before the length picks a splitter, since neither of them treats it as
    // an end.
    if (size != 0 && line[size - 1] == '\n')
        --size;
#if defined(__SSE2__)
    if (size >= kChunk && size < kShortLine)
        return SplitByMasks(line.data(), size);
#endif
    return SplitWordByWord(line.data(), line.data() + size);
}

bool DateInRange(std::string_view stamp, std::string_view startDate, std::string_view endDate)
{
    const std::string_view date = stamp.substr(0, 8);
    // Dates written as YYYYMMDD sort as text in calendar order, so no parsing is needed. Both ends
    // are included.
    return date >= startDate && date <= endDate;
}

void AppendDigits(std::string& out, long value, int digits)
{
    char text[48];
    // The buffer holds 48 characters, so the number of digits asked for must stay below that.
    out.append(text, PutDigits(text, value, digits));
}

DayHalves LoadDayHalves(HINSTANCE strings) { return {LoadText(strings, IDS_LOG_AM), LoadText(strings, IDS_LOG_PM)}; }

void AppendDate(std::string& out, std::string_view stampOrDate)
{
    if (stampOrDate.size() < 8)
        return;
    const char* d = stampOrDate.data();
    // Puts month and day ahead of a two-digit year: "20240315" becomes "03/15/24". The characters
    // are copied unchecked.
    const char date[8] = {d[4], d[5], '/', d[6], d[7], '/', d[2], d[3]};
    out.append(date, sizeof date);
}

void AppendTime(std::string& out, const Stamp& stamp, const DayHalves& halves)
{
    // Exactly large enough for "03:45 ", which relies on the hour and minute being in the ranges
    // ParseStamp enforces.
    char time[6];
    // Hour 12 stays 12 and hour 15 becomes 03; the text added at the end tells the halves of the
    // day apart.
    char* p = PutDigits(time, stamp.hour > 12 ? stamp.hour - 12 : stamp.hour, 2);
    *p++ = ':';
    p = PutDigits(p, stamp.minute, 2);
    *p++ = ' ';
    out.append(time, p);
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
        // Counting days first makes month ends and leap days come out right: from 20240228 2330 to
        // 20240301 0015 is 1485 minutes, shown as "0024:45".
        return (DaysFromCivil(s.year, s.month, s.day) * 24 + s.hour) * 60 + s.minute;
    };
    const long elapsed = minutes(end) - minutes(start);
    // An end before its start is shown as "0000:00".
    const long shown = elapsed > 0 ? elapsed : 0;
    char text[48];
    char* p = PutDigits(text, shown / 60, 4);
    *p++ = ':';
    out.append(text, PutDigits(p, shown % 60, 2));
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
        // Both conversions insert the next argument as ready text, so numbers must be converted by
        // the caller. Without an argument left, nothing is inserted, and inserted text is not
        // searched for further percent signs.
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
    // One byte is kept for the terminator: "HELLO" into a buffer of 4 gives "HEL" and returns 3.
    // Cutting is not reported as an error.
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    if (n != 0)  // an empty field may have no data at all
        std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

} // namespace actlog

/*
 * Gives each log line its role by comparing its category and keyword with three words looked up
 * once, when the scanner is built.
 */
#include "LogScanner.h"

#include "vllogstrings.h"

namespace actlog {

// The scanner keeps a reference to the word table, so the table must outlive it.
LogScanner::LogScanner(const tagLOGWORDS& words)
    : m_words(words),
      m_start(LogWord(words, IDS_LOGW_SESSION_START)),
      m_end(LogWord(words, IDS_LOGW_SESSION_END)),
      m_detail(LogWord(words, IDS_LOGW_DETAIL))
{
}

std::optional<ScannedLine> LogScanner::Scan(std::string_view text) const
{
    const std::optional<LogLine> parts = SplitLine(text);
    if (!parts)
        return std::nullopt;
    const bool detail = SameWord(parts->category, m_detail);
    const bool start = SameWord(parts->keyword, m_start);
    // If both words were the same, the line would count as a start.
    const bool end = !start && SameWord(parts->keyword, m_end);
    ScannedLine line{LineRole::Keyword, *parts};
    if (start || end) {
        // Starts and ends need a readable stamp, because callers use it without testing again;
        // other lines pass with their value unchecked.
        const std::optional<Stamp> stamp = ParseStamp(parts->value);
        if (!stamp)
            return std::nullopt;
        line.stamp = *stamp;
        line.role = detail ? (start ? LineRole::DetailStart : LineRole::DetailEnd)
                           : (start ? LineRole::SessionStart : LineRole::SessionEnd);
    } else if (detail) {
        line.role = LineRole::Detail;
    }
    return line;
}

} // namespace actlog

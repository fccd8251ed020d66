// What a log line is to the archiver and the report builders.
#pragma once

#include "LogText.h"
#include "LogWords.h"

#include <optional>
#include <string_view>

namespace actlog {

enum class LineRole {
    SessionStart,  // keyword 1114 outside a detail block: opens a session
    SessionEnd,    // keyword 1120 outside a detail block
    DetailStart,   // category 1129, keyword 1114
    DetailEnd,     // category 1129, keyword 1120
    Detail,        // any other line of category 1129
    Keyword,       // any other line
};

struct ScannedLine {
    LineRole role;
    LogLine parts;
    Stamp stamp{};  // of the starts and ends
};

class LogScanner {
public:
    explicit LogScanner(const tagLOGWORDS& words);

    // The role of a line as read (SplitLine); nullopt for a damaged line: no keyword, or a
    // start or end without a readable stamp.
    std::optional<ScannedLine> Scan(std::string_view text) const;

    std::string_view Word(UINT id) const { return LogWord(m_words, id); }

private:
    const tagLOGWORDS& m_words;
    std::string_view m_start, m_end, m_detail;
};

} // namespace actlog

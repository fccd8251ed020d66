// The line grammar shared by the options file and the data files: "[name N]" section
// heads, "key=value" entries, comments starting with ';' or '#'. Values are stored with
// backslash escapes so that any text survives one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::cfgmgr {

struct IniLine {
    enum class Kind { Blank, Comment, Section, Entry, Other };
    Kind kind = Kind::Other;
    std::string_view section; // Section: the name before the number, or all the text
    int number = 0;           // Section: the number, -1 when the head is not "[name N]"
    std::string_view key;     // Entry: trimmed
    std::string_view value;   // Entry: everything after '=', still escaped
};

IniLine ParseIniLine(std::string_view line);

// Lines without their end (LF or CRLF).
std::vector<std::string_view> SplitLines(std::string_view text);

// A decimal int, optionally negative, with nothing but blanks around it.
std::optional<int> ParseDecimal(std::string_view text);

// Backslash, CR, LF and the other control characters become escapes; \t, \r, \n, \\ and
// \xHH are read back. An escape of another form is kept as it is written.
std::string EscapeValue(std::string_view text);
std::string UnescapeValue(std::string_view text);

} // namespace vl::cfgmgr

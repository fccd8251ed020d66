// The content of a profile (INI) file: lines of "[section]" and "key=value", and any other
// line (comments, blanks) kept as it is. Reading tolerates CR LF or LF endings and blanks
// around names and values; a value in matching quotes loses them. Writing changes only
// the lines it must and ends every line with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::kernel {

class ProfileFile {
public:
    static ProfileFile Parse(std::string_view text);
    std::string Serialize() const;

    // Names compare without regard to ASCII case; the first of two equal sections or keys counts.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;  // empty for a missing section
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Each returns whether there was something to remove.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    enum class Kind { Section, Entry, Other };
    struct Line {
        Kind kind;
        std::string name;   // section or key name, trimmed
        std::string value;  // an entry's value, trimmed, quotes kept
        std::string text;   // the line as it is written
    };
    struct Range {
        size_t header;  // the section line
        size_t end;     // one past its last line
    };

    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(const Range& range, std::string_view key) const;

    std::vector<Line> m_lines;
};

} // namespace vl::kernel

/*
 * Splits INI-style text into lines, sorts each line into a kind, and converts values to and from
 * their escaped form. SplitLines cuts the text, and ParseIniLine examines one line without knowing
 * its neighbours, so the order of heads and entries is for the caller to check. Entry values come
 * out still escaped; UnescapeValue is a separate step and undoes EscapeValue exactly.
 */
#include "IniText.h"

#include <charconv>

namespace vl::cfgmgr {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The byte that two hex digits stand for.
std::optional<char> HexByte(std::string_view digits)
{
    unsigned value = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // All three tests are needed: "G1" is no number, "4G" stops after one digit, and "4" at the
    // end of a value is too short.
    if (err != std::errc() || end != digits.data() + digits.size() || digits.size() != 2)
        return std::nullopt;
    return static_cast<char>(value);
}

// "[name N]": a name of letters, blanks, a number of at most 65535. Any other bracketed
// text is a section too (number -1), so that it ends the one before it.
void ParseSection(std::string_view inner, IniLine& line)
{
    line.kind = IniLine::Kind::Section;
    line.section = inner;
    // Set before the checks, so every early return leaves the whole bracket text with -1.
    line.number = -1;
    inner = Trim(inner);
    // Splits at the last blank: "[abc 12]" gives "abc" and 12. "[a b 3]" gives the name "a b",
    // whose blank fails the letter test below.
    const size_t blank = inner.find_last_of(" \t");
    if (blank == std::string_view::npos)
        return;
    const std::string_view name = Trim(inner.substr(0, blank));
    const std::optional<int> number = ParseDecimal(inner.substr(blank + 1));
    if (name.empty() || !number || *number < 0 || *number > 0xFFFF)
        return;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return;
    line.section = name;
    line.number = *number;
}

} // namespace

IniLine ParseIniLine(std::string_view text)
{
    IniLine line;
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        line.kind = IniLine::Kind::Blank;
    } else if (trimmed.front() == ';' || trimmed.front() == '#') {
        line.kind = IniLine::Kind::Comment;
    } else if (trimmed.front() == '[') {
        if (trimmed.back() == ']')
            ParseSection(trimmed.substr(1, trimmed.size() - 2), line);
    } else if (const size_t eq = text.find('='); eq != std::string_view::npos) {
        line.key = Trim(text.substr(0, eq));
        line.value = text.substr(eq + 1);
        line.kind = line.key.empty() ? IniLine::Kind::Other : IniLine::Kind::Entry;
    }
    return line;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // The last line had no newline. When the text does end in one, the loop stops by itself
        // without an extra empty line: "a\n" is one line, "a\n\nb" three.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<int> ParseDecimal(std::string_view text)
{
    text = Trim(text);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses trailing characters, as in "12x", and numbers that do not fit an int. A minus sign
    // is accepted, so callers check the range.
    if (err != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string EscapeValue(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative and pass for a control
        // character below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (u < 0x20 || u == 0x7F)
            out += {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
        else
            out += c;
    }
    return out;
}

std::string UnescapeValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and stands for itself.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == '\\' || next == 'r' || next == 'n' || next == 't') {
            out += next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
            ++i;
        } else if (const std::optional<char> byte = next == 'x' ? HexByte(text.substr(i + 2, 2)) : std::nullopt) {
            out += *byte;
            // With the loop's own step this passes the four characters of \x1B.
            i += 3;
        } else {
            // An unknown escape is kept as written: only the backslash is added here, and the next
            // round copies the character after it.
            out += text[i];
        }
    }
    return out;
}

} // namespace vl::cfgmgr

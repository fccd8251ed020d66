/*
 * Holds a profile as a vector of lines, each with its raw text beside the name and value parsed
 * from it, and answers lookups and edits on that vector. Lookups go through FindSection for a
 * range and then FindKey for an index within it; both are positions in m_lines, so they hold only
 * until the next insert or erase. Serialize writes nothing but the text of each line, so an edit
 * has to keep that text in step with the name and value.
 */
#include "ProfileFile.h"

#include "AsciiCase.h"
#include "Paths.h"

namespace vl::kernel {

namespace {

// The result is a view into `text`. All-blank input must return early, since substr would throw on
// a start of npos.
std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string_view Unquoted(std::string_view value)
{
    // The size test keeps a lone quote from matching itself. One pair comes off: "a b" in quotes
    // gives a b, while mixed quotes stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string EntryText(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + std::string(value);
}

// Names that differ only in case are one name; the first spelling is listed.
void AddDistinct(std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& known : names) {
        if (EqualsIgnoringAsciiCase(known, name))
            return;
    }
    names.push_back(name);
}

} // namespace

ProfileFile ProfileFile::Parse(std::string_view text)
{
    ProfileFile file;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view raw = text.substr(0, newline);
        // A last line without a newline takes all that is left. Text ending in a newline gives no
        // extra blank line: "a\n" is one line, "a\nb" two.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (raw.ends_with('\r'))
            raw.remove_suffix(1);
        const std::string_view line = Trim(raw);
        // Starts as Other with the untrimmed text, so a line not recognised below is written back
        // with its indentation.
        Line parsed{Kind::Other, {}, {}, std::string(raw)};
        if (line.starts_with('[')) {
            const size_t close = line.find(']');
            parsed.kind = Kind::Section;
            // For "[ab]" close is 3, so two characters are taken from index 1. Without a ']' the
            // name runs to the end of the line.
            parsed.name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        } else if (const size_t equals = line.find('='); equals != std::string_view::npos && !line.starts_with(';')) {
            // The first '=' splits: "a=b=c" is key "a" with value "b=c". With nothing before the
            // '=' the line stays Other.
            parsed.name = Trim(line.substr(0, equals));
            parsed.value = Trim(line.substr(equals + 1));
            if (!parsed.name.empty())
                parsed.kind = Kind::Entry;
        }
        file.m_lines.push_back(std::move(parsed));
    }
    return file;
}

std::string ProfileFile::Serialize() const
{
    std::string text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

std::optional<ProfileFile::Range> ProfileFile::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && EqualsIgnoringAsciiCase(m_lines[i].name, section)) {
            // The section reaches to the next header or the end of the file: [a], x=1, a blank and
            // [b] give {0, 3} for "a". Entries above the first header belong to no section and are
            // not found.
            size_t end = i + 1;
            while (end < m_lines.size() && m_lines[end].kind != Kind::Section)
                ++end;
            return Range{i, end};
        }
    }
    return std::nullopt;
}

std::optional<size_t> ProfileFile::FindKey(const Range& range, std::string_view key) const
{
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (m_lines[i].kind == Kind::Entry && EqualsIgnoringAsciiCase(m_lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

std::vector<std::string> ProfileFile::SectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Section)
            AddDistinct(names, line.name);
    }
    return names;
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    // Only the first section of that name is listed, the same one Value searches.
    if (const std::optional<Range> range = FindSection(section)) {
        for (size_t i = range->header + 1; i < range->end; ++i) {
            if (m_lines[i].kind == Kind::Entry)
                AddDistinct(names, m_lines[i].name);
        }
    }
    return names;
}

std::optional<std::string> ProfileFile::Value(std::string_view section, std::string_view key) const
{
    const std::optional<Range> range = FindSection(section);
    const std::optional<size_t> line = range ? FindKey(*range, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    return std::string(Unquoted(m_lines[*line].value));
}

void ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::optional<Range> range = FindSection(section);
    if (!range) {
        // Sets a new section off with a blank line, unless the file is empty or already ends in
        // one.
        if (!m_lines.empty() && !Trim(m_lines.back().text).empty())
            m_lines.push_back(Line{Kind::Other, {}, {}, {}});
        m_lines.push_back(Line{Kind::Section, std::string(section), {}, "[" + std::string(section) + "]"});
        m_lines.push_back(Line{Kind::Entry, std::string(key), std::string(value), EntryText(key, value)});
        return;
    }
    if (const std::optional<size_t> line = FindKey(*range, key)) {
        Line& entry = m_lines[*line];
        entry.value = value;
        // Uses the name found in the file, not `key`: setting "KEY" over "Key = 1" to 2 writes
        // "Key=2".
        entry.text = EntryText(entry.name, value);
        return;
    }
    // After the section's last entry, so blank lines and comments before the next stay there.
    size_t at = range->header + 1;
    // With no entry in the section, `at` stays right below the header. For [a], x=1, ;note, [b] it
    // moves from 1 to 2, ahead of the comment.
    for (size_t i = at; i < range->end; ++i) {
        if (m_lines[i].kind == Kind::Entry)
            at = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{Kind::Entry, std::string(key), std::string(value), EntryText(key, value)});
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key)
{
    const std::optional<Range> range = FindSection(section);
    const std::optional<size_t> line = range ? FindKey(*range, key) : std::nullopt;
    if (!line)
        return false;
    // Only the first match goes; a later entry with the same key is then the one Value finds.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool ProfileFile::DeleteSection(std::string_view section)
{
    const std::optional<Range> range = FindSection(section);
    if (!range)
        return false;
    // Comments and blank lines up to the next header go with the section.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

} // namespace vl::kernel

/*
 * Turns the text of a data file into sections and lets a reader check one section's fields
 * strictly. LoadDataFile reads the file and hands its text to ParseDataFile, which stops at the
 * first bad line. A SectionFields object then goes over one section: Text and Number take fields
 * by key, and AllTaken, called last, refuses what is left. Errors travel as a message in a string
 * the caller owns.
 */
#include "DataFile.h"

#include "IniText.h"
#include "vlcfgmgr.h"

#include <cerrno>
#include <fstream>
#include <sstream>

namespace vl::cfgmgr {

std::optional<std::vector<DataSection>> ParseDataFile(std::string_view text, std::string& error)
{
    std::vector<DataSection> sections;
    int number = 0;
    for (std::string_view raw : SplitLines(text)) {
        // Counted before parsing, and blank and comment lines count too, so the number matches
        // what an editor shows.
        ++number;
        const IniLine line = ParseIniLine(raw);
        switch (line.kind) {
        case IniLine::Kind::Blank:
        case IniLine::Kind::Comment:
            break;
        case IniLine::Kind::Section:
            // ParseIniLine gives -1 to a bracketed head that is not a name and a number.
            if (line.number < 0) {
                error = "line " + std::to_string(number) + ": a section head is [kind N]";
                return std::nullopt;
            }
            sections.push_back({std::string(line.section), line.number, number, {}});
            break;
        case IniLine::Kind::Entry:
            if (!sections.empty()) {
                sections.back().fields.emplace_back(line.key, UnescapeValue(line.value));
                break;
            }
            // An entry before the first head belongs to no section and is refused like an unknown
            // line.
            [[fallthrough]];
        case IniLine::Kind::Other:
            error = "line " + std::to_string(number) + ": not a section head, an entry or a comment";
            return std::nullopt;
        }
    }
    return sections;
}

int LoadDataFile(const std::string& path, std::vector<DataSection>& sections, std::string& error)
{
    if (path.empty()) {
        error = "the program directory is not known";
        return VLCFG_E_NO_FILE;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + " cannot be opened";
        return errno == ENOENT ? VLCFG_E_NO_FILE : VLCFG_E_DAMAGED;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        error = path + " cannot be read";
        return VLCFG_E_DAMAGED;
    }
    std::optional<std::vector<DataSection>> parsed = ParseDataFile(content.str(), error);
    if (!parsed)
        return VLCFG_E_DAMAGED;
    // Reached only after a full parse, so on failure the caller's sections stay as they were. An
    // empty file succeeds with no sections.
    sections = std::move(*parsed);
    return 0;
}

// Keeps references to the section and the error string, so both must outlive this object. m_taken
// has one flag for each field, at the same index.
SectionFields::SectionFields(const DataSection& section, std::string& error)
    : m_section(section)
    , m_error(error)
    , m_taken(section.fields.size(), false)
{
}

bool SectionFields::Fail(const std::string& reason)
{
    m_error = "[" + m_section.kind + " " + std::to_string(m_section.number) + "] at line " +
              std::to_string(m_section.line) + ": " + reason;
    return false;
}

const std::string* SectionFields::Take(std::string_view key)
{
    const std::string* found = nullptr;
    for (size_t i = 0; i < m_section.fields.size(); ++i) {
        // Marks only the first field with this key. A repeated one stays unmarked, and AllTaken
        // reports it.
        if (m_section.fields[i].first == key && !found) {
            m_taken[i] = true;
            found = &m_section.fields[i].second;
        }
    }
    return found;
}

bool SectionFields::Text(std::string_view key, size_t maxLength, bool required, std::string& out)
{
    const std::string* value = Take(key);
    if (!value)
        return !required || Fail(std::string(key) + " is missing");
    // The length is that of the unescaped value: \x41 counts as one character.
    if (value->size() > maxLength)
        return Fail(std::string(key) + " is longer than " + std::to_string(maxLength) + " characters");
    out = *value;
    return true;
}

bool SectionFields::Number(std::string_view key, long min, long max, long& out)
{
    const std::string* value = Take(key);
    if (!value)
        return true;
    const std::optional<int> number = ParseDecimal(*value);
    // Text that is no decimal number fails just like one out of range; both limits are themselves
    // allowed.
    if (!number || *number < min || *number > max)
        return Fail(std::string(key) + " is not a number from " + std::to_string(min) + " to " + std::to_string(max));
    out = *number;
    return true;
}

bool SectionFields::AllTaken()
{
    for (size_t i = 0; i < m_taken.size(); ++i)
        if (!m_taken[i])
            return Fail("unknown or repeated field " + m_section.fields[i].first);
    return true;
}

} // namespace vl::cfgmgr

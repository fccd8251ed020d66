/*
 * Edits the options text as plain lines, with no parsed copy beside them: a search goes through
 * the lines from the top and follows the section heads to know the current group. Find and Set
 * share FindEntry, so Set changes the very line that Find would return. If there is none, Set adds
 * a line where FindLastLineOfGroup says, or else a new section at the end. Text ends each line
 * with LF, so CRLF input comes out as LF.
 */
#include "OptionsDocument.h"

#include "IniText.h"
#include "kernel/AsciiCase.h"

namespace vl::cfgmgr {

namespace {

constexpr std::string_view kGroupSection = "group";
constexpr std::string_view kHeader =
    "; Velmora options: [group N] sections of id=value lines (\\\\, \\r, \\n, \\t, \\xHH escaped)";

// The group a line opens: its number for "[group N]", -1 for another section, nullopt
// for a line that opens none.
std::optional<int> OpenedGroup(const IniLine& line)
{
    if (line.kind != IniLine::Kind::Section)
        return std::nullopt;
    // A foreign section has to give -1 and not nullopt; otherwise its entries would count for the
    // group before it.
    return line.number >= 0 && kernel::EqualsIgnoringAsciiCase(line.section, kGroupSection) ? line.number : -1;
}

std::string EntryLine(int id, std::string_view value)
{
    return std::to_string(id) + "=" + EscapeValue(value);
}

} // namespace

OptionsDocument::OptionsDocument(std::string_view text)
{
    for (std::string_view line : SplitLines(text))
        m_lines.emplace_back(line);
}

std::optional<size_t> OptionsDocument::FindEntry(int group, int id) const
{
    // Lines before the first section head belong to no group.
    int current = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const IniLine line = ParseIniLine(m_lines[i]);
        if (const std::optional<int> opened = OpenedGroup(line))
            current = *opened;
        else if (current == group && line.kind == IniLine::Kind::Entry && ParseDecimal(line.key) == id)
            return i;
    }
    return std::nullopt;
}

// Finds the line after which a new entry goes: the last one that is not blank in the group's first
// section. For "[group 4]", "25=a", "", "[group 7]" it gives index 1, so the entry goes in before
// the blank line.
std::optional<size_t> OptionsDocument::FindLastLineOfGroup(int group) const
{
    std::optional<size_t> last;
    int current = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const IniLine line = ParseIniLine(m_lines[i]);
        if (const std::optional<int> opened = OpenedGroup(line)) {
            if (last && current == group)
                return last; // the first section of the group gets the new line
            current = *opened;
            // The head itself counts, so a section without entries still gives a place.
            if (current == group)
                last = i;
        } else if (current == group && line.kind != IniLine::Kind::Blank) {
            last = i;
        }
    }
    return last;
}

std::optional<std::string> OptionsDocument::Find(int group, int id) const
{
    const std::optional<size_t> index = FindEntry(group, id);
    if (!index)
        return std::nullopt;
    return UnescapeValue(ParseIniLine(m_lines[*index]).value);
}

void OptionsDocument::Set(int group, int id, std::string_view value)
{
    if (const std::optional<size_t> index = FindEntry(group, id)) {
        m_lines[*index] = EntryLine(id, value);
        return;
    }
    if (const std::optional<size_t> last = FindLastLineOfGroup(group)) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*last + 1), EntryLine(id, value));
        return;
    }
    if (m_lines.empty())
        m_lines.emplace_back(kHeader);
    // The blank line sets the new section apart from what stands above it.
    m_lines.emplace_back();
    m_lines.push_back("[group " + std::to_string(group) + "]");
    m_lines.push_back(EntryLine(id, value));
}

std::string OptionsDocument::Text() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace vl::cfgmgr

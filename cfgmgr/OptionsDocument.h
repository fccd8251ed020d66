// The text of the options file as lines, so that a change rewrites one line and keeps
// everything else (comments, lines it does not understand) as it was.
//
//   ; comment
//   [group 4]
//   25=Terminal
//   26=12
//
// A value is the text after '=', escaped as IniText does; numbers are decimal text.
// Where an address appears twice, the first line counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::cfgmgr {

class OptionsDocument {
public:
    explicit OptionsDocument(std::string_view text);

    std::optional<std::string> Find(int group, int id) const;
    void Set(int group, int id, std::string_view value);
    std::string Text() const;

private:
    // Index of the line holding (group, id), or of the section head of `group`.
    std::optional<size_t> FindEntry(int group, int id) const;
    std::optional<size_t> FindLastLineOfGroup(int group) const;

    std::vector<std::string> m_lines;
};

} // namespace vl::cfgmgr

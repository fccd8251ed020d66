// The shipped data files (VLMODEM.DAT, VLTERM.DAT): "[kind N]" sections of key=value
// lines, '#' or ';' comments, values escaped as IniText reads them. A data file that
// breaks any rule is refused whole, with the line and the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vl::cfgmgr {

struct DataSection {
    std::string kind;
    int number = 0;
    int line = 0; // of the head, from 1
    std::vector<std::pair<std::string, std::string>> fields; // unescaped values
};

// nullopt, with `error` set, for a line of no known form or an entry before any section.
std::optional<std::vector<DataSection>> ParseDataFile(std::string_view text, std::string& error);

// Reads and parses the file at `path`: 0, VLCFG_E_NO_FILE or VLCFG_E_DAMAGED (with the
// reason in `error`).
int LoadDataFile(const std::string& path, std::vector<DataSection>& sections, std::string& error);

// Takes a section's fields one by one and refuses keys that no one took, so that a typing
// error in a data file is found when it is read, not when the record is used.
class SectionFields {
public:
    SectionFields(const DataSection& section, std::string& error);

    // False (with the error set) when the text is longer than `maxLength`, or missing
    // while `required`.
    bool Text(std::string_view key, size_t maxLength, bool required, std::string& out);
    // `out` keeps its value when the key is absent.
    bool Number(std::string_view key, long min, long max, long& out);
    // False when a field was not taken or appears twice.
    bool AllTaken();

    bool Fail(const std::string& reason);

private:
    const std::string* Take(std::string_view key);

    const DataSection& m_section;
    std::string& m_error;
    std::vector<bool> m_taken;
};

} // namespace vl::cfgmgr

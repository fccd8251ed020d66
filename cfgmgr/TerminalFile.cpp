/*
 * Turns the [terminal N] sections of a text file into fixed-size binary records. LoadDataFile
 * splits the file into sections, ReadTerminal checks and packs one of them, and LoadTerminalFile
 * gathers the records in file order and refuses a repeated number. The first failure ends the
 * load, and the caller's vector is replaced only after every section has passed.
 */
#include "TerminalFile.h"

#include "DataFile.h"
#include "kernel/LittleEndian.h"
#include "vlcfgmgr.h"

#include <algorithm>
#include <optional>
#include <set>

namespace vl::cfgmgr {

namespace {

// TerminalRecord spells its size as a plain number; this ties it to the constant that belongs with
// the offsets used below.
static_assert(std::tuple_size_v<TerminalRecord> == VLCFG_TERMINAL_RECORD);

std::optional<TerminalRecord> ReadTerminal(const DataSection& section, std::string& error)
{
    SectionFields fields(section, error);
    if (section.kind != "terminal") {
        fields.Fail("a terminal file holds [terminal N] sections");
        return std::nullopt;
    }
    if (section.number < 1) {
        fields.Fail("emulation numbers start at 1");
        return std::nullopt;
    }
    std::string name;
    std::string type;
    long offered = 1;
    long columns = 80;
    long rows = 24;
    if (!fields.Text("name", VLCFG_TERMINAL_NAME_SIZE - 1, true, name) || !fields.Number("offered", 0, 1, offered) ||
        !fields.Number("columns", 1, 255, columns) || !fields.Number("rows", 1, 255, rows) ||
        !fields.Text("type", VLCFG_TERMINAL_TYPE_SIZE - 1, false, type) || !fields.AllTaken())
        return std::nullopt;
    // Zeroed first, so the name and type copied in, each limited to one byte less than its field,
    // are followed by a NUL.
    TerminalRecord record {};
    std::copy(name.begin(), name.end(), record.begin() + VLCFG_TERMINAL_NAME);
    record[VLCFG_TERMINAL_OFFERED] = static_cast<BYTE>(offered);
    SetWord(record.data(), VLCFG_TERMINAL_NUMBER, static_cast<WORD>(section.number));
    SetWord(record.data(), VLCFG_TERMINAL_COLUMNS, static_cast<WORD>(columns));
    SetWord(record.data(), VLCFG_TERMINAL_ROWS, static_cast<WORD>(rows));
    std::copy(type.begin(), type.end(), record.begin() + VLCFG_TERMINAL_TYPE);
    return record;
}

} // namespace

int LoadTerminalFile(const std::string& path, std::vector<TerminalRecord>& out, std::string& error)
{
    std::vector<DataSection> sections;
    if (const int result = LoadDataFile(path, sections, error); result != 0)
        return result;
    std::vector<TerminalRecord> records;
    std::set<int> numbers;
    for (const DataSection& section : sections) {
        std::optional<TerminalRecord> record = ReadTerminal(section, error);
        if (!record)
            return VLCFG_E_DAMAGED;
        // The second member of the insert result is false when the number was already in the set.
        if (!numbers.insert(section.number).second) {
            error = "terminal " + std::to_string(section.number) + " appears twice";
            return VLCFG_E_DAMAGED;
        }
        records.push_back(*record);
    }
    out = std::move(records);
    return 0;
}

} // namespace vl::cfgmgr

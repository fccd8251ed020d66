/*
 * Turns the sections of a modem file into finished byte records and looks them up. Load works in
 * stages: LoadDataFile splits the file, ReadSection checks each section by itself, and
 * BuildRecords checks how the sections refer to each other and lays out the bytes. The caller's
 * database is assigned only when all stages have passed, so a refused file leaves it as it was.
 * Lookups scan the records and return pointers into the vector, which hold only until the database
 * is loaded again or destroyed.
 */
#include "ModemDatabase.h"

#include "DataFile.h"
#include "kernel/AsciiCase.h"
#include "kernel/LittleEndian.h"
#include "vlcfgmgr.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace vl::cfgmgr {

namespace {

constexpr long kLastNumber = 0x7FFE; // 0x7FFF is the custom modem's
constexpr size_t kMaxCommandLength = 1024;

using Commands = std::array<std::string, kModemCommandSlots.size()>;

// Numbers are held as long, as SectionFields reads them. ReadSection gives each one a range that
// fits its BYTE or WORD, and the casts in BuildRecord rely on that.
struct ModemHead {
    std::string name;
    long speed = 0;
    long format = 1;
    long flags = 0;
    long link = 0;
};

// One checked section. For a continuation `head` keeps its defaults; BuildRecords uses the head of
// the linking modem instead.
struct ParsedSection {
    bool continuation = false;
    WORD number = 0;
    ModemHead head;
    Commands commands;
};

bool ReadCommands(SectionFields& fields, Commands& commands)
{
    // Unnamed slots are skipped here and stay empty strings. BuildRecord still writes a NUL for
    // each, which keeps the later slots in position: "reset" is the tenth string whatever the
    // first nine hold.
    for (size_t i = 0; i < kModemCommandSlots.size(); ++i)
        if (!kModemCommandSlots[i].empty() && !fields.Text(kModemCommandSlots[i], kMaxCommandLength, false, commands[i]))
            return false;
    return true;
}

std::optional<ParsedSection> ReadSection(const DataSection& section, std::string& error)
{
    SectionFields fields(section, error);
    ParsedSection parsed;
    parsed.continuation = section.kind == "continuation";
    if (!parsed.continuation && section.kind != "modem") {
        fields.Fail("a modem file holds [modem N] and [continuation N] sections");
        return std::nullopt;
    }
    if (section.number < 1 || section.number > kLastNumber) {
        fields.Fail("record numbers run from 1 to " + std::to_string(kLastNumber));
        return std::nullopt;
    }
    // The range check above must come first, as the cast would turn 65537 into 1.
    parsed.number = static_cast<WORD>(section.number);
    ModemHead& head = parsed.head;
    // A continuation reads no head keys, so a name or link written in one is still untaken when
    // AllTaken is asked.
    const bool headRead = parsed.continuation ||
                          (fields.Text("name", kModemNameLength, true, head.name) &&
                           fields.Number("speed", 0, 255, head.speed) && fields.Number("format", 0, 255, head.format) &&
                           fields.Number("flags", 0, 0xFFFF, head.flags) && fields.Number("link", 0, kLastNumber, head.link));
    if (!headRead || !ReadCommands(fields, parsed.commands) || !fields.AllTaken())
        return std::nullopt;
    return parsed;
}

// Lays out the fixed head, then every command slot with its NUL, so a record without commands is
// VLCFG_MODEM_HEAD + 15 bytes long. Number and link are parameters of their own because a
// continuation shares its modem's head but not these two.
std::vector<BYTE> BuildRecord(const ModemHead& head, WORD number, WORD link, const Commands& commands)
{
    // Starting from zeros pads a short name and clears the head bytes that are not set below.
    std::vector<BYTE> bytes(VLCFG_MODEM_HEAD, 0);
    std::copy(head.name.begin(), head.name.end(), bytes.begin() + VLCFG_MODEM_NAME);
    SetWord(bytes.data(), VLCFG_MODEM_NUMBER, number);
    bytes[VLCFG_MODEM_SPEED] = static_cast<BYTE>(head.speed);
    bytes[VLCFG_MODEM_FORMAT] = static_cast<BYTE>(head.format);
    SetWord(bytes.data(), VLCFG_MODEM_LINK, link);
    SetWord(bytes.data(), VLCFG_MODEM_FLAGS, static_cast<WORD>(head.flags));
    for (const std::string& command : commands) {
        bytes.insert(bytes.end(), command.begin(), command.end());
        bytes.push_back(0);
    }
    return bytes;
}

bool Refuse(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

std::string NameKey(std::string_view name)
{
    return kernel::AsciiLower(name);
}

// Joins each modem with its continuation; every continuation belongs to exactly one modem.
bool BuildRecords(const std::vector<ParsedSection>& sections, std::vector<ModemRecord>& records, std::string& error)
{
    // Holds pointers into `sections`, which must not change meanwhile. The map is filled
    // completely before links are followed, so a modem may stand before its continuation in the
    // file.
    std::map<WORD, const ParsedSection*> byNumber;
    std::map<std::string, WORD> names;
    for (const ParsedSection& section : sections) {
        // Modems and continuations share one range of numbers, since FindByNumber searches both.
        if (!byNumber.emplace(section.number, &section).second)
            return Refuse(error, "record " + std::to_string(section.number) + " appears twice");
        // Keyed by the lower-case name, because FindByName ignores case and could reach only the
        // first of two such modems.
        if (!section.continuation && !names.emplace(NameKey(section.head.name), section.number).second)
            return Refuse(error, "the name " + section.head.name + " appears twice");
    }
    std::map<WORD, WORD> owners; // continuation number -> modem number
    for (const ParsedSection& section : sections) {
        if (section.continuation)
            continue;
        const WORD link = static_cast<WORD>(section.head.link);
        ModemRecord record {section.number, false, section.head.name,
                            BuildRecord(section.head, section.number, link, section.commands)};
        // The limit holds for listed records only. A continuation is added below without it, which
        // is why long commands can move there.
        if (record.bytes.size() > kModemListBuffer)
            return Refuse(error, "modem " + std::to_string(section.number) + " is longer than " +
                           std::to_string(kModemListBuffer) + " bytes: move its commands to a continuation");
        records.push_back(std::move(record));
        if (link == 0)
            continue;
        const auto target = byNumber.find(link);
        if (target == byNumber.end() || !target->second->continuation)
            return Refuse(error, "modem " + std::to_string(section.number) + " links to " + std::to_string(link) +
                           ", which is no continuation");
        if (!owners.emplace(link, section.number).second)
            return Refuse(error, "continuation " + std::to_string(link) + " is linked twice");
        // With [modem 3] and link=103 the list gets record 3 with link 103, then record 103 with
        // the same name, speed, format and flags, link 0 and the commands of [continuation 103].
        records.push_back({link, true, section.head.name, BuildRecord(section.head, link, 0, target->second->commands)});
    }
    // Needs the finished `owners` map, so it cannot be merged into the loop above.
    for (const ParsedSection& section : sections)
        if (section.continuation && !owners.count(section.number))
            return Refuse(error, "continuation " + std::to_string(section.number) + " is linked by no modem");
    return true;
}

} // namespace

int ModemDatabase::Load(const std::string& path, ModemDatabase& out, std::string& error)
{
    std::vector<DataSection> sections;
    if (const int result = LoadDataFile(path, sections, error); result != 0)
        return result;
    std::vector<ParsedSection> parsed;
    for (const DataSection& section : sections) {
        std::optional<ParsedSection> one = ReadSection(section, error);
        if (!one)
            return VLCFG_E_DAMAGED;
        parsed.push_back(std::move(*one));
    }
    std::vector<ModemRecord> records;
    if (!BuildRecords(parsed, records, error))
        return VLCFG_E_DAMAGED;
    out.m_records = std::move(records);
    return 0;
}

const ModemRecord* ModemDatabase::FindByName(std::string_view name) const
{
    // A continuation carries its modem's name, so without this test the name could lead to the
    // wrong record of the pair.
    for (const ModemRecord& record : m_records)
        if (!record.continuation && kernel::EqualsIgnoringAsciiCase(record.name, name))
            return &record;
    return nullptr;
}

const ModemRecord* ModemDatabase::FindByNumber(WORD number) const
{
    // Continuations are found too: this is how the number in a record's link leads to the full
    // record.
    for (const ModemRecord& record : m_records)
        if (record.number == number)
            return &record;
    return nullptr;
}

// Picks the smallest listed record that is strictly greater than `last`, so the vector needs no
// sorting. With modems 3 "Beta" and 5 "alpha", name order gives 5, 3, then null; number order
// gives 3, 5, then null.
const ModemRecord* ModemDatabase::Following(const ModemRecord* last, int key) const
{
    // Name order breaks ties by number, so a continuation (which carries its modem's
    // name) still has a place in it.
    const auto order = [key](const ModemRecord& r) {
        // The empty string gives both branches the same tuple type and leaves the number alone to
        // decide.
        return key == VLCFG_KEY_NAME ? std::make_tuple(NameKey(r.name), r.number) : std::make_tuple(std::string(), r.number);
    };
    const ModemRecord* best = nullptr;
    for (const ModemRecord& record : m_records) {
        if (record.continuation || (last && !(order(*last) < order(record))))
            continue;
        if (!best || order(record) < order(*best))
            best = &record;
    }
    return best;
}

} // namespace vl::cfgmgr

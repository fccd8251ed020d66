// vlres holds every resource its manifest lists, with the kind the manifest gives, and
// the manifest lists every id the include/ headers name.
#include "VlresModule.h"

#include "kernel/LittleEndian.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace vl::test {
namespace {

// Three sources are held against each other: the manifest, the id headers and the loaded module.
// ReadManifest and ReadIdHeaders parse the first two from paths that come in as macros. One test
// then goes from manifest rows to the module, and another from header constants to manifest rows.
// Rows and constants meet as pairs of kind and id in text form, so a numeric id must be written in
// the manifest as plain decimal digits, without leading zeros.
struct Row {
    std::string id;
    std::string kind;
    std::string user;
    std::string form;  // tables only
    // Counted from 1 with comments and blank lines included, so a failure message gives the line
    // as an editor shows it.
    int line;
};

// The first line that is neither blank nor a comment is taken as the heading. A wrong heading is
// reported, but reading goes on. A file that cannot be opened gives an empty list, so callers must
// treat no rows as a failure where it matters.
std::vector<Row> ReadManifest()
{
    std::ifstream in(VLRES_MANIFEST);
    std::vector<Row> rows;
    std::string text;
    bool seenHeading = false;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream cells(text);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        if (!seenHeading) {
            seenHeading = true;
            EXPECT_EQ(fields, (std::vector<std::string>{"id", "kind", "user", "form"})) << "heading, line " << line;
            continue;
        }
        // Splitting yields no cell after a final tab, and a row may leave its last columns out. A
        // row of three cells gets an empty form here, which keeps the four reads below in range.
        fields.resize(4);
        rows.push_back({fields[0], fields[1], fields[2], fields[3], line});
    }
    return rows;
}

// What the kind of a header constant is, by its prefix; VLERR_ codes are strings at
// their negated value.
struct IdConstant {
    std::string name;
    std::string kind;
    long id;
};

std::vector<IdConstant> ReadIdHeaders()
{
    // Constants with other prefixes, such as IDC_ for controls, are passed over. No prefix here
    // begins another, so the order of the entries does not matter.
    static const std::pair<std::string_view, std::string_view> kPrefixes[] = {
        {"IDS_", "string"}, {"VLERR_", "string"}, {"IDD_", "dialog"}, {"IDT_", "table"},
        {"IDB_", "bitmap"}, {"IDI_", "icon"},     {"IDR_", "menu"},
    };
    // The value is matched as briefly as possible, so blanks and a // comment behind it are left
    // out: "#define IDD_X 750  // note" gives "750". A define with nothing after its name does not
    // match and is skipped.
    static const std::regex kDefine(R"(^\s*#\s*define\s+(\w+)\s+(.*?)\s*(//.*)?$)");
    static const std::regex kNumber(R"(^\(?\s*(-?\d+)\s*\)?$)");
    std::vector<IdConstant> constants;
    std::stringstream paths(VLRES_ID_HEADERS);
    for (std::string path; std::getline(paths, path, '|');) {
        std::ifstream in(path);
        EXPECT_TRUE(in) << path;
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch define, number;
            if (!std::regex_match(text, define, kDefine))
                continue;
            const std::string name = define[1];
            const std::string value = define[2];
            for (const auto& [prefix, kind] : kPrefixes) {
                if (!name.starts_with(prefix))
                    continue;
                // Parentheses and a minus sign are accepted, but a hexadecimal number or an
                // expression is reported, and the constant is left out of the list.
                if (!std::regex_match(value, number, kNumber)) {
                    ADD_FAILURE() << path << ":" << line << ": " << name << " is not a plain number";
                    break;
                }
                const long v = std::stol(number[1]);
                // A VLERR_ constant of (-12) is stored as 12, the id its string must have.
                constants.push_back({name, std::string(kind), prefix == "VLERR_" ? -v : v});
                break;
            }
        }
    }
    return constants;
}

// The forms of the type-300 tables: a WORD count, then records of a fixed size.
struct TableForm {
    std::string_view name;
    size_t recordSize;
};
constexpr TableForm kTableForms[] = {{"devices", 6}, {"pagelist", 2}, {"cboxlist", 6}};

// Returns null for an unknown form, and also for the empty one of a row that names none.
const TableForm* FormNamed(const std::string& name)
{
    for (const TableForm& form : kTableForms)
        if (form.name == name)
            return &form;
    return nullptr;
}

// Kinds checked only for being there, with their resource types.
const std::map<std::string, WORD> kFileKinds = {{"menu", 4}, {"bitmap", 2}, {"icon", 3}, {"accelerators", 9}};

class VlresManifestTest : public VlresTest {};

TEST_F(VlresManifestTest, LoadsFromTheProgramDirectory)
{
    char path[MAX_PATH];
    // The call returns 0 on failure, and the path would then hold nothing fit to compare.
    ASSERT_GT(GetModuleFileNameA(s_module, path, sizeof path), 0u);
    EXPECT_TRUE(std::string(path).ends_with("\\prog\\vlres.dll")) << path;
}

TEST_F(VlresManifestTest, EveryRowIsInTheModuleWithItsKind)
{
    const std::vector<Row> rows = ReadManifest();
    // An unreadable manifest would otherwise pass, as the loop would have no rows to check.
    ASSERT_FALSE(rows.empty());
    // Kind and id together make the key, because resources of different kinds may share a number,
    // as the main menu and the accelerator table do.
    std::set<std::pair<std::string, std::string>> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE("manifest line " + std::to_string(row.line) + ": " + row.kind + " " + row.id);
        EXPECT_TRUE(seen.insert({row.kind, row.id}).second) << "listed twice";
        EXPECT_FALSE(row.user.empty()) << "no user named";
        std::string storage;
        const LPCSTR key = Key(row.id, storage);
        if (row.kind == "string") {
            // Strings can only be asked for by number, so a name in this column stops the test
            // before the conversion below could throw. Dialogs may have names.
            ASSERT_TRUE(IS_INTRESOURCE(key));
            EXPECT_FALSE(String(static_cast<UINT>(std::stoul(row.id))).empty()) << "missing or empty";
        } else if (row.kind == "dialog") {
            const auto dialog = Dialog(row.id);
            ASSERT_TRUE(dialog) << "missing or damaged";
            EXPECT_EQ(dialog->font.pointSize, 8);
            EXPECT_EQ(dialog->font.face, "MS Sans Serif");
        } else if (row.kind == "table") {
            const TableForm* form = FormNamed(row.form);
            ASSERT_NE(form, nullptr) << "a table needs its form (devices, pagelist, cboxlist)";
            const auto table = Resource(key, MAKEINTRESOURCE(300));
            ASSERT_TRUE(table) << "missing";
            ASSERT_GE(table->size(), 2u);
            // A devices table of 3 records must be 3 * 6 + 2 = 20 bytes long. The sizes have to
            // match exactly, so spare bytes at the end fail as well as a cut-off record.
            EXPECT_EQ(GetWord(table->data(), 0) * form->recordSize + 2, table->size()) << "count against size";
        } else if (const auto type = kFileKinds.find(row.kind); type != kFileKinds.end()) {
            EXPECT_TRUE(Resource(key, MAKEINTRESOURCE(type->second))) << "missing";
        } else {
            ADD_FAILURE() << "unknown kind";
        }
    }
}

TEST_F(VlresManifestTest, EveryIdOfTheHeadersIsInTheManifest)
{
    std::set<std::pair<std::string, std::string>> listed;
    for (const Row& row : ReadManifest())
        listed.insert({row.kind, row.id});
    const std::vector<IdConstant> constants = ReadIdHeaders();
    // If the header paths or the patterns stopped matching, no constants would be found and the
    // loop would prove nothing.
    ASSERT_FALSE(constants.empty());
    for (const IdConstant& c : constants) {
        EXPECT_TRUE(listed.contains({c.kind, std::to_string(c.id)})) << c.name << " (" << c.kind << " " << c.id << ")";
        if (c.name.starts_with("VLERR_")) {
            EXPECT_FALSE(String(static_cast<UINT>(c.id)).empty()) << c.name << " has no text";
        }
    }
}

} // namespace
} // namespace vl::test

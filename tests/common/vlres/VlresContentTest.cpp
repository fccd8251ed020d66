// What the code that reads vlres relies on beyond an id being there: the controls a
// dialog procedure addresses, the buffers strings are loaded into, the contents of the
// tables.
#include "VlresModule.h"

#include "comdlg/CommonDialogIds.h"
#include "kernel/LittleEndian.h"
#include "vldialogs.h"
#include "vlpages.h"
#include "vlstrings.h"
#include "vltables.h"

#include <algorithm>
#include <set>

namespace vl::test {
namespace {

// Reads dialogs, strings and tables from vlres and compares them with what the code using them
// counts on. ItemWithId finds a control in a parsed dialog, Range and Join build the lists of
// expected ids, and Records cuts a table into entries of one size. In the dialog and page-order
// tests a missing dialog or table stops the test by an assertion, because nothing after it could
// be read, while the comparisons themselves let the loop go on and report further differences.
class VlresContentTest : public VlresTest {};

// The result points into `dialog` and is valid only as long as that object. It is the first item
// with the id, or null when there is none.
const kernel::DialogItem* ItemWithId(const kernel::DialogTemplate& dialog, WORD id)
{
    for (const kernel::DialogItem& item : dialog.items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Both ends are included. `last` must be below 0xFFFF, because a WORD counter cannot pass that
// value to end the loop.
std::vector<WORD> Range(WORD first, WORD last)
{
    std::vector<WORD> ids;
    for (WORD id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// The parts are joined in the given order and repeated ids are kept.
std::vector<WORD> Join(std::initializer_list<std::vector<WORD>> parts)
{
    std::vector<WORD> ids;
    for (const auto& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

// The records of a type-300 table, pointing into `table`; none when its count
// disagrees with its size.
std::vector<const BYTE*> Records(const std::vector<BYTE>& table, size_t recordSize)
{
    // The table is a count word followed by its records: three records of six bytes need 2 + 3 * 6
    // = 20 bytes. The size test comes first so that the count is read only when its two bytes are
    // there.
    if (table.size() < 2 || table.size() != 2 + GetWord(table.data(), 0) * recordSize)
        return {};
    // These pointers stay valid only while the caller keeps the table alive and unchanged.
    std::vector<const BYTE*> records;
    for (size_t at = 2; at < table.size(); at += recordSize)
        records.push_back(table.data() + at);
    return records;
}

TEST_F(VlresContentTest, DialogsHoldTheControlsTheirCodeAddresses)
{
    constexpr WORD kOk = 1, kCancel = 2;
    struct Case {
        // The id is text because dialogs go by number, as "750", or by name, as
        // "VLFORMATDLGORD31".
        std::string id;
        // Empty when the template names no window class of its own.
        std::string className;
        std::vector<WORD> controls;
    };
    const Case kCases[] = {
        {"750", "", {IDC_TIMED_ERROR_ICON, IDC_TIMED_ERROR_TEXT, kOk}},
        {"4000", "cnvstat", {IDC_STATUS_TEXT, kCancel}},
        {"2003", "", {1088, 1120, 1152, 1136, 1089, 1040, 1038, kOk, kCancel}},
        {"VLFORMATDLGORD31", "", {IDC_FONT_BACKGROUND, 1136, 1137, 1138, 1139, 1038, kOk, kCancel}},
        {"11860", "", {IDC_LOG_KINDS, IDC_LOG_CREATE_REPORT, IDC_LOG_ARCHIVE, IDC_LOG_HELP, kCancel}},
        {"11861", "",
         Join({{IDC_LOG_OPTIONS_PATH, IDC_LOG_HELP, kOk, kCancel}, Range(IDC_LOG_START_YEAR, IDC_LOG_HOST_END_REASON),
               Range(IDC_LOG_REMOTE_RESULT, IDC_LOG_FORMAT_FIXED)})},
        {"11859", "", {IDC_LOG_REPORT_PATH, kOk, kCancel}},
        {"11858", "",
         Join({{IDC_LOG_REWRITE, IDC_LOG_WRITE_ARCHIVE, IDC_LOG_HELP, kOk, kCancel},
               Range(IDC_LOG_START_YEAR, IDC_LOG_END_DAY)})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("dialog " + c.id);
        const auto dialog = Dialog(c.id);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->className, c.className);
        // A missing control does not stop the loop, so one run names all that a dialog lacks.
        for (WORD id : c.controls)
            EXPECT_NE(ItemWithId(*dialog, id), nullptr) << "control " << id;
    }
}

TEST_F(VlresContentTest, ControlsHaveTheClassesTheirCodeTreatsThemAs)
{
    struct Case {
        std::string dialog;
        WORD control;
        std::string className;
        DWORD style;  // bits that must be set
    };
    // The low style bits have a meaning of their own in each window class: 0x03 is an icon for a
    // Static and an automatic check box for a Button. A style is therefore checked together with
    // its class.
    constexpr DWORD kIcon = 0x03, kOwnerDrawFixed = 0x10, kAutoRadio = 0x09, kAutoCheck = 0x03;
    const Case kCases[] = {
        {"750", IDC_TIMED_ERROR_ICON, "Static", kIcon},
        {"750", IDC_TIMED_ERROR_TEXT, "Static", 0},
        {"4000", IDC_STATUS_TEXT, "Static", 0},
        {"VLFORMATDLGORD31", IDC_FONT_BACKGROUND, "ComboBox", kOwnerDrawFixed},
        {"11860", IDC_LOG_KINDS, "ListBox", 0},
        {"11861", IDC_LOG_FORMAT_LIST, "Button", kAutoRadio},
        {"11861", IDC_LOG_FORMAT_FIXED, "Button", kAutoRadio},
        {"11861", IDC_LOG_HOST_INFO1, "Button", kAutoCheck},
        {"11861", IDC_LOG_REMOTE_ENDED, "Button", kAutoCheck},
        {"11861", IDC_LOG_START_YEAR, "Edit", 0},
        {"11858", IDC_LOG_REWRITE, "Button", kAutoCheck},
    };
    for (const Case& c : kCases) {
        const auto dialog = Dialog(c.dialog);
        ASSERT_TRUE(dialog) << c.dialog;
        const kernel::DialogItem* item = ItemWithId(*dialog, c.control);
        ASSERT_NE(item, nullptr) << c.dialog << " control " << c.control;
        EXPECT_EQ(item->className, c.className) << c.dialog << " control " << c.control;
        // Only the wanted bits are compared and others may be set too. A wanted style of 0 holds
        // for any control, so those rows check the class alone.
        EXPECT_EQ(item->style & c.style, c.style) << c.dialog << " control " << c.control;
    }
}

TEST_F(VlresContentTest, ComboBoxesHaveTheTypeTheirDialogShows)
{
    // The font dialog's name, style and size boxes are open lists; every other box drops down.
    constexpr DWORD kSimple = 1, kDropDownList = 3, kTypeMask = 3;
    // The numeric id is turned into text so that both dialogs can be looked up in the same way.
    const std::string kDirBrowse = std::to_string(IDD_DIR_BROWSE), kFont = "VLFORMATDLGORD31";
    const struct {
        std::string dialog;
        WORD control;
        DWORD type;
    } kCases[] = {
        {kDirBrowse, cmb1, kDropDownList}, {kDirBrowse, cmb2, kDropDownList}, {kFont, cmb1, kSimple},
        {kFont, cmb2, kSimple},            {kFont, cmb3, kSimple},            {kFont, cmb4, kDropDownList},
        {kFont, IDC_FONT_BACKGROUND, kDropDownList},
    };
    for (const auto& c : kCases) {
        const auto dialog = Dialog(c.dialog);
        ASSERT_TRUE(dialog) << c.dialog;
        const kernel::DialogItem* item = ItemWithId(*dialog, c.control);
        ASSERT_NE(item, nullptr) << c.dialog << " control " << c.control;
        // The type is a number in the two low bits, not a set of flags. A drop-down list, 3, also
        // contains the bit of a simple box, 1, so the whole field has to be equal.
        EXPECT_EQ(item->style & kTypeMask, c.type) << c.dialog << " control " << c.control;
    }
}

TEST_F(VlresContentTest, StringsFitTheBuffersTheirReadersLoadThemInto)
{
    struct Case {
        UINT first, last;
        // Counted without the terminator, so a reader's buffer needs one byte more: 11 characters
        // take 12 bytes.
        size_t maxLength;
    };
    const Case kCases[] = {
        {IDS_CAPTION_WARNING, IDS_CAPTION_WARNING, 59}, {IDS_CAPTION_SEVERE, IDS_CAPTION_SEVERE, 59},
        {IDS_CAPTION_ERROR, IDS_CAPTION_ERROR, 59},     {IDS_PERSONAL_BASENAME, IDS_PERSONAL_BASENAME, 11},
        {IDS_COMMON_INI, IDS_COMMON_INI, 11},           {IDS_SCRIPTS_LIBRARY, IDS_SCRIPTS_LIBRARY, 12},
        {IDS_ACTLOG_LIBRARY, IDS_ACTLOG_LIBRARY, 12},   {IDS_XFER_PROTOCOL_FIRST, IDS_XFER_PROTOCOL_LAST, 255},
        {IDS_CUSTOM_MODEM_NAME, IDS_CUSTOM_MODEM_VOICE, 259},
        {IDS_MODEM_PIECE_PREFIX, IDS_MODEM_PIECE_NO_ANSWER, 15},
        {IDS_DEVICE_COM1, IDS_DEVICE_NAMED_PIPES, 63},
    };
    // Both ends of a range are included and each id in it must have text, so an empty string in
    // the middle is reported as well.
    for (const Case& c : kCases)
        for (UINT id = c.first; id <= c.last; ++id) {
            const std::string text = String(id);
            EXPECT_FALSE(text.empty()) << "string " << id;
            EXPECT_LE(text.size(), c.maxLength) << "string " << id << ": " << text;
        }
}

TEST_F(VlresContentTest, LibraryNamesAreTheFilesInTheProgramDirectory)
{
    // Twelve characters of an 8.3 file name and the terminator fit exactly. LoadStringA returns
    // the length without the terminator, 11 for this name.
    char name[13];
    ASSERT_EQ(LoadStringA(s_module, IDS_ACTLOG_LIBRARY, name, sizeof name), 11);
    EXPECT_STREQ(name, "VLLOG32.DLL");
}

TEST_F(VlresContentTest, DeviceListNamesEveryDeviceWithAKnownType)
{
    const auto table = Resource(MAKEINTRESOURCE(IDT_DEVICE_LIST), MAKEINTRESOURCE(RT_VLTABLE));
    ASSERT_TRUE(table);
    const std::vector<const BYTE*> entries = Records(*table, 6);
    // Records returns nothing when the count and the size disagree, so this also stops on a
    // malformed table.
    ASSERT_FALSE(entries.empty());
    const std::set<WORD> kResourceDeviceTypes = {2, 3, 4, 5, 6, 11, 12, 13};
    // Pairs of number and type met so far. Inserting a pair that is already there reports false,
    // so a second entry with number 1 and type 2 would fail while number 1 with type 3 would pass.
    std::set<std::pair<WORD, WORD>> devices;
    for (size_t i = 0; i < entries.size(); ++i) {
        const BYTE* entry = entries[i];
        // An entry is three words, at byte offsets 0, 2 and 4; the first is the id of the string
        // that names the device.
        const WORD name = GetWord(entry, 0), number = GetWord(entry, 2), type = GetWord(entry, 4);
        EXPECT_FALSE(String(name).empty()) << "entry " << i;
        EXPECT_TRUE(kResourceDeviceTypes.contains(type)) << "entry " << i << " type " << type;
        EXPECT_LE(number, 16) << "entry " << i;
        // The device pages tell devices apart by number and type alone.
        EXPECT_TRUE(devices.insert({number, type}).second) << "entry " << i << " repeats a device";
    }
}

TEST_F(VlresContentTest, PageOrdersListThePagesOfTheirSheets)
{
    struct Case {
        WORD table;
        std::vector<WORD> pages;  // the pages the kind's sheet holds
    };
    const Case kCases[] = {
        {IDT_PAGES_CALLER, {IDD_PROTECT_ITEM, IDD_CALLER_PRIVILEGES, IDD_CALLER_LOGIN, IDD_CALLER_CALLBACK}},
        {IDT_PAGES_CALLHOST,
         {IDD_PROTECT_ITEM, IDD_CALLHOST_CONNECTION, IDD_CALLHOST_AUTOMATION, IDD_CALLHOST_DRIVES, IDD_DEVICE}},
        {IDT_PAGES_BEHOST, {IDD_PROTECT_ITEM, IDD_BEHOST_SETTINGS, IDD_DEVICE, IDD_BEHOST_SECURITY, IDD_BEHOST_CALLERS}},
        {IDT_PAGES_ONLINESVC,
         {IDD_PROTECT_ITEM, IDD_ONLINESVC_PROGRAMS, IDD_ONLINESVC_SETTINGS, IDD_DEVICE, IDD_ONLINESVC_OPTIONS}},
        {IDT_PAGES_GATEWAY, {IDD_PROTECT_ITEM, IDD_DEVICE_TWO_LISTS, IDD_GATEWAY_SETTINGS}},
    };
    for (const Case& c : kCases) {
        const auto table = Resource(MAKEINTRESOURCE(c.table), MAKEINTRESOURCE(RT_VLTABLE));
        ASSERT_TRUE(table) << c.table;
        std::vector<WORD> listed;
        // Here a record is a single word, the page's id. A malformed table gives no records and so
        // fails the comparison below.
        for (const BYTE* entry : Records(*table, 2))
            listed.push_back(GetWord(entry, 0));
        // Every page of the sheet once; an id the sheet does not hold would be skipped.
        std::vector<WORD> sortedListed = listed, sortedPages = c.pages;
        // Both lists are sorted as copies because the order of the pages is free here. Sorting
        // keeps duplicates, so a page listed twice makes the lists differ, which a comparison of
        // sets would not show.
        std::sort(sortedListed.begin(), sortedListed.end());
        std::sort(sortedPages.begin(), sortedPages.end());
        EXPECT_EQ(sortedListed, sortedPages) << "table " << c.table;
    }
}

} // namespace
} // namespace vl::test

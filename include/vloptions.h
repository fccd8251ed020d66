// Every option the programs read or write through the configuration manager, once:
// its address (group, id), its store, its type, its capacity and the value a reader
// uses when it is absent. Readers take address and default from here, never from a
// number of their own.
#pragma once

#include "vlcfgmgr.h"

// Describes stored settings as compile-time records and gives typed access to them. The builders
// in vlopt fill a VLOPTION with address, store, type, capacity and default, and the named
// constants and the two small functions for numbered options are made with them. A caller passes
// such a record to VLReadOption or VLWriteOption, which look at its store to choose between the
// plain and the VLReg calls of the configuration manager. VLOptionNumber adds the constant default
// on top of a read. The records hold no state, so what was written lives only behind the
// configuration manager.
enum class VLOptionStore { File, Registry };
// The type is a label that the read functions do not check: the overload a caller picks decides
// whether a number or a string is asked for. Only VLWriteOption looks at it, to tell Flag from
// Number in the file store. MultiString has no read or write function of its own here.
enum class VLOptionType { Number, Flag, String, MultiString };

// A default that is not a constant but is worked out by the reader.
enum class VLOptionDefault {
    Value,            // nDefault, or szDefault for a string
    // Such an option needs VLReadOption and a test of its result. Through VLOptionNumber an absent
    // option and a stored 0 would both come out as 0.
    None,             // the reader has no default and tests the result
    ComputerName,     // the Windows computer name
    ProgramDirectory, // the program directory
    ResourceStrings,  // group 8: the resource library's default modem strings
    ChooserFont,      // the font chooser's default font; nDefault is its value for this
                      // option (12 points high, width 0)
};

// The builders fill this aggregate by position, so a field that is moved or inserted must be moved
// or inserted in their brace lists too.
struct VLOPTION {
    WORD group;
    WORD id;
    VLOptionStore store;
    VLOptionType type;
    // A capacity of 24 leaves room for 23 characters. It is 0 for numbers, flags and the
    // multi-string. VLReadOption does not consult it but passes on the capacity its caller gives,
    // so a reader sizes its buffer from this field itself.
    WORD capacity;       // characters with the NUL, for strings
    // Tells which of the two default fields counts, if either does; for the computed kinds the
    // reader must supply the value after a read that returns 0.
    VLOptionDefault absent;
    // VLOptionNumber starts from this field without looking at `absent`, so it suits options whose
    // `absent` is Value.
    int nDefault;
    // Null except in records made by String and Multi; test `absent` before using it as text.
    LPCSTR szDefault;
};

namespace vlopt {

using S = VLOptionStore;
using T = VLOptionType;
using D = VLOptionDefault;

constexpr VLOPTION Number(WORD g, WORD i, S s, int def) { return {g, i, s, T::Number, 0, D::Value, def, nullptr}; }
// For a number whose default is not simply a constant; `def` stays 0 unless the caller has a
// figure to pass along, as the font heights do with 12.
constexpr VLOPTION NumberWith(WORD g, WORD i, S s, D absent, int def = 0) { return {g, i, s, T::Number, 0, absent, def, nullptr}; }
// Differs from Number in the type alone, which changes the call VLWriteOption makes for the file
// store.
constexpr VLOPTION Flag(WORD g, WORD i, S s, int def) { return {g, i, s, T::Flag, 0, D::Value, def, nullptr}; }
constexpr VLOPTION String(WORD g, WORD i, S s, WORD cap, LPCSTR def) { return {g, i, s, T::String, cap, D::Value, 0, def}; }
// Leaves szDefault null, since the text has to come from the source named by `absent` or the
// reader has none.
constexpr VLOPTION StringWith(WORD g, WORD i, S s, WORD cap, D absent) { return {g, i, s, T::String, cap, absent, 0, nullptr}; }
// Takes no store because a multi-string is placed in the registry here; the capacity of 0 means
// that the table sets no limit.
constexpr VLOPTION Multi(WORD g, WORD i) { return {g, i, S::Registry, T::MultiString, 0, D::Value, 0, ""}; }

} // namespace vlopt

// Station and display
inline constexpr VLOPTION OPT_STATION_NAME = vlopt::StringWith(0, 1, VLOptionStore::File, 24, VLOptionDefault::ComputerName);
inline constexpr VLOPTION OPT_STATION_NAME_SOURCE = vlopt::Number(0, 2, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_DISPLAY_PAGE_INDEX = vlopt::Number(0, 3, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_FIRST_RUN_DONE = vlopt::Number(0, 14, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_OWN_MODEM_LIST_BITS = vlopt::NumberWith(0, 15, VLOptionStore::Registry, VLOptionDefault::None);
inline constexpr VLOPTION OPT_TEMPLATE_DIRECTORY = vlopt::StringWith(0, 18, VLOptionStore::Registry, 261, VLOptionDefault::ProgramDirectory);
inline constexpr VLOPTION OPT_AUTOMATION_START_DIR = vlopt::String(0, 19, VLOptionStore::Registry, 261, "");
// Holds 259 characters and the NUL, one fewer than the 261 of the template directory, so a buffer
// sized for one of them should not be assumed to fit the other.
inline constexpr VLOPTION OPT_ITEM_DIRECTORY = vlopt::StringWith(0, 20, VLOptionStore::Registry, 260, VLOptionDefault::ProgramDirectory);
inline constexpr VLOPTION OPT_ASK_ADMIN_PASSWORD = vlopt::Number(0, 22, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_HOST_PROGRAM_DIR = vlopt::StringWith(0, 24, VLOptionStore::Registry, 260, VLOptionDefault::None);
inline constexpr VLOPTION OPT_HOST_AUTOSTART_STATE = vlopt::Number(0, 25, VLOptionStore::Registry, 0);

// Settings sheet and Options directory page
inline constexpr VLOPTION OPT_OPTIONS_DIRECTORY = vlopt::String(1, 0, VLOptionStore::Registry, 260, "");
inline constexpr VLOPTION OPT_SETTINGS_CHOICE_1 = vlopt::Flag(1, 1, VLOptionStore::Registry, 1);
inline constexpr VLOPTION OPT_SETTINGS_CHOICE_2 = vlopt::Flag(1, 2, VLOptionStore::Registry, 1);
inline constexpr VLOPTION OPT_SETTINGS_CHOICE_LIST = vlopt::Number(1, 3, VLOptionStore::Registry, 2);
inline constexpr VLOPTION OPT_OPTIONS_DIRECTORY_CHECK = vlopt::Flag(1, 4, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_CHOICE_3 = vlopt::Flag(1, 9, VLOptionStore::Registry, 1);
inline constexpr VLOPTION OPT_SETTINGS_FLAG_1 = vlopt::Flag(2, 0, VLOptionStore::Registry, 1);
inline constexpr VLOPTION OPT_SETTINGS_RADIO_1 = vlopt::Number(2, 1, VLOptionStore::Registry, 1);
inline constexpr VLOPTION OPT_SETTINGS_FLAG_2 = vlopt::Flag(2, 2, VLOptionStore::Registry, 1);
inline constexpr VLOPTION OPT_SETTINGS_RADIO_2 = vlopt::Number(2, 3, VLOptionStore::Registry, 2);
inline constexpr VLOPTION OPT_SETTINGS_VALUES_HIDDEN = vlopt::Number(3, 0, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_VALUE_1 = vlopt::Number(3, 1, VLOptionStore::Registry, 30);
inline constexpr VLOPTION OPT_SETTINGS_VALUE_2 = vlopt::Number(3, 2, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_VALUE_3 = vlopt::Number(3, 3, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_VALUE_4 = vlopt::Number(3, 4, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_LIST_421_A = vlopt::Number(3, 5, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_LIST_421_B = vlopt::Number(3, 6, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_LIST_415_A = vlopt::Number(3, 7, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_SETTINGS_LIST_415_B = vlopt::Number(3, 8, VLOptionStore::Registry, 0);

// Display page, general font and colours
inline constexpr VLOPTION OPT_DISPLAY_LIST_361 = vlopt::Number(4, 5, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_DISPLAY_CHECK_10292 = vlopt::Flag(4, 11, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_DISPLAY_CHECK_10290 = vlopt::Flag(4, 13, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_DISPLAY_CHECK_10287 = vlopt::Flag(4, 15, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_DISPLAY_CHECK_10288 = vlopt::Flag(4, 22, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_GENERAL_FONT_FACE = vlopt::String(4, 25, VLOptionStore::File, 32, "Terminal");
// The 12 is kept beside ChooserFont, so VLOptionNumber also yields 12 when the height is absent;
// the width below yields 0 in the same way.
inline constexpr VLOPTION OPT_GENERAL_FONT_HEIGHT = vlopt::NumberWith(4, 26, VLOptionStore::File, VLOptionDefault::ChooserFont, 12);
inline constexpr VLOPTION OPT_GENERAL_FONT_WIDTH = vlopt::NumberWith(4, 27, VLOptionStore::File, VLOptionDefault::ChooserFont);
inline constexpr VLOPTION OPT_GENERAL_TEXT_COLOR = vlopt::NumberWith(4, 28, VLOptionStore::File, VLOptionDefault::None);
inline constexpr VLOPTION OPT_GENERAL_BACK_COLOR = vlopt::NumberWith(4, 29, VLOptionStore::File, VLOptionDefault::None);
inline constexpr VLOPTION OPT_DISPLAY_CHECK_10369 = vlopt::Flag(4, 34, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_DISPLAY_CHECK_10372 = vlopt::Flag(4, 35, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_DISPLAY_LIST_426 = vlopt::Number(4, 36, VLOptionStore::File, 0);
// Kept in the registry although the other numbers of group 4 are in the file store: the group does
// not tell the store, so access has to go by the record.
inline constexpr VLOPTION OPT_EXIT_ACTION_KIND1 = vlopt::Number(4, 37, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_NAME_LIST = vlopt::Multi(4, 38);

// Terminal page
inline constexpr VLOPTION OPT_TERMINAL_CHECK_10139 = vlopt::Flag(5, 0, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_TERMINAL_CHECK_10043 = vlopt::Flag(5, 1, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_TERMINAL_CHECK_10140 = vlopt::Flag(5, 2, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_TERMINAL_TEXT_COLOR = vlopt::NumberWith(5, 3, VLOptionStore::File, VLOptionDefault::None);
inline constexpr VLOPTION OPT_TERMINAL_BACK_COLOR = vlopt::NumberWith(5, 4, VLOptionStore::File, VLOptionDefault::None);
inline constexpr VLOPTION OPT_TERMINAL_FONT_FACE = vlopt::String(5, 7, VLOptionStore::File, 32, "Terminal");
inline constexpr VLOPTION OPT_TERMINAL_FONT_HEIGHT = vlopt::NumberWith(5, 8, VLOptionStore::File, VLOptionDefault::ChooserFont, 12);
inline constexpr VLOPTION OPT_TERMINAL_FONT_WIDTH = vlopt::NumberWith(5, 9, VLOptionStore::File, VLOptionDefault::ChooserFont);
inline constexpr VLOPTION OPT_EXIT_ACTION_KIND5 = vlopt::Number(5, 13, VLOptionStore::Registry, 0);

// Custom modem (group 8): the name decides whether the other pieces take their defaults
inline constexpr VLOPTION OPT_CUSTOM_MODEM_NAME = vlopt::StringWith(8, 0, VLOptionStore::File, 260, VLOptionDefault::ResourceStrings);
// Has no default of its own: when a piece is absent, the reader decides what to do from the custom
// modem's name, id 0 of the same group.
inline constexpr VLOPTION CustomModemPiece(WORD id) { return vlopt::StringWith(8, id, VLOptionStore::File, 260, VLOptionDefault::None); }
// The ids are not contiguous: 6, 7 and 8 are left out, so loop over this array and not from 1 to
// 17. kAllOptions spells out the same fourteen pieces by hand and must be changed together with
// it.
inline constexpr WORD kCustomModemPieceIds[] = {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// Action bar and container frames
inline constexpr VLOPTION ActionBarButtonShown(WORD row) { return vlopt::Flag(9, row, VLOptionStore::File, 1); }
// Valid rows are 0 to 7. Row 8 would give the address (9, 8), which belongs to
// OPT_ACTIONBAR_PICTURES, so adding a row needs another id range as well as a new entry in
// kAllOptions.
inline constexpr WORD kActionBarRows = 8;
inline constexpr VLOPTION OPT_ACTIONBAR_PICTURES = vlopt::Number(9, 8, VLOptionStore::File, 1);
inline constexpr VLOPTION OPT_SHOW_FOLDER_BROWSE = vlopt::Flag(9, 9, VLOptionStore::File, 0);
inline constexpr VLOPTION OPT_SHOW_DIRECTORY_COMBO = vlopt::Flag(9, 10, VLOptionStore::File, 0);

// Host
inline constexpr VLOPTION OPT_HOST_SERVICE_ARGUMENTS = vlopt::StringWith(10, 0, VLOptionStore::Registry, 0, VLOptionDefault::None);
inline constexpr VLOPTION OPT_EXIT_ACTION_KIND2 = vlopt::Number(10, 1, VLOptionStore::Registry, 0);
inline constexpr VLOPTION OPT_HOST_AUTOSTART_ITEM = vlopt::String(10, 2, VLOptionStore::Registry, 260, "");
inline constexpr VLOPTION OPT_EXIT_ACTION_KIND3 = vlopt::Number(11, 1, VLOptionStore::Registry, 0);

// Every option of the table once, for whoever must see them all.
inline constexpr VLOPTION kAllOptions[] = {
    OPT_STATION_NAME, OPT_STATION_NAME_SOURCE, OPT_DISPLAY_PAGE_INDEX, OPT_FIRST_RUN_DONE,
    OPT_OWN_MODEM_LIST_BITS, OPT_TEMPLATE_DIRECTORY, OPT_AUTOMATION_START_DIR, OPT_ITEM_DIRECTORY,
    OPT_ASK_ADMIN_PASSWORD, OPT_HOST_PROGRAM_DIR, OPT_HOST_AUTOSTART_STATE,
    OPT_OPTIONS_DIRECTORY, OPT_SETTINGS_CHOICE_1, OPT_SETTINGS_CHOICE_2, OPT_SETTINGS_CHOICE_LIST,
    OPT_OPTIONS_DIRECTORY_CHECK, OPT_SETTINGS_CHOICE_3, OPT_SETTINGS_FLAG_1, OPT_SETTINGS_RADIO_1,
    OPT_SETTINGS_FLAG_2, OPT_SETTINGS_RADIO_2, OPT_SETTINGS_VALUES_HIDDEN, OPT_SETTINGS_VALUE_1,
    OPT_SETTINGS_VALUE_2, OPT_SETTINGS_VALUE_3, OPT_SETTINGS_VALUE_4, OPT_SETTINGS_LIST_421_A,
    OPT_SETTINGS_LIST_421_B, OPT_SETTINGS_LIST_415_A, OPT_SETTINGS_LIST_415_B,
    OPT_DISPLAY_LIST_361, OPT_DISPLAY_CHECK_10292, OPT_DISPLAY_CHECK_10290, OPT_DISPLAY_CHECK_10287,
    OPT_DISPLAY_CHECK_10288, OPT_GENERAL_FONT_FACE, OPT_GENERAL_FONT_HEIGHT, OPT_GENERAL_FONT_WIDTH,
    OPT_GENERAL_TEXT_COLOR, OPT_GENERAL_BACK_COLOR, OPT_DISPLAY_CHECK_10369, OPT_DISPLAY_CHECK_10372,
    OPT_DISPLAY_LIST_426, OPT_EXIT_ACTION_KIND1, OPT_NAME_LIST,
    OPT_TERMINAL_CHECK_10139, OPT_TERMINAL_CHECK_10043, OPT_TERMINAL_CHECK_10140,
    OPT_TERMINAL_TEXT_COLOR, OPT_TERMINAL_BACK_COLOR, OPT_TERMINAL_FONT_FACE,
    OPT_TERMINAL_FONT_HEIGHT, OPT_TERMINAL_FONT_WIDTH, OPT_EXIT_ACTION_KIND5,
    OPT_CUSTOM_MODEM_NAME,
    CustomModemPiece(1), CustomModemPiece(2), CustomModemPiece(3), CustomModemPiece(4),
    CustomModemPiece(5), CustomModemPiece(9), CustomModemPiece(10), CustomModemPiece(11),
    CustomModemPiece(12), CustomModemPiece(13), CustomModemPiece(14), CustomModemPiece(15),
    CustomModemPiece(16), CustomModemPiece(17),
    ActionBarButtonShown(0), ActionBarButtonShown(1), ActionBarButtonShown(2), ActionBarButtonShown(3),
    ActionBarButtonShown(4), ActionBarButtonShown(5), ActionBarButtonShown(6), ActionBarButtonShown(7),
    OPT_ACTIONBAR_PICTURES, OPT_SHOW_FOLDER_BROWSE, OPT_SHOW_DIRECTORY_COMBO,
    OPT_HOST_SERVICE_ARGUMENTS, OPT_EXIT_ACTION_KIND2, OPT_HOST_AUTOSTART_ITEM, OPT_EXIT_ACTION_KIND3,
};

// Access through the option's own store, so that no reader or writer picks the wrong one.
// Reads return what the configuration manager returns: positive when found, 0 when
// absent (the out value is then left as it was).
inline int VLReadOption(const VLOPTION& option, int* value)
{
    // Only the store selects the call. The result must be tested, or `value` set beforehand,
    // because an absent option leaves it untouched.
    return option.store == VLOptionStore::File ? VLGetOptionValue(option.group, option.id, value, 0)
                                               : VLRegGetOptionValue(option.group, option.id, value, 0);
}

inline int VLReadOption(const VLOPTION& option, LPSTR buffer, int capacity)
{
    // `capacity` is the size of the caller's buffer, not the field of the record. No default text
    // is filled in here: on a result of 0 the caller applies szDefault or the source named by
    // `absent`.
    return option.store == VLOptionStore::File ? VLGetOptionString(option.group, option.id, buffer, capacity)
                                               : VLRegGetOptionString(option.group, option.id, buffer, capacity);
}

// A number or flag whose default is a constant of the table: the stored value or that default.
inline int VLOptionNumber(const VLOPTION& option)
{
    // Setting the default first is what makes the ignored result below harmless: an absent option
    // leaves it standing. OPT_SETTINGS_VALUE_1 gives 30 when absent, 5 when 5 is stored, and 0
    // when 0 is stored, since a stored 0 counts as found.
    int value = option.nDefault;
    VLReadOption(option, &value);
    return value;
}

// Flags of the file store are written as flags.
inline int VLWriteOption(const VLOPTION& option, int value)
{
    // The registry is settled first, so its flags are written as ordinary values:
    // OPT_SETTINGS_FLAG_1 goes through VLRegSetOptionValue despite its type.
    if (option.store == VLOptionStore::Registry)
        return VLRegSetOptionValue(option.group, option.id, value);
    // Only file options get here. OPT_DISPLAY_CHECK_10292 is a Flag and takes VLSetOptionFlag,
    // while OPT_ACTIONBAR_PICTURES is a Number and takes VLSetOptionValue.
    return option.type == VLOptionType::Flag ? VLSetOptionFlag(option.group, option.id, value)
                                             : VLSetOptionValue(option.group, option.id, value);
}

// Does not compare the text with the option's capacity, so a caller that must respect the limit
// checks the length before writing.
inline int VLWriteOption(const VLOPTION& option, LPCSTR text)
{
    return option.store == VLOptionStore::File ? VLSetOptionString(option.group, option.id, text)
                                               : VLRegSetOptionString(option.group, option.id, text);
}

/*
 * Looks up a constant's name and gives its 32-bit value, or nothing when the name is unknown. A
 * literal table is searched first, and a small parser then handles the key names that end in a
 * number, so those need no table rows. The lookup keeps no state and changes nothing, so it can be
 * called in any order and as often as needed. ScriptReader uses it both to evaluate names in
 * expressions and to tell a constant from a resource's own name, so adding a row here also changes
 * how that word is read as a resource key.
 */
#include "PlatformConstants.h"

#include <algorithm>
#include <array>
#include <string>

namespace vl::rc {

namespace {

// One row of the table. Values may repeat under several names, as WS_GROUP and WS_MINIMIZEBOX both
// are 0x00020000, but a name should occur once because the search stops at the first match.
// Combined styles are written out as numbers and do not follow their parts: WS_CAPTION 0x00C00000
// is WS_BORDER 0x00800000 plus WS_DLGFRAME 0x00400000, and LBS_STANDARD 0x00A00003 is LBS_NOTIFY
// and LBS_SORT plus WS_VSCROLL and WS_BORDER. Low button and static values are kinds, not
// independent bits: BS_DEFPUSHBUTTON 1 combined with BS_CHECKBOX 2 would give 3, which is
// BS_AUTOCHECKBOX.
struct Constant {
    // A view of a string literal, which lives as long as the program. A row built from a temporary
    // string would leave it dangling.
    std::string_view name;
    // Unsigned, so that values with the top bit set, such as WS_POPUP 0x80000000, stay positive
    // when a caller widens them to 64 bits.
    uint32_t value;
};

// clang-format off
constexpr Constant kConstants[] = {
    // Window styles
    {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
    {"WS_CHILDWINDOW", 0x40000000}, {"WS_MINIMIZE", 0x20000000}, {"WS_ICONIC", 0x20000000},
    {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000}, {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000}, {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000}, {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000},
    {"WS_SIZEBOX", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_TILED", 0x00000000},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000}, {"WS_TILEDWINDOW", 0x00CF0000}, {"WS_POPUPWINDOW", 0x80880000},
    // Extended window styles
    {"WS_EX_DLGMODALFRAME", 0x00000001}, {"WS_EX_NOPARENTNOTIFY", 0x00000004}, {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_ACCEPTFILES", 0x00000010}, {"WS_EX_TRANSPARENT", 0x00000020}, {"WS_EX_MDICHILD", 0x00000040},
    {"WS_EX_TOOLWINDOW", 0x00000080}, {"WS_EX_WINDOWEDGE", 0x00000100}, {"WS_EX_CLIENTEDGE", 0x00000200},
    {"WS_EX_CONTEXTHELP", 0x00000400}, {"WS_EX_RIGHT", 0x00001000}, {"WS_EX_LEFT", 0x00000000},
    {"WS_EX_RTLREADING", 0x00002000}, {"WS_EX_LTRREADING", 0x00000000}, {"WS_EX_LEFTSCROLLBAR", 0x00004000},
    {"WS_EX_RIGHTSCROLLBAR", 0x00000000}, {"WS_EX_CONTROLPARENT", 0x00010000}, {"WS_EX_STATICEDGE", 0x00020000},
    {"WS_EX_APPWINDOW", 0x00040000}, {"WS_EX_OVERLAPPEDWINDOW", 0x00000300}, {"WS_EX_PALETTEWINDOW", 0x00000188},
    // Dialog styles
    {"DS_ABSALIGN", 0x0001}, {"DS_SYSMODAL", 0x0002}, {"DS_3DLOOK", 0x0004}, {"DS_FIXEDSYS", 0x0008},
    {"DS_NOFAILCREATE", 0x0010}, {"DS_LOCALEDIT", 0x0020}, {"DS_SETFONT", 0x0040}, {"DS_MODALFRAME", 0x0080},
    {"DS_NOIDLEMSG", 0x0100}, {"DS_SETFOREGROUND", 0x0200}, {"DS_CONTROL", 0x0400}, {"DS_CENTER", 0x0800},
    {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x0048},
    // Static styles
    {"SS_LEFT", 0x00}, {"SS_CENTER", 0x01}, {"SS_RIGHT", 0x02}, {"SS_ICON", 0x03}, {"SS_BLACKRECT", 0x04},
    {"SS_GRAYRECT", 0x05}, {"SS_WHITERECT", 0x06}, {"SS_BLACKFRAME", 0x07}, {"SS_GRAYFRAME", 0x08},
    {"SS_WHITEFRAME", 0x09}, {"SS_USERITEM", 0x0A}, {"SS_SIMPLE", 0x0B}, {"SS_LEFTNOWORDWRAP", 0x0C},
    {"SS_OWNERDRAW", 0x0D}, {"SS_BITMAP", 0x0E}, {"SS_ENHMETAFILE", 0x0F}, {"SS_ETCHEDHORZ", 0x10},
    {"SS_ETCHEDVERT", 0x11}, {"SS_ETCHEDFRAME", 0x12}, {"SS_TYPEMASK", 0x1F}, {"SS_NOPREFIX", 0x80},
    {"SS_NOTIFY", 0x100}, {"SS_CENTERIMAGE", 0x200}, {"SS_RIGHTJUST", 0x400}, {"SS_REALSIZEIMAGE", 0x800},
    {"SS_SUNKEN", 0x1000}, {"SS_ENDELLIPSIS", 0x4000}, {"SS_PATHELLIPSIS", 0x8000}, {"SS_WORDELLIPSIS", 0xC000},
    // Button styles
    {"BS_PUSHBUTTON", 0x00}, {"BS_DEFPUSHBUTTON", 0x01}, {"BS_CHECKBOX", 0x02}, {"BS_AUTOCHECKBOX", 0x03},
    {"BS_RADIOBUTTON", 0x04}, {"BS_3STATE", 0x05}, {"BS_AUTO3STATE", 0x06}, {"BS_GROUPBOX", 0x07},
    {"BS_USERBUTTON", 0x08}, {"BS_AUTORADIOBUTTON", 0x09}, {"BS_OWNERDRAW", 0x0B}, {"BS_LEFTTEXT", 0x20},
    {"BS_RIGHTBUTTON", 0x20}, {"BS_TEXT", 0x00}, {"BS_ICON", 0x40}, {"BS_BITMAP", 0x80}, {"BS_LEFT", 0x100},
    {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300}, {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800}, {"BS_VCENTER", 0xC00},
    {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000}, {"BS_FLAT", 0x8000},
    // Edit styles
    {"ES_LEFT", 0x0000}, {"ES_CENTER", 0x0001}, {"ES_RIGHT", 0x0002}, {"ES_MULTILINE", 0x0004},
    {"ES_UPPERCASE", 0x0008}, {"ES_LOWERCASE", 0x0010}, {"ES_PASSWORD", 0x0020}, {"ES_AUTOVSCROLL", 0x0040},
    {"ES_AUTOHSCROLL", 0x0080}, {"ES_NOHIDESEL", 0x0100}, {"ES_OEMCONVERT", 0x0400}, {"ES_READONLY", 0x0800},
    {"ES_WANTRETURN", 0x1000}, {"ES_NUMBER", 0x2000},
    // Combo box styles
    {"CBS_SIMPLE", 0x0001}, {"CBS_DROPDOWN", 0x0002}, {"CBS_DROPDOWNLIST", 0x0003},
    {"CBS_OWNERDRAWFIXED", 0x0010}, {"CBS_OWNERDRAWVARIABLE", 0x0020}, {"CBS_AUTOHSCROLL", 0x0040},
    {"CBS_OEMCONVERT", 0x0080}, {"CBS_SORT", 0x0100}, {"CBS_HASSTRINGS", 0x0200},
    {"CBS_NOINTEGRALHEIGHT", 0x0400}, {"CBS_DISABLENOSCROLL", 0x0800}, {"CBS_UPPERCASE", 0x2000},
    {"CBS_LOWERCASE", 0x4000},
    // List box styles
    {"LBS_NOTIFY", 0x0001}, {"LBS_SORT", 0x0002}, {"LBS_NOREDRAW", 0x0004}, {"LBS_MULTIPLESEL", 0x0008},
    {"LBS_OWNERDRAWFIXED", 0x0010}, {"LBS_OWNERDRAWVARIABLE", 0x0020}, {"LBS_HASSTRINGS", 0x0040},
    {"LBS_USETABSTOPS", 0x0080}, {"LBS_NOINTEGRALHEIGHT", 0x0100}, {"LBS_MULTICOLUMN", 0x0200},
    {"LBS_WANTKEYBOARDINPUT", 0x0400}, {"LBS_EXTENDEDSEL", 0x0800}, {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NODATA", 0x2000}, {"LBS_NOSEL", 0x4000}, {"LBS_STANDARD", 0x00A00003},
    // Scroll bar styles
    {"SBS_HORZ", 0x00}, {"SBS_VERT", 0x01}, {"SBS_TOPALIGN", 0x02}, {"SBS_LEFTALIGN", 0x02},
    {"SBS_BOTTOMALIGN", 0x04}, {"SBS_RIGHTALIGN", 0x04}, {"SBS_SIZEBOXTOPLEFTALIGN", 0x02},
    {"SBS_SIZEBOXBOTTOMRIGHTALIGN", 0x04}, {"SBS_SIZEBOX", 0x08}, {"SBS_SIZEGRIP", 0x10},
    // List view styles
    {"LVS_ICON", 0x0000}, {"LVS_REPORT", 0x0001}, {"LVS_SMALLICON", 0x0002}, {"LVS_LIST", 0x0003},
    {"LVS_TYPEMASK", 0x0003}, {"LVS_SINGLESEL", 0x0004}, {"LVS_SHOWSELALWAYS", 0x0008},
    {"LVS_SORTASCENDING", 0x0010}, {"LVS_SORTDESCENDING", 0x0020}, {"LVS_SHAREIMAGELISTS", 0x0040},
    {"LVS_NOLABELWRAP", 0x0080}, {"LVS_AUTOARRANGE", 0x0100}, {"LVS_EDITLABELS", 0x0200},
    {"LVS_OWNERDRAWFIXED", 0x0400}, {"LVS_ALIGNTOP", 0x0000}, {"LVS_ALIGNLEFT", 0x0800},
    {"LVS_OWNERDATA", 0x1000}, {"LVS_NOSCROLL", 0x2000}, {"LVS_NOCOLUMNHEADER", 0x4000},
    {"LVS_NOSORTHEADER", 0x8000},
    // Tab control styles
    {"TCS_SCROLLOPPOSITE", 0x0001}, {"TCS_BOTTOM", 0x0002}, {"TCS_RIGHT", 0x0002}, {"TCS_MULTISELECT", 0x0004},
    {"TCS_FLATBUTTONS", 0x0008}, {"TCS_FORCEICONLEFT", 0x0010}, {"TCS_FORCELABELLEFT", 0x0020},
    {"TCS_HOTTRACK", 0x0040}, {"TCS_VERTICAL", 0x0080}, {"TCS_TABS", 0x0000}, {"TCS_BUTTONS", 0x0100},
    {"TCS_SINGLELINE", 0x0000}, {"TCS_MULTILINE", 0x0200}, {"TCS_RIGHTJUSTIFY", 0x0000},
    {"TCS_FIXEDWIDTH", 0x0400}, {"TCS_RAGGEDRIGHT", 0x0800}, {"TCS_FOCUSONBUTTONDOWN", 0x1000},
    {"TCS_OWNERDRAWFIXED", 0x2000}, {"TCS_TOOLTIPS", 0x4000}, {"TCS_FOCUSNEVER", 0x8000},
    // Up-down control styles
    {"UDS_WRAP", 0x0001}, {"UDS_SETBUDDYINT", 0x0002}, {"UDS_ALIGNRIGHT", 0x0004}, {"UDS_ALIGNLEFT", 0x0008},
    {"UDS_AUTOBUDDY", 0x0010}, {"UDS_ARROWKEYS", 0x0020}, {"UDS_HORZ", 0x0040}, {"UDS_NOTHOUSANDS", 0x0080},
    {"UDS_HOTTRACK", 0x0100},
    // Trackbar styles
    {"TBS_AUTOTICKS", 0x0001}, {"TBS_VERT", 0x0002}, {"TBS_HORZ", 0x0000}, {"TBS_TOP", 0x0004},
    {"TBS_BOTTOM", 0x0000}, {"TBS_LEFT", 0x0004}, {"TBS_RIGHT", 0x0000}, {"TBS_BOTH", 0x0008},
    {"TBS_NOTICKS", 0x0010}, {"TBS_ENABLESELRANGE", 0x0020}, {"TBS_FIXEDLENGTH", 0x0040},
    {"TBS_NOTHUMB", 0x0080}, {"TBS_TOOLTIPS", 0x0100},
    // Progress bar styles
    {"PBS_SMOOTH", 0x01}, {"PBS_VERTICAL", 0x04},
    // Tree view styles
    {"TVS_HASBUTTONS", 0x0001}, {"TVS_HASLINES", 0x0002}, {"TVS_LINESATROOT", 0x0004},
    {"TVS_EDITLABELS", 0x0008}, {"TVS_DISABLEDRAGDROP", 0x0010}, {"TVS_SHOWSELALWAYS", 0x0020},
    // Dialog button ids
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
    {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", 0xFFFFFFFF},
    // Virtual keys
    {"VK_CANCEL", 0x03}, {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_CLEAR", 0x0C}, {"VK_RETURN", 0x0D},
    {"VK_SHIFT", 0x10}, {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12}, {"VK_PAUSE", 0x13}, {"VK_CAPITAL", 0x14},
    {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23},
    {"VK_HOME", 0x24}, {"VK_LEFT", 0x25}, {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28},
    {"VK_SNAPSHOT", 0x2C}, {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F}, {"VK_APPS", 0x5D},
    {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B}, {"VK_SEPARATOR", 0x6C}, {"VK_SUBTRACT", 0x6D},
    {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}, {"VK_NUMLOCK", 0x90}, {"VK_SCROLL", 0x91},
    // Version-block flags, systems and file types
    {"VS_FFI_FILEFLAGSMASK", 0x3F}, {"VS_FF_DEBUG", 0x01}, {"VS_FF_PRERELEASE", 0x02}, {"VS_FF_PATCHED", 0x04},
    {"VS_FF_PRIVATEBUILD", 0x08}, {"VS_FF_INFOINFERRED", 0x10}, {"VS_FF_SPECIALBUILD", 0x20},
    {"VOS_UNKNOWN", 0}, {"VOS_DOS", 0x10000}, {"VOS_NT", 0x40000}, {"VOS__WINDOWS32", 0x4},
    {"VOS_DOS_WINDOWS32", 0x10004}, {"VOS_NT_WINDOWS32", 0x40004}, {"VFT_UNKNOWN", 0}, {"VFT_APP", 1},
    {"VFT_DLL", 2}, {"VFT_DRV", 3}, {"VFT_FONT", 4}, {"VFT_VXD", 5}, {"VFT_STATIC_LIB", 7}, {"VFT2_UNKNOWN", 0},
};
// clang-format on

// Keys with a run of numbered names: F1 to F24, NUMPAD0 to NUMPAD9.
std::optional<uint32_t> NumberedKey(std::string_view name)
{
    // Returns the number that follows `prefix` in the name, or nothing if the prefix differs, the
    // rest is not one or two digits, or the number lies outside first to last. With "VK_F" and 1
    // to 24, "VK_F12" gives 12, while "VK_F0" and "VK_F25" give nothing.
    const auto suffix = [&](std::string_view prefix, int first, int last) -> std::optional<int> {
        // substr shortens its count for a name shorter than the prefix, so the comparison just
        // fails. A name that equals the prefix is refused here because stoi throws on an empty
        // string.
        if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size())
            return std::nullopt;
        // A copy is needed because stoi takes a std::string, not a view.
        const std::string digits(name.substr(prefix.size()));
        // Both tests guard stoi: only digits means it can neither throw on letters nor accept a
        // sign, and at most two of them means the result cannot overflow. A leading zero passes,
        // so "VK_F05" is read as 5.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 2)
            return std::nullopt;
        const int n = std::stoi(digits);
        // The range belongs to the key family, not to the digit count: 10 passes for the function
        // keys but not for the number pad, which ends at 9.
        return n >= first && n <= last ? std::optional<int>(n) : std::nullopt;
    };
    // The function keys have consecutive codes from 0x70 for F1, hence the minus 1: F5 gives 0x70
    // + 5 - 1 = 0x74, and F24 gives 0x87.
    if (const auto f = suffix("VK_F", 1, 24))
        return 0x70 + *f - 1;
    // The pad keys start at digit 0, so nothing is subtracted: NUMPAD0 gives 0x60 and NUMPAD5
    // gives 0x65.
    if (const auto pad = suffix("VK_NUMPAD", 0, 9))
        return 0x60 + *pad;
    return std::nullopt;
}

} // namespace

// Matches the whole name with its case, so "ws_child" is not found. Callers must test whether the
// result holds a value and not whether the value is nonzero: WS_OVERLAPPED and ES_LEFT are known
// names whose value is 0.
std::optional<uint32_t> PlatformConstant(std::string_view name)
{
    // A linear search, so rows can stay grouped by control and need no sorting. The cost is a full
    // pass over the table for each name that is not in it.
    const auto it = std::find_if(std::begin(kConstants), std::end(kConstants),
                                 [&](const Constant& c) { return c.name == name; });
    if (it != std::end(kConstants))
        return it->value;
    // No row of the table starts with VK_F or VK_NUMPAD, so the two sources cannot disagree about
    // a name.
    return NumberedKey(name);
}

} // namespace vl::rc

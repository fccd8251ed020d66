// Each kind of resource statement, compiled and read back with the module's readers.
#include "ScriptFixture.h"

#include "kernel/ResourceTemplates.h"

namespace vl::test {
namespace {

using kernel::ResourceKey;
using kernel::ResourceRef;

// These are the platform's predefined resource type numbers. Icons and cursors are looked up under
// their plain types 3 and 1, not under the group types.
constexpr WORD kBitmap = 2, kIcon = 3, kCursor = 1, kMenu = 4, kDialog = 5, kString = 6, kAccel = 9, kVersion = 16;
// kChildVisible is WS_CHILD (0x40000000) with WS_VISIBLE (0x10000000), the part shared by nearly
// all controls below.
constexpr DWORD kChildVisible = 0x50000000, kTabStop = 0x00010000, kGroup = 0x00020000, kBorder = 0x00800000;

// The sixteen texts of a string block, each as stored.
std::vector<std::string> StringsOf(const std::vector<BYTE>& block)
{
    std::vector<std::string> out;
    // Each step reads a WORD length and takes that many bytes. A length of 0 still adds an empty
    // text, so a text's index in the result is its slot in the block.
    for (size_t at = 0; at + 2 <= block.size();) {
        const WORD n = GetWord(block.data(), at);
        out.emplace_back(reinterpret_cast<const char*>(block.data()) + at + 2, n);
        at += 2 + n;
    }
    return out;
}

using ResourcesTest = ScriptFixture;

TEST_F(ResourcesTest, StringTablesFillTheBlocksOfSixteen)
{
    // Ids 1 and 2 belong to block 1, and 17 and 31 to block 2. Id 2 comes from a second
    // STRINGTABLE, so texts of separate statements have to be gathered into one block. The comma
    // after an id is optional.
    Compile(R"(#define IDS_LAST 31
STRINGTABLE DISCARDABLE
BEGIN
    1,  "one"
    17  "tab\there ""q"" \101\x42 é€"
    IDS_LAST "last"
END
STRINGTABLE BEGIN 2 "two" END
)");
    const std::vector<BYTE> first = Find(kString, 1);
    // Slot 0 is unused and takes only its zero length. Slots 1 and 2 follow, and the 13 slots left
    // take two zero bytes each, which makes sixteen.
    std::vector<BYTE> expected{0, 0, 3, 0, 'o', 'n', 'e', 3, 0, 't', 'w', 'o'};
    expected.resize(expected.size() + 13 * 2, 0);
    EXPECT_EQ(first, expected);

    const std::vector<std::string> second = StringsOf(Find(kString, 2));
    ASSERT_EQ(second.size(), 16u);
    // Id 17 is slot 1. A doubled quote gives one quote, \101 is octal for A and \x42 hex for B.
    // The UTF-8 letters of the script are stored in code page 1252, where é is 0xE9 and € is 0x80.
    EXPECT_EQ(second[1], "tab\there \"q\" AB \xE9\x80");
    EXPECT_EQ(second[15], "last");
    EXPECT_EQ(second[0], "");
}

TEST_F(ResourcesTest, DialogKeepsHeaderAndEveryControlWithItsDefaultStyle)
{
    Compile(R"(#define IDD_STATUS 4000
#define IDM_MAIN 300
IDD_STATUS DIALOGEX 10, 20, 200, 120
STYLE DS_MODALFRAME | WS_POPUP | WS_SYSMENU
EXSTYLE WS_EX_TOOLWINDOW
CAPTION "Status"
FONT 8, "MS Sans Serif", 700, 1, 2
CLASS "cnvstat"
MENU IDM_MAIN
BEGIN
    LTEXT           "L", 5, 1, 2, 3, 4
    RTEXT           "R", 2, 1, 2, 3, 4
    CTEXT           "C", 3, 1, 2, 3, 4
    PUSHBUTTON      "P", 4, 1, 2, 3, 4
    DEFPUSHBUTTON   "D", IDOK, 1, 2, 3, 4
    CHECKBOX        "K", 6, 1, 2, 3, 4
    AUTOCHECKBOX    "A", 7, 1, 2, 3, 4
    RADIOBUTTON     "Ra", 8, 1, 2, 3, 4
    AUTORADIOBUTTON "Ar", 9, 1, 2, 3, 4
    GROUPBOX        "G", IDC_STATIC, 1, 2, 3, 4
    EDITTEXT        10, 1, 2, 3, 4
    COMBOBOX        11, 1, 2, 3, 4, CBS_DROPDOWNLIST | WS_VSCROLL
    LISTBOX         12, 1, 2, 3, 4
    SCROLLBAR       13, 1, 2, 3, 4
    ICON            300, IDC_STATIC, 1, 2
    ICON            AppIcon, 14, 1, 2, 3, 4, SS_CENTERIMAGE
    CONTROL         "Lv", 15, "SysListView32", LVS_REPORT | WS_BORDER, 1, 2, 3, 4, WS_EX_CLIENTEDGE
    CONTROL         "B", 16, BUTTON, BS_AUTOCHECKBOX | NOT WS_VISIBLE, -1, -2, 3, 4
    EDITTEXT        17, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_BORDER, WS_EX_STATICEDGE
END
)");
    // The dialog is checked through the decoder and not byte by byte, so the test depends on the
    // encoder and decoder agreeing on the layout.
    const std::vector<BYTE> data = Find(kDialog, 4000);
    const auto dialog = kernel::DecodeDialog(data.data(), data.size());
    ASSERT_TRUE(dialog);
    // CAPTION adds WS_CAPTION and FONT adds DS_SETFONT, as the platform's compiler does.
    EXPECT_EQ(dialog->style, 0x80000000u | 0x00080000u | 0x80u | 0x00C00000u | 0x40u);
    EXPECT_EQ(dialog->exStyle, 0x80u);
    EXPECT_EQ(std::vector<int>({dialog->x, dialog->y, dialog->cx, dialog->cy}), std::vector<int>({10, 20, 200, 120}));
    EXPECT_EQ(dialog->caption, "Status");
    EXPECT_EQ(dialog->className, "cnvstat");
    // IDM_MAIN is a macro for 300, so the menu is kept as a number and not as the text of the
    // name.
    EXPECT_EQ(dialog->menu, ResourceRef::Id(300));
    EXPECT_EQ(dialog->font, (kernel::DialogFont{8, 700, 1, 2, "MS Sans Serif"}));

    struct Expected {
        WORD id;
        const char* className;
        DWORD style;
        DWORD exStyle;
        ResourceRef text;
    };
    // The rows follow the order of the script. Each style is the statement's default with the
    // script's flags added and its NOT flags taken away: for control 16, 0x50000000 less
    // WS_VISIBLE is 0x40000000, plus 0x3 for BS_AUTOCHECKBOX. Control 17 loses the border an
    // EDITTEXT has by default but keeps its tab stop. Id -1 is stored as 0xFFFF. CONTROL gets no
    // tab stop unless the script asks for one.
    const Expected kItems[] = {
        {5, "Static", kChildVisible | kGroup | 0x0, 0, ResourceRef::Text("L")},
        {2, "Static", kChildVisible | kGroup | 0x2, 0, ResourceRef::Text("R")},
        {3, "Static", kChildVisible | kGroup | 0x1, 0, ResourceRef::Text("C")},
        {4, "Button", kChildVisible | kTabStop | 0x0, 0, ResourceRef::Text("P")},
        {1, "Button", kChildVisible | kTabStop | 0x1, 0, ResourceRef::Text("D")},
        {6, "Button", kChildVisible | kTabStop | 0x2, 0, ResourceRef::Text("K")},
        {7, "Button", kChildVisible | kTabStop | 0x3, 0, ResourceRef::Text("A")},
        {8, "Button", kChildVisible | kTabStop | 0x4, 0, ResourceRef::Text("Ra")},
        {9, "Button", kChildVisible | kTabStop | 0x9, 0, ResourceRef::Text("Ar")},
        {0xFFFF, "Button", kChildVisible | 0x7, 0, ResourceRef::Text("G")},
        {10, "Edit", kChildVisible | kBorder | kTabStop, 0, ResourceRef::Text("")},
        {11, "ComboBox", kChildVisible | kTabStop | 0x3 | 0x00200000, 0, ResourceRef::Text("")},
        {12, "ListBox", kChildVisible | kBorder | 0x1, 0, ResourceRef::Text("")},
        {13, "ScrollBar", kChildVisible | 0x0, 0, ResourceRef::Text("")},
        {0xFFFF, "Static", kChildVisible | 0x3, 0, ResourceRef::Id(300)},
        {14, "Static", kChildVisible | 0x3 | 0x200, 0, ResourceRef::Text("AppIcon")},
        {15, "SysListView32", kChildVisible | 0x1 | kBorder, 0x200, ResourceRef::Text("Lv")},
        {16, "Button", 0x40000000 | 0x3, 0, ResourceRef::Text("B")},
        {17, "Edit", kChildVisible | kTabStop | 0x80, 0x20000, ResourceRef::Text("")},
    };
    // The loop indexes both lists by the same i, so a missing or extra control must end the test
    // here.
    ASSERT_EQ(dialog->items.size(), std::size(kItems));
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const kernel::DialogItem& item = dialog->items[i];
        const Expected& e = kItems[i];
        // Adds the item's number to any failure below, since the checks themselves do not tell
        // which control they are on.
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(item.className, e.className);
        EXPECT_EQ(item.style, e.style);
        EXPECT_EQ(item.exStyle, e.exStyle);
        EXPECT_EQ(item.text, e.text);
    }
    EXPECT_EQ(std::vector<int>({dialog->items[0].x, dialog->items[0].y, dialog->items[0].cx, dialog->items[0].cy}),
              std::vector<int>({1, 2, 3, 4}));
    // Item 14 is the ICON statement that gives only a position; its size is then stored as 0 by 0.
    EXPECT_EQ(std::vector<int>({dialog->items[14].cx, dialog->items[14].cy}), std::vector<int>({0, 0}));
    // Positions are signed and may be negative.
    EXPECT_EQ(std::vector<int>({dialog->items[17].x, dialog->items[17].y}), std::vector<int>({-1, -2}));
}

TEST_F(ResourcesTest, ComboBoxTypeNamedInTheStyleReplacesTheDefaultSimple)
{
    // Button statements keep ORing: their type is the statement, and CONTROL has no default type.
    Compile(R"(1 DIALOG 0, 0, 100, 100
BEGIN
    COMBOBOX 1, 1, 2, 3, 4
    COMBOBOX 2, 1, 2, 3, 4, CBS_DROPDOWN | WS_VSCROLL
    COMBOBOX 3, 1, 2, 3, 4, CBS_DROPDOWNLIST | CBS_SORT
    COMBOBOX 4, 1, 2, 3, 4, CBS_SIMPLE | CBS_HASSTRINGS
    COMBOBOX 5, 1, 2, 3, 4, CBS_SORT | NOT WS_TABSTOP
    COMBOBOX 6, 1, 2, 3, 4, CBS_DROPDOWN | NOT WS_TABSTOP
    CONTROL  "", 7, "ComboBox", CBS_DROPDOWN, 1, 2, 3, 4
    DEFPUSHBUTTON "", 8, 1, 2, 3, 4, BS_OWNERDRAW
END
)");
    constexpr DWORD kVScroll = 0x00200000, kSort = 0x100, kHasStrings = 0x200;
    // The combo box type is a number in the low bits, not a set of flags: the default 1 ORed with
    // CBS_DROPDOWN (2) would give 3, which is CBS_DROPDOWNLIST. Where the style names no type, as
    // with CBS_SORT alone, the default 1 stays. In the last row 0x1 | 0xB is 0xB, so ORing leaves
    // the owner-draw type whole.
    const DWORD kStyles[] = {
        kChildVisible | kTabStop | 0x1,
        kChildVisible | kTabStop | 0x2 | kVScroll,
        kChildVisible | kTabStop | 0x3 | kSort,
        kChildVisible | kTabStop | 0x1 | kHasStrings,
        kChildVisible | 0x1 | kSort,
        kChildVisible | 0x2,
        kChildVisible | 0x2,
        kChildVisible | kTabStop | 0xB,
    };
    const std::vector<BYTE> data = Find(kDialog, 1);
    const auto dialog = kernel::DecodeDialog(data.data(), data.size());
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->items.size(), std::size(kStyles));
    for (size_t i = 0; i < std::size(kStyles); ++i)
        EXPECT_EQ(dialog->items[i].style, kStyles[i]) << "control " << dialog->items[i].id;
}

TEST_F(ResourcesTest, DialogsByNameGetThePlatformDefaults)
{
    // One name is bare and the other quoted; the quotes are not part of the name. Neither dialog
    // has a STYLE, so the style comes from the defaults.
    Compile(R"(VLFORMATDLGORD31 DIALOG DISCARDABLE 0, 0, 10, 10
BEGIN
END
"PrintDlgBox" DIALOG 0, 0, 10, 10
CAPTION "Print"
BEGIN
END
)");
    // The second name is looked up here in small letters and below in capitals, though the script
    // mixes both: case does not matter in a resource name.
    for (const char* name : {"VLFORMATDLGORD31", "printdlgbox"}) {
        const std::vector<BYTE> data = Find(ResourceKey::FromId(kDialog), ResourceKey::FromName(name));
        const auto dialog = kernel::DecodeDialog(data.data(), data.size());
        ASSERT_TRUE(dialog) << name;
        // Without a FONT statement the point size is 0, and the styles checked below lack the
        // DS_SETFONT bit (0x40).
        EXPECT_EQ(dialog->font.pointSize, 0) << name;
        EXPECT_TRUE(dialog->items.empty()) << name;
    }
    const std::vector<BYTE> data = Find(ResourceKey::FromId(kDialog), ResourceKey::FromName("VLFORMATDLGORD31"));
    EXPECT_EQ(kernel::DecodeDialog(data.data(), data.size())->style, 0x80880000u);  // WS_POPUP|WS_BORDER|WS_SYSMENU
    const std::vector<BYTE> print = Find(ResourceKey::FromId(kDialog), ResourceKey::FromName("PRINTDLGBOX"));
    // CAPTION adds WS_CAPTION to the default style: 0x80880000 | 0x00C00000 is 0x80C80000, as
    // WS_CAPTION already includes the WS_BORDER bit.
    EXPECT_EQ(kernel::DecodeDialog(print.data(), print.size())->style, 0x80C80000u);
}

TEST_F(ResourcesTest, MenuKeepsItsTreeIdsAndFlags)
{
    // Options may be parted by commas or by spaces alone, as in the HELP MENUBARBREAK item.
    Compile(R"(200 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open...\tCtrl+O", 100
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 101, GRAYED, CHECKED
        POPUP "Recent", INACTIVE
        BEGIN
            MENUITEM "One", 102, MENUBREAK
        END
    END
    MENUITEM "&Help", 103, HELP MENUBARBREAK
END
)");
    using kernel::MenuItem;
    // The expected tree is built from the inside out, because each item holds its children by
    // value. Popups and separators have no command, so their id is 0.
    MenuItem recent{kernel::kMenuPopup | kernel::kMenuInactive, 0, "Recent",
                    {MenuItem{kernel::kMenuBreak, 102, "One", {}}}};
    MenuItem file{kernel::kMenuPopup, 0, "&File",
                  {MenuItem{0, 100, "&Open...\tCtrl+O", {}}, MenuItem{kernel::kMenuSeparator, 0, "", {}},
                   MenuItem{kernel::kMenuGrayed | kernel::kMenuChecked, 101, "E&xit", {}}, recent}};
    const kernel::MenuTemplate expected{
        {file, MenuItem{kernel::kMenuHelp | kernel::kMenuBarBreak, 103, "&Help", {}}}};
    const std::vector<BYTE> data = Find(kMenu, 200);
    EXPECT_EQ(kernel::DecodeMenu(data.data(), data.size()), expected);
}

TEST_F(ResourcesTest, AcceleratorsKeepKeysCommandsAndFlags)
{
    Compile(R"(1 ACCELERATORS
BEGIN
    "^C",      100
    "a",       101, ASCII
    VK_F1,     102, VIRTKEY
    VK_DELETE, 103, VIRTKEY, SHIFT, CONTROL, ALT, NOINVERT
    0x41,      104, VIRTKEY, CONTROL
END
)");
    // Each entry is flags, key, command. "^C" becomes the control character 3 with no flags. The
    // flags are VIRTKEY 0x01, NOINVERT 0x02, SHIFT 0x04, CONTROL 0x08 and ALT 0x10, so a virtual
    // key with CONTROL has 0x09.
    const std::vector<kernel::Accelerator> expected{
        {0, 3, 100}, {0, 'a', 101}, {0x01, 0x70, 102}, {0x01 | 0x04 | 0x08 | 0x10 | 0x02, 0x2E, 103}, {0x09, 0x41, 104}};
    const std::vector<BYTE> data = Find(kAccel, 1);
    EXPECT_EQ(kernel::DecodeAccelerators(data.data(), data.size()), expected);
}

TEST_F(ResourcesTest, Type300TablesArePackedLittleEndianByteForByte)
{
    // An odd length shows that a file's bytes are taken as they are, with no padding.
    WriteBytes("raw.bin", {9, 8, 7});
    Compile(R"(#define IDS_FIRST 600
// A string list: count, then string id and DWORD item data (0xFFFFFFFF: none).
420 300 BEGIN 3, IDS_FIRST, 0L, IDS_FIRST + 1, 0xFFFFFFFFL, IDS_FIRST + 2, 7L END
// Devices: count, then name string id, device id, device type.
310 300 BEGIN 2, 700, 1, 3, 701, 2, 4 END
// A page order: count, then dialog ids.
427 300 DISCARDABLE
BEGIN
    3, 4001, 4002, 4003
END
5 300 BEGIN "ab", -2 END
6 300 "raw.bin"
Data MyType { 1 2 }
)");
    // A plain number takes two bytes and one with the suffix L four, with no gap between them: 600
    // is 0x58, 2 and the 0L after it is four zero bytes.
    EXPECT_EQ(Find(300, 420), (std::vector<BYTE>{3, 0, 0x58, 2, 0, 0, 0, 0, 0x59, 2, 0xFF, 0xFF, 0xFF, 0xFF,
                                                 0x5A, 2, 7, 0, 0, 0}));
    EXPECT_EQ(Find(300, 310), (std::vector<BYTE>{2, 0, 0xBC, 2, 1, 0, 3, 0, 0xBD, 2, 2, 0, 4, 0}));
    EXPECT_EQ(Find(300, 427), (std::vector<BYTE>{3, 0, 0xA1, 0x0F, 0xA2, 0x0F, 0xA3, 0x0F}));
    // Text in a raw table ends with a zero byte, unlike the texts of a string block. The number
    // after it starts at the odd offset 3, so nothing is aligned.
    EXPECT_EQ(Find(300, 5), (std::vector<BYTE>{'a', 'b', 0, 0xFE, 0xFF}));
    EXPECT_EQ(Find(300, 6), (std::vector<BYTE>{9, 8, 7}));
    // Braces stand for BEGIN and END, numbers may follow each other without a comma, and both the
    // type and the name can be words.
    EXPECT_EQ(Find(ResourceKey::FromName("MYTYPE"), ResourceKey::FromName("DATA")), (std::vector<BYTE>{1, 0, 2, 0}));
}

TEST_F(ResourcesTest, VersionInfoKeepsFixedFieldsAndBlocks)
{
    Compile(R"(1 VERSIONINFO
 FILEVERSION 1, 2, 3, 4
 PRODUCTVERSION 5, 6
 FILEFLAGSMASK VS_FFI_FILEFLAGSMASK
 FILEFLAGS 0
 FILEOS VOS_NT_WINDOWS32
 FILETYPE VFT_DLL
 FILESUBTYPE VFT2_UNKNOWN
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904E4"
        BEGIN
            VALUE "CompanyName", "Velmora"
            VALUE "FileVersion", "1.2"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1252
    END
END
)");
    // Makes a node marked as text, whose value holds the characters without a closing zero.
    const auto text = [](const char* key, const std::string& value) {
        return kernel::VersionNode{key, true, std::vector<BYTE>(value.begin(), value.end()), {}};
    };
    kernel::VersionInfo expected;
    // Each pair of numbers fills a DWORD, the first in the high half: 1, 2 gives 0x00010002.
    // PRODUCTVERSION names just two numbers, so its low DWORD is 0.
    expected.fileVersionMS = 0x00010002, expected.fileVersionLS = 0x00030004;
    expected.productVersionMS = 0x00050006, expected.productVersionLS = 0;
    expected.fileFlagsMask = 0x3F, expected.fileOS = 0x40004, expected.fileType = 2;
    // Nodes marked false are plain blocks or binary values. Translation holds two WORDs, 0x0409
    // and 1252 (0x04E4), low byte first.
    expected.children = {
        {"StringFileInfo", false, {}, {{"040904E4", false, {}, {text("CompanyName", "Velmora"), text("FileVersion", "1.2")}}}},
        {"VarFileInfo", false, {}, {{"Translation", false, {0x09, 0x04, 0xE4, 0x04}, {}}}},
    };
    const std::vector<BYTE> data = Find(kVersion, 1);
    EXPECT_EQ(kernel::DecodeVersionInfo(data.data(), data.size()), expected);
}

TEST_F(ResourcesTest, ImageFilesAreStoredAsThePlatformKeepsThem)
{
    const std::vector<BYTE> bmp = TinyBitmapFile(), ico = TinyIconFile(1), cur = TinyIconFile(2);
    WriteBytes("img/tiny.bmp", bmp);
    WriteBytes("img/app.ico", ico);
    WriteBytes("img/arrow.cur", cur);
    // The script text is raw, so the compiler itself sees the doubled backslash; it must read it
    // as one and treat that as a folder separator.
    const rc::CompileOutput out = Compile(R"(1 BITMAP "img/tiny.bmp"
2 ICON "img\\app.ico"
3 CURSOR DISCARDABLE "img/arrow.cur"
)");
    EXPECT_EQ(Find(kBitmap, 1), std::vector<BYTE>(bmp.begin() + 14, bmp.end()));  // less the file header
    // Icons and cursors keep their whole file, directory included, while a bitmap loses its first
    // 14 bytes.
    EXPECT_EQ(Find(kIcon, 2), ico);
    EXPECT_EQ(Find(kCursor, 3), cur);
    const std::vector<std::filesystem::path> expected{PathOf("img/tiny.bmp"), PathOf("img/app.ico"),
                                                      PathOf("img/arrow.cur")};
    // Image files count as dependencies too, in the order of the statements, and the backslash
    // path is listed with a forward slash.
    EXPECT_EQ(out.dependencies, expected);
}

} // namespace
} // namespace vl::test

// What the main program relies on in vlres: the commands its action bar trims from the
// menus, the pictures' sizes, the controls of its dialogs and the format fields of the
// texts it fills in.
#include "VlresModule.h"

#include "gdi/Dib.h"
#include "gdi/gdi.h"
#include "kernel/LittleEndian.h"
#include "user/user.h"
#include "vlmain.h"

#include <map>
#include <regex>

namespace vl::test {
namespace {

// Each test fetches a resource through the base fixture and reduces it to something a table can
// state. CountCommands turns a menu into a count for each command, Control finds one control of a
// dialog template, and FieldsOf counts the format fields of a text. The two command lists are
// shared: the bar commands are checked for their place in the menus and for their tips, and the
// new-item commands for their place in the main menus and in the recent pop-up. A change to either
// list therefore changes what several tests demand.
class VlresMainTest : public VlresTest {};

// How often each command stands in a menu, its pop-ups included.
void CountCommands(const std::vector<kernel::MenuItem>& items, std::map<WORD, int>& counts)
{
    for (const kernel::MenuItem& item : items) {
        // A pop-up is not counted itself, but its commands go into the same map, so a command that
        // stands in two pop-ups counts as two.
        if (item.flags & kernel::kMenuPopup)
            CountCommands(item.children, counts);
        else if (!(item.flags & kernel::kMenuSeparator))
            ++counts[item.id];
    }
}

// The action bar's commands: a hidden button's command is removed once from the menu,
// so each must stand there exactly once; exit stays.
constexpr WORD kBarCommands[] = {ID_NEW_OR_RECENT,  ID_VIEW_BEHOST, ID_VIEW_REMOTECTRL, ID_VIEW_FILEXFER,
                                 ID_VIEW_GATEWAY,   ID_VIEW_RAS,    ID_VIEW_ONLINESVC,  ID_MAIN_EXIT};
// The order here does not matter, because the menus are checked by count and the recent pop-up is
// compared after sorting.
constexpr WORD kNewItemCommands[] = {ID_NEW_BEHOST, ID_NEW_REMOTECTRL, ID_NEW_FILEXFER, ID_NEW_GATEWAY,
                                     ID_NEW_ONLINESVC};

TEST_F(VlresMainTest, MainMenusHoldEveryBarCommandOnceAndAdministrationOnlyInAdministratorMode)
{
    struct Case {
        WORD menu;
        int administration;  // how often 40008 and 40009 stand in it
    };
    for (const Case c : {Case{IDR_MAINFRAME, 0}, Case{IDR_ADMIN_MENU, 1}}) {
        SCOPED_TRACE("menu " + std::to_string(c.menu));
        // The map is new for each menu, since counts carried over from the first would make every
        // shared command appear twice in the second.
        std::map<WORD, int> counts;
        CountCommands(Menu(c.menu).items, counts);
        // Looking up a command that the menu lacks creates an entry of zero, so an absent command
        // shows as 0 against 1 and does not throw. The check of the recent programs relies on the
        // same zero.
        for (WORD command : kBarCommands)
            EXPECT_EQ(counts[command], 1) << "command " << command;
        for (WORD command : kNewItemCommands)
            EXPECT_EQ(counts[command], 1) << "command " << command;
        // This command is in the menus without being one of the bar's, so the lists above do not
        // cover it.
        EXPECT_EQ(counts[ID_VIEW_CALLERS], 1);
        EXPECT_EQ(counts[ID_SET_PASSWORD], c.administration);
        EXPECT_EQ(counts[ID_SHARED_DATA], c.administration);
        EXPECT_EQ(counts[ID_MENU_ACTION_BAR], 1);
        // Recent programs are appended by the program, never part of the resource.
        for (WORD command = ID_RECENT_PROGRAM_FIRST; command <= ID_RECENT_PROGRAM_LAST; ++command)
            EXPECT_EQ(counts[command], 0) << "command " << command;
    }
}

TEST_F(VlresMainTest, RecentPopupStartsWithTheNewItemCommands)
{
    const kernel::MenuTemplate menu = Menu(IDR_RECENT_POPUP);
    ASSERT_FALSE(menu.items.empty());
    ASSERT_TRUE(menu.items[0].flags & kernel::kMenuPopup);
    // Only the direct children are taken, and without a filter. A separator or a nested pop-up
    // would add a sixth entry and fail the comparison with the five expected commands.
    std::vector<WORD> commands;
    for (const kernel::MenuItem& item : menu.items[0].children)
        commands.push_back(item.id);
    std::vector<WORD> expected(std::begin(kNewItemCommands), std::end(kNewItemCommands));
    // Sorting both sides lets the resource order the commands freely, while a missing, extra or
    // repeated one still shows.
    std::sort(commands.begin(), commands.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(commands, expected);
}

TEST_F(VlresMainTest, EveryMenuCommandHasAPromptAndEveryButtonATip)
{
    // The administrator menu is the one walked because the password and shared data commands stand
    // in it and not in the other main menu.
    std::map<WORD, int> counts;
    CountCommands(Menu(IDR_ADMIN_MENU).items, counts);
    for (const auto& [command, n] : counts) {
        EXPECT_FALSE(String(command).empty()) << "command " << command;
    }
    for (WORD command : kBarCommands) {
        const std::string prompt = String(command);
        // The prompt and the tip share one string, parted by a line break. In "Exit the
        // program\nExit" the break is at 16 and the text is 21 long, so both parts have text. A
        // break at 0 would mean no prompt, and one at the very end no tip.
        const size_t brk = prompt.find('\n');
        ASSERT_NE(brk, std::string::npos) << "command " << command << " has no tip";
        EXPECT_GT(brk, 0u) << "command " << command;
        EXPECT_LT(brk + 1, prompt.size()) << "command " << command;
    }
}

TEST_F(VlresMainTest, HelpKeysAreTheOnlyAccelerators)
{
    // The accelerator table has the same id as the main menu, and only the resource type tells
    // them apart.
    const auto bytes = Resource(MAKEINTRESOURCE(IDR_MAINFRAME), RT_ACCELERATOR);
    ASSERT_TRUE(bytes);
    const auto table = kernel::DecodeAccelerators(bytes->data(), bytes->size());
    ASSERT_TRUE(table);
    for (const kernel::Accelerator& a : *table)
        EXPECT_TRUE(a.cmd == ID_MENU_HELP || a.cmd == ID_MENU_CONTEXT_HELP) << "command " << a.cmd;
    // Without the count an empty table would pass, since the loop above would have nothing to
    // check.
    EXPECT_EQ(table->size(), 2u);
}

TEST_F(VlresMainTest, PicturesDecodeWithTheSizesTheirReadersDivide)
{
    struct Case {
        WORD id;
        int width, height;
    };
    // The strips hold the eight buttons side by side on the button face.
    const Case kCases[] = {
        {IDB_ACTIONBAR_LARGE, 8 * 32, 32},
        {IDB_ACTIONBAR_SMALL, 8 * 16, 16},
        {IDB_SPLASH, 420, 260},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        const auto bytes = Resource(MAKEINTRESOURCE(c.id), RT_BITMAP);
        ASSERT_TRUE(bytes);
        gdi::DibImage image;
        ASSERT_TRUE(gdi::DecodeDib(bytes->data(), bytes->size(), false, image));
        EXPECT_EQ(image.color->Width(), c.width);
        EXPECT_EQ(image.color->Height(), c.height);
        if (c.id != IDB_SPLASH) {
            // The colour is asked for at run time, so the decoded strip is compared with the
            // system's current button face and not with a fixed value.
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            for (int slot = 0; slot < 8; ++slot) {
                // The buttons are square, so the strip's height is also the step from one to the
                // next. Slot 3 starts at column 96 in the large strip and at column 48 in the
                // small one.
                EXPECT_EQ(gdi::ToColorRef(image.color->At(slot * c.height, 0)), face) << "slot " << slot;
            }
        }
    }
}

TEST_F(VlresMainTest, ProgramIconHasBothSizes)
{
    const auto bytes = Resource(MAKEINTRESOURCE(IDI_MAINFRAME), RT_ICON);
    ASSERT_TRUE(bytes);
    // The length is checked in two steps: 6 bytes allow the image count at offset 4 to be read,
    // and 38 bytes allow both directory entries.
    ASSERT_GE(bytes->size(), 6u);
    ASSERT_EQ(GetWord(bytes->data(), 4), 2);
    ASSERT_GE(bytes->size(), 6u + 2 * 16);
    // The directory names the sizes; each image of it makes an icon.
    EXPECT_EQ(bytes->at(6), 32);
    EXPECT_EQ(bytes->at(6 + 16), 16);
    for (int size : {32, 16}) {
        // Each round makes its own icon and destroys it before the next size is tried.
        const HICON icon = gdi::IconFromIco(bytes->data(), bytes->size(), size);
        EXPECT_NE(icon, nullptr) << size;
        DestroyIcon(icon);
    }
}

// Returns the first control with the id, or null when the dialog has none. The pointer leads into
// the template's own list, so the template must outlive it and stay unchanged.
const kernel::DialogItem* Control(const kernel::DialogTemplate& dialog, WORD id)
{
    for (const kernel::DialogItem& item : dialog.items)
        if (item.id == id)
            return &item;
    return nullptr;
}

TEST_F(VlresMainTest, PasswordDialogsHoldHiddenEditsAndTheirButtons)
{
    struct Case {
        WORD dialog;
        std::vector<WORD> edits;
        // These controls need only be present, whatever their class or style.
        std::vector<WORD> others;
    };
    const Case kCases[] = {
        {IDD_PASSWORD, {IDC_PASSWORD}, {IDOK, IDCANCEL}},
        {IDD_NEW_PASSWORD, {IDC_PASSWORD, IDC_PASSWORD_CONFIRM},
         {IDC_PASSWORD_CONFIRM_LABEL, IDC_PASSWORD_NEXT, IDOK, IDCANCEL}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog));
        const auto dialog = Dialog(std::to_string(c.dialog));
        ASSERT_TRUE(dialog);
        for (WORD id : c.edits) {
            const kernel::DialogItem* edit = Control(*dialog, id);
            ASSERT_NE(edit, nullptr) << id;
            EXPECT_EQ(edit->className, "Edit");
            // The style is tested for this one bit, so an edit may carry other styles beside it.
            EXPECT_TRUE(edit->style & ES_PASSWORD) << id;
        }
        for (WORD id : c.others)
            EXPECT_NE(Control(*dialog, id), nullptr) << id;
    }
    EXPECT_TRUE(Dialog(std::to_string(IDD_ABOUTBOX)));
}

// The number of %s fields and whether each sits between quotes.
struct Fields {
    int count = 0;
    // It starts as true, so a text without fields keeps it, and a single unquoted field clears it
    // for good. It means something only together with the count.
    bool allQuoted = true;
};

Fields FieldsOf(const std::string& text)
{
    Fields fields;
    // The pattern takes in flags, width, precision and size as well, so that any conversion other
    // than a plain %s is found and reported. "%ld" is matched whole and fails, and so does a bare
    // percent sign in "50% off", where "% o" reads as a field.
    static const std::regex kField("%[-#0 +]*\\d*(\\.\\d+)?[hl]?[a-zA-Z]");
    for (std::sregex_iterator it(text.begin(), text.end(), kField), end; it != end; ++it) {
        EXPECT_EQ(it->str(), "%s") << text;
        const size_t at = static_cast<size_t>(it->position());
        ++fields.count;
        // A field is two characters long, so its quotes must be just before it and two places
        // after its start. In a text that is only "%s" within quotes, the field is at 1 and the
        // quotes are at 0 and 3. Testing for a position above 0 first keeps the index before it
        // from wrapping round.
        fields.allQuoted = fields.allQuoted && at > 0 && text[at - 1] == '"' && at + 2 < text.size() &&
                           text[at + 2] == '"';
    }
    return fields;
}

TEST_F(VlresMainTest, TextsHoldTheFieldsTheirCallersFill)
{
    struct Case {
        UINT id;
        int fields;
        bool quoted;  // arguments: a file name must stay one argument whatever it holds
    };
    // The count has to agree with the number of values the caller passes, because a surplus %s
    // would make a printf-style formatter read an argument that was never given.
    const Case kCases[] = {
        {IDS_ITEM_ARGUMENTS, 1, true},
        {IDS_RAS_ITEM_ARGUMENTS, 2, true},
        {IDS_FILEXFER_ARGUMENTS, 1, true},
        {IDS_SERVICE_START_FAILED, 0, false},
        {IDS_SERVICE_START_FAILED_NAMED, 1, false},
        {IDS_SERVICE_ASK_STOP_NAMED, 1, false},
        {IDS_SERVICE_ASK_STOP, 0, false},
        {IDS_SERVICE_STOP_FAILED_NAMED, 1, false},
        {IDS_SERVICE_STOP_FAILED, 0, false},
        {IDS_PROGRAM_START_FAILED_NAMED, 1, false},
        {IDS_PROGRAM_START_FAILED, 0, false},
        {IDS_OLE_INIT_FAILED, 0, false},
        {IDS_PASSWORD_CONFIRM_MISSING, 0, false},
        {IDS_PASSWORD_MISMATCH, 0, false},
    };
    for (const Case& c : kCases) {
        const std::string text = String(c.id);
        ASSERT_FALSE(text.empty()) << "string " << c.id;
        const Fields fields = FieldsOf(text);
        EXPECT_EQ(fields.count, c.fields) << "string " << c.id << ": " << text;
        // Quotes are demanded only of the argument texts. The other rows say nothing about them,
        // so a message may quote its name or not.
        if (c.quoted) {
            EXPECT_TRUE(fields.allQuoted) << "string " << c.id << ": " << text;
        }
    }
}

TEST_F(VlresMainTest, NamesAreUsableAsTheyAreUsed)
{
    // The profile's key under HKCU\Software: one key, no separator.
    const std::string company = String(IDS_COMPANY_KEY);
    EXPECT_FALSE(company.empty());
    EXPECT_EQ(company.find('\\'), std::string::npos);
    // The host program is compared, without a directory, with the program's file name.
    const std::string host = String(IDS_HOST_PROGRAM);
    EXPECT_EQ(host.find_first_of("\\/ "), std::string::npos) << host;
    // The comparison minds case, so a name ending in ".exe" fails.
    EXPECT_TRUE(host.ends_with(".EXE")) << host;
    // Appended to the help file's path: a window of it.
    for (UINT id : {IDS_HELP_GETTING_STARTED, IDS_HELP_TROUBLESHOOTING})
        EXPECT_TRUE(String(id).starts_with(">")) << id;
}

} // namespace
} // namespace vl::test

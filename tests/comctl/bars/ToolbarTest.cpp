// The toolbar through its messages and through the window target: layout, states, clicks,
// a combo box over a separator, tooltips and what it paints.
#include "BarsTest.h"

#include "kernel/modules.h"
#include "user/Input.h"
#include "user/controls/Control.h"

#include <cstddef>
#include <cstring>
#include <optional>

using test::Recorder;

namespace {

// Builds toolbars from button lists and checks them by messages, by clicks and mouse moves sent
// through the window target, and by the pixels they paint. Make is the common start: it creates
// the bar on the form, lets pending work finish and empties the recorder, so Commands then reports
// just what the test caused. Buttons are 24 by 22 in these tests, which is where the expected
// coordinates come from.
constexpr int kToolbarId = 59392;
constexpr int kImage = 16, kImageHeight = 15;
constexpr COLORREF kRed = RGB(255, 0, 0);

TBBUTTON Button(int command, int image, BYTE style = TBSTYLE_BUTTON, BYTE state = TBSTATE_ENABLED)
{
    TBBUTTON b{};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = state;
    b.fsStyle = style;
    return b;
}

// In a separator the image field carries the width in pixels; 0 asks for the default, which is 8
// in the layout test.
TBBUTTON Separator(int width = 0)
{
    return Button(0, width, TBSTYLE_SEP, 0);
}

// A strip of four images: red, green, blue and black.
HBITMAP MakeStrip()
{
    // Pixels in memory are 0x00RRGGBB, while a COLORREF such as kRed has red in its low byte. The
    // first entry is therefore the colour GetPixel reports as kRed.
    const DWORD colours[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00000000};
    std::vector<DWORD> bits(static_cast<size_t>(4 * kImage * kImageHeight));
    for (int y = 0; y < kImageHeight; ++y) {
        // Dividing by the image width picks the colour: columns 0 to 15 are red, 16 to 31 green,
        // and so on.
        for (int x = 0; x < 4 * kImage; ++x)
            bits[static_cast<size_t>(y * 4 * kImage + x)] = colours[x / kImage];
    }
    return CreateBitmap(4 * kImage, kImageHeight, 1, 32, bits.data());
}

class Toolbar : public test::BarsTest {
protected:
    HWND Make(const std::vector<TBBUTTON>& buttons, DWORD style = 0)
    {
        HBITMAP strip = MakeStrip();
        // With a null module the next argument is taken as a bitmap handle and not as a resource
        // id; the 4 is the number of images in the strip.
        HWND toolbar = CreateToolbarEx(m_form, WS_VISIBLE | style, kToolbarId, 4, nullptr,
                                       reinterpret_cast<UINT_PTR>(strip), buttons.data(),
                                       static_cast<int>(buttons.size()), 24, 22, kImage, kImageHeight, sizeof(TBBUTTON));
        DeleteObject(strip);  // the toolbar keeps a copy
        // Messages caused by the creation must be handled before the recorder is emptied, or they
        // would count as the test's own.
        m_target.WaitIdle();
        Recorder::Get().Clear();
        return toolbar;
    }

    // Gives no value when the toolbar refuses the request, as it does for a hidden button and for
    // an index past the end.
    std::optional<RECT> ItemRect(HWND toolbar, int index)
    {
        RECT r{};
        if (!SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
            return std::nullopt;
        return r;
    }

    void MoveMouseTo(HWND window, POINT client)
    {
        // The injected move takes screen coordinates; waiting afterwards lets the toolbar handle
        // it before the caller checks anything.
        ClientToScreen(window, &client);
        vl::user::InjectMouse(WM_MOUSEMOVE, client);
        m_target.WaitIdle();
    }

    // The outcome tells whether the click could be made, not whether a command followed: a
    // disabled button gives Ok and sends nothing.
    vl::automation::Outcome ClickButton(HWND toolbar, uint32_t command)
    {
        vl::automation::ClickArgs click;
        click.toolbarButton = command;
        return m_target.Click(toolbar, click);
    }
};

TEST_F(Toolbar, ButtonsLieInOneRowWhereSeparatorsTakeTheirGivenWidthAndHiddenButtonsNone)
{
    HWND toolbar = Make({Button(40001, 0), Separator(), Button(40002, 1), Separator(150),
                         Button(40003, 2, TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_HIDDEN), Button(40004, 3)});
    struct Case { int index; std::optional<RECT> rect; };
    // Each item starts where the one before it ends: 24 for a button, 8 for the default separator,
    // 150 for the wide one (56 to 206). Index 4 is hidden and takes no room, so index 5 starts at
    // 206; index 6 does not exist.
    const Case cases[] = {
        {0, RECT{0, 2, 24, 24}},   {1, RECT{24, 2, 32, 24}},   {2, RECT{32, 2, 56, 24}},
        {3, RECT{56, 2, 206, 24}}, {4, std::nullopt},          {5, RECT{206, 2, 230, 24}},
        {6, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RECT> r = ItemRect(toolbar, c.index);
        ASSERT_EQ(r.has_value(), c.rect.has_value()) << c.index;
        if (r) {
            EXPECT_TRUE(EqualRect(&*r, &*c.rect)) << c.index << ": " << r->left << "," << r->right;
        }
    }
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 6);
    // The hidden button keeps its index, so this one is 5 and not 4.
    EXPECT_EQ(SendMessageA(toolbar, TB_COMMANDTOINDEX, 40004, 0), 5);
    EXPECT_EQ(SendMessageA(toolbar, TB_COMMANDTOINDEX, 12345, 0), -1);
    EXPECT_EQ(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0), MAKELONG(24, 22));

    // Showing the hidden button moves the ones after it.
    SendMessageA(toolbar, TB_HIDEBUTTON, 40003, FALSE);
    // The shown button adds its 24 pixels to the former 206.
    EXPECT_EQ(ItemRect(toolbar, 5)->left, 230);
}

TEST_F(Toolbar, FillsItsParentsWidthAtTheTopOrTheBottom)
{
    struct Case { DWORD style; int top; };
    // The bar is 26 high, a 22 pixel button with 2 above and 2 below, so at the bottom it starts
    // at 274.
    const Case cases[] = {{CCS_TOP, 0}, {CCS_BOTTOM, 300 - 26}};
    for (const Case& c : cases) {
        HWND toolbar = Make({Button(40001, 0)}, c.style);
        RECT r{};
        GetWindowRect(toolbar, &r);
        MapWindowPoints(nullptr, m_form, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, 0) << c.style;
        EXPECT_EQ(r.top, c.top) << c.style;
        EXPECT_EQ(r.right, 400) << c.style;
        EXPECT_EQ(r.bottom - r.top, 26) << c.style;
        DestroyWindow(toolbar);
    }
}

TEST_F(Toolbar, StateMessagesChangeAndReportTheButtonTheyName)
{
    HWND toolbar = Make({Button(40001, 0, TBSTYLE_CHECK)});
    struct Case { UINT set; UINT is; BYTE bit; };
    const Case cases[] = {
        {TB_CHECKBUTTON, TB_ISBUTTONCHECKED, TBSTATE_CHECKED},
        {TB_PRESSBUTTON, TB_ISBUTTONPRESSED, TBSTATE_PRESSED},
        {TB_HIDEBUTTON, TB_ISBUTTONHIDDEN, TBSTATE_HIDDEN},
        {TB_ENABLEBUTTON, TB_ISBUTTONENABLED, TBSTATE_ENABLED},
    };
    for (const Case& c : cases) {
        // Each case flips the bit from its current state, and the bits add up over the loop. The
        // first three turn theirs on; the last finds the button enabled and turns that off,
        // leaving checked, pressed and hidden.
        const LRESULT before = SendMessageA(toolbar, TB_GETSTATE, 40001, 0);
        EXPECT_TRUE(SendMessageA(toolbar, c.set, 40001, MAKELONG(!(before & c.bit), 0))) << c.set;
        EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 40001, 0), before ^ c.bit) << c.set;
        EXPECT_EQ(SendMessageA(toolbar, c.is, 40001, 0) != 0, !(before & c.bit)) << c.set;
        // A command that no button has changes nothing and says so.
        EXPECT_FALSE(SendMessageA(toolbar, c.set, 40999, TRUE)) << c.set;
        EXPECT_FALSE(SendMessageA(toolbar, c.is, 40999, 0)) << c.set;
    }
    // Failure is -1 because 0 is a valid state: a visible, disabled button.
    EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 40999, 0), -1);
    // This replaces the whole state, so the pressed and hidden bits left by the loop go away.
    EXPECT_TRUE(SendMessageA(toolbar, TB_SETSTATE, 40001, MAKELONG(TBSTATE_ENABLED | TBSTATE_CHECKED, 0)));
    EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 40001, 0), TBSTATE_ENABLED | TBSTATE_CHECKED);
}

TEST_F(Toolbar, ACheckGroupKeepsOneButtonCheckedWithinItsRun)
{
    // The separator ends the run, so the last button is a group of its own and keeps its check
    // whatever happens in the first three.
    HWND toolbar = Make({Button(32790, 0, TBSTYLE_CHECKGROUP), Button(32791, 1, TBSTYLE_CHECKGROUP),
                         Button(32792, 2, TBSTYLE_CHECKGROUP), Separator(), Button(32793, 3, TBSTYLE_CHECKGROUP)});
    const auto checked = [&] {
        std::vector<int> ids;
        for (int id : {32790, 32791, 32792, 32793}) {
            if (SendMessageA(toolbar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0))
                ids.push_back(id);
        }
        return ids;
    };
    SendMessageA(toolbar, TB_CHECKBUTTON, 32790, TRUE);
    SendMessageA(toolbar, TB_CHECKBUTTON, 32793, TRUE);
    EXPECT_EQ(checked(), (std::vector<int>{32790, 32793}));

    ASSERT_TRUE(ClickButton(toolbar, 32792).Ok());
    EXPECT_EQ(checked(), (std::vector<int>{32792, 32793}));
    // Clicking the checked button of a group leaves it checked.
    ASSERT_TRUE(ClickButton(toolbar, 32792).Ok());
    EXPECT_EQ(checked(), (std::vector<int>{32792, 32793}));
    // The second click changed no state but still sent its command, while the TB_CHECKBUTTON
    // messages sent none.
    EXPECT_EQ(Commands(), (std::vector<int>{32792, 32792}));
}

TEST_F(Toolbar, AClickSendsTheCommandToTheOwnerUnlessTheButtonIsDisabledOrReleasedElsewhere)
{
    // The third button's state is 0, so it lacks the enabled bit.
    HWND toolbar = Make({Button(40001, 0), Button(40002, 1, TBSTYLE_CHECK), Button(40003, 2, TBSTYLE_BUTTON, 0)});
    ASSERT_TRUE(ClickButton(toolbar, 40001).Ok());
    ASSERT_TRUE(ClickButton(toolbar, 40002).Ok());
    ASSERT_TRUE(ClickButton(toolbar, 40003).Ok());
    EXPECT_EQ(Commands(), (std::vector<int>{40001, 40002}));
    const std::vector<test::Logged> sent = Recorder::Get().Of("Form", WM_COMMAND);
    ASSERT_FALSE(sent.empty());
    // The command carries the toolbar's handle and a notification code of 0.
    EXPECT_EQ(reinterpret_cast<HWND>(sent[0].lParam), toolbar);
    EXPECT_EQ(HIWORD(sent[0].wParam), 0);
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 40002, 0));

    // Pressed, then dragged off the button: no command, and the button comes back up.
    Recorder::Get().Clear();
    vl::automation::DragArgs drag;
    // The drag starts in the first button, which spans 0 to 24 across and 2 to 24 down, and ends
    // in the form's coordinates well below the 26 pixel bar.
    drag.from.point = vl::automation::Point{12, 12};
    drag.to.point = vl::automation::Point{300, 200};
    ASSERT_TRUE(m_target.Drag(toolbar, m_form, drag).Ok());
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONPRESSED, 40001, 0));

    // The click fails outright for a command no button has and for a window that is no toolbar.
    EXPECT_FALSE(ClickButton(toolbar, 40999).Ok());
    EXPECT_FALSE(ClickButton(m_form, 40001).Ok());
}

TEST_F(Toolbar, ButtonsAreReadAndWrittenInTheCallersStructureSize)
{
    // A caller whose buttons end after the state and style bytes.
    struct ShortButton {
        // The fields match the start of TBBUTTON and end after 12 bytes, where the full structure
        // goes on with the caller's data and the string.
        int iBitmap;
        int idCommand;
        BYTE fsState;
        BYTE fsStyle;
        BYTE bReserved[2];
    };
    HWND toolbar = Make({});
    // The size has to be set before the buttons are added, since it is the step from one array
    // element to the next; with a larger step the second button would be read from the wrong
    // place.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(ShortButton), 0);
    const ShortButton add[] = {{0, 40001, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}}, {2, 40002, 0, TBSTYLE_CHECK, {}}};
    ASSERT_TRUE(SendMessageA(toolbar, TB_ADDBUTTONS, 2, reinterpret_cast<LPARAM>(add)));

    struct Guarded {
        ShortButton button;
        BYTE guard[16];
    } read{};
    // The guard lies right behind the short button, so an answer written in the full structure's
    // size would change these bytes.
    std::memset(read.guard, 0xAB, sizeof read.guard);
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&read)));
    EXPECT_EQ(read.button.idCommand, 40002);
    EXPECT_EQ(read.button.iBitmap, 2);
    EXPECT_EQ(read.button.fsStyle, TBSTYLE_CHECK);
    for (BYTE b : read.guard)
        EXPECT_EQ(b, 0xAB);
    EXPECT_FALSE(SendMessageA(toolbar, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&read)));
}

TEST_F(Toolbar, AButtonIsReplacedInItsPlaceByDeletingAndInsertingIt)
{
    HWND toolbar = Make({Button(40001, 0), Button(40002, 1), Button(40003, 2)});
    const TBBUTTON separator = Separator(120);
    ASSERT_TRUE(SendMessageA(toolbar, TB_DELETEBUTTON, 1, 0));
    ASSERT_TRUE(SendMessageA(toolbar, TB_INSERTBUTTON, 1, reinterpret_cast<LPARAM>(&separator)));
    // ReadToolbar reports a separator as a slot without a command, so the order of all three items
    // can be compared.
    EXPECT_EQ(m_target.ReadToolbar(toolbar).Value(),
              (std::vector<vl::automation::ToolbarSlot>{40001u, std::nullopt, 40003u}));
    EXPECT_EQ(ItemRect(toolbar, 2)->left, 24 + 120);

    EXPECT_FALSE(SendMessageA(toolbar, TB_DELETEBUTTON, 3, 0));
    // With three items, 3 would be the last valid place to insert (at the end) and 4 is refused.
    EXPECT_FALSE(SendMessageA(toolbar, TB_INSERTBUTTON, 4, reinterpret_cast<LPARAM>(&separator)));
    EXPECT_FALSE(SendMessageA(toolbar, TB_INSERTBUTTON, 0, 0));
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 3);
}

TEST_F(Toolbar, StripsNumberTheirImagesOnAndRefuseWhatIsNoBitmap)
{
    HWND toolbar = Make({});
    HBITMAP strip = MakeStrip();
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip)};
    EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&add)), 4);  // after the first strip's 4
    // The result is the index of the first new image. It moved on by 4 although the call before
    // passed a count of 0, so the images are counted from the strip's width: 64 pixels at 16 each.
    EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 8);
    DeleteObject(strip);
    add.nID = reinterpret_cast<UINT_PTR>(strip);  // stale now
    EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)), -1);
    // With a module given, the id names a bitmap resource, and none can be loaded under this one.
    const TBADDBITMAP missing{GetModuleHandleA(nullptr), 999};
    EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&missing)), -1);
    EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 1, 0), -1);
}

// The frame's directory bar: a drop-down combo box laid over a wide separator.
TEST_F(Toolbar, AComboBoxOverASeparatorIsChosenFromAsAUserWould)
{
    HWND toolbar = Make({Button(32781, 0), Separator(150), Button(57600, 1), Button(32808, 2)});
    const RECT place = *ItemRect(toolbar, 1);
    // The combo is a child of the toolbar, so the separator's rectangle serves as its position
    // unchanged. The height of 120 includes the list that drops down.
    HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, place.left,
                                 place.top, place.right - place.left, 120, toolbar,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(2002)), nullptr, nullptr);
    ASSERT_TRUE(combo);
    for (const char* dir : {"C:\\Items", "D:\\Shared"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dir));

    ASSERT_TRUE(m_target.Select(combo, vl::automation::RowRef{1, {}}).Ok());
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    // The buttons beside the combo still take clicks.
    ASSERT_TRUE(ClickButton(toolbar, 57600).Ok());
    // Just the last command is compared, because choosing from the combo can put commands of its
    // own into the record first.
    EXPECT_EQ(Commands().back(), 57600);

    EXPECT_EQ(m_target.ReadToolbar(toolbar).Value(),
              (std::vector<vl::automation::ToolbarSlot>{32781u, std::nullopt, 57600u, 32808u}));
    const std::vector<std::string> dump = Dump(toolbar);
    const std::vector<std::string> expected = {
        "ToolbarWindow32 #59392 \"\"",   "  button 32781",       "  separator", "  button 57600",
        "  button 32808",                "  ComboBox #2002 \"D:\\\\Shared\" focused", "    row 0 \"C:\\\\Items\"",
        "    row 1 \"D:\\\\Shared\" selected",
    };
    // The combo is listed as a child window after the items, separate from the separator under it.
    // It still has the focus although a button was clicked since, so a toolbar click does not take
    // the focus.
    EXPECT_EQ(dump, expected);
}

TEST_F(Toolbar, TooltipsAskTheOwnerForTheTextOfTheButtonTheMouseRestsOn)
{
    std::vector<UINT_PTR> asked;
    // The handler stays in place when Make empties the recorder. Returning no value passes other
    // notifications on as if it were not there.
    Recorder::Get().On("Form", WM_NOTIFY, [&](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        auto* tip = reinterpret_cast<TOOLTIPTEXTA*>(lParam);
        if (tip->hdr.code != TTN_NEEDTEXTA)
            return std::nullopt;
        // The id of the tool is the button's command, which is how the owner knows whose text to
        // give.
        asked.push_back(tip->hdr.idFrom);
        std::strcpy(tip->szText, tip->hdr.idFrom == 40001 ? "Open item" : "Delete");
        return 0;
    });
    HWND toolbar = Make({Button(40001, 0), Separator(), Button(40002, 1), Button(40003, 2)}, TBSTYLE_TOOLTIPS);
    HWND tip = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_TRUE(IsWindow(tip));
    // Three buttons and one separator give three tools, as a separator gets none.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 3);
    SendMessageA(toolbar, TB_HIDEBUTTON, 40003, TRUE);
    // Hiding a button takes its tool away, so no tip can appear for it.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 2);

    MoveMouseTo(toolbar, {12, 12});
    // The clock is moved by hand, so nothing really waits: no tip after 100 ms, a visible one
    // after 600 ms in total.
    m_target.AdvanceClock(100);
    EXPECT_FALSE(IsWindowVisible(tip)) << "shown before the initial delay";
    m_target.AdvanceClock(500);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(vl::user::controls::TextOf(tip), "Open item");
    // Showing the tip once asked for its text once.
    EXPECT_EQ(asked, (std::vector<UINT_PTR>{40001}));

    // Onto a separator: the tip goes; onto the next button: it comes back with that text.
    MoveMouseTo(toolbar, {28, 12});
    EXPECT_FALSE(IsWindowVisible(tip));
    // The separator spans 24 to 32 and the second button 32 to 56, so x 28 fell on the one and 44
    // falls on the other.
    MoveMouseTo(toolbar, {44, 12});
    m_target.AdvanceClock(600);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(vl::user::controls::TextOf(tip), "Delete");

    DestroyWindow(toolbar);
    // The toolbar owns its tooltip window, which must go with it.
    EXPECT_FALSE(IsWindow(tip));
}

TEST_F(Toolbar, PaintsItsImagesAndEmbossesThoseOfDisabledButtons)
{
    HWND toolbar = Make({Button(40001, 0), Button(40002, 0, TBSTYLE_BUTTON, 0)});
    RECT client{};
    GetClientRect(toolbar, &client);
    HDC dc = CreateCompatibleDC(nullptr);
    // The bitmap starts without defined contents, so the colours checked below must come from the
    // toolbar's painting.
    HBITMAP canvas = CreateBitmap(client.right, client.bottom, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    SendMessageA(toolbar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0);
    const RECT enabled = *ItemRect(toolbar, 0), disabled = *ItemRect(toolbar, 1);
    // The image sits in the middle of its button, so the centre pixel belongs to the image and not
    // to the face around it.
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    EXPECT_EQ(GetPixel(dc, centre(enabled).x, centre(enabled).y), kRed);
    // Both buttons use the red image, so the shadow colour here results from the disabled state
    // alone.
    EXPECT_EQ(GetPixel(dc, centre(disabled).x, centre(disabled).y), GetSysColor(COLOR_BTNSHADOW));
    // The two buttons end at 48, so this point is bare toolbar.
    EXPECT_EQ(GetPixel(dc, 200, 12), GetSysColor(COLOR_BTNFACE));
    // The canvas has to leave the device context first, since a bitmap still selected into one
    // cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
}

} // namespace

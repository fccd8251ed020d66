// Buttons and statics: check states, automatic kinds, clicks by mouse, space and BM_CLICK,
// owner drawing, images, and the classic look they paint.
#include "DialogFixture.h"

#include "gdi/Dib.h"
#include "gdi/gdi.h"

namespace test {
namespace {

using ButtonTest = DialogTest;

// For a child window the menu argument carries the control id, which is how the dialog functions
// find the button later. Pass WS_GROUP in `extra` when the button must start a group of its own.
HWND MakeButton(HWND parent, DWORD kind, int id, DWORD extra = 0)
{
    return CreateWindowExA(0, "Button", "B", WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind | extra, 0, 0, 60, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
}

// Each case sets a check value on a fresh button and reads it back twice, by message and through
// the dialog, so both ways must agree on the stored state.
TEST_F(ButtonTest, SetCheckKeepsOnlyStatesTheKindCanShow)
{
    HWND dialog = Open();
    struct Case { DWORD kind; WPARAM value; LRESULT stored; };
    // An out-of-range value becomes checked on kinds that have a check, and kinds without one stay
    // unchecked. A two-state box turns 2 into checked, while a three-state box keeps it as
    // indeterminate. The value is compared in full: 0x10002 has the low word 2, yet it ends as
    // checked.
    const Case kCases[] = {
        {BS_AUTOCHECKBOX, 0, BST_UNCHECKED}, {BS_AUTOCHECKBOX, 1, BST_CHECKED},
        {BS_CHECKBOX, 2, BST_CHECKED},       {BS_AUTOCHECKBOX, 7, BST_CHECKED},
        {BS_3STATE, 2, BST_INDETERMINATE},   {BS_AUTO3STATE, 3, BST_CHECKED},
        {BS_AUTO3STATE, 0x10002, BST_CHECKED}, {BS_RADIOBUTTON, 2, BST_CHECKED},
        {BS_PUSHBUTTON, 1, BST_UNCHECKED},   {BS_GROUPBOX, 1, BST_UNCHECKED},
    };
    int id = 2000;
    for (const Case& c : kCases) {
        // The id grows before each use, so the first button gets 2001, and the lookup by id below
        // can't find a button from an earlier case.
        HWND b = MakeButton(dialog, c.kind, ++id);
        SendMessageA(b, BM_SETCHECK, c.value, 0);
        EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), c.stored) << c.kind << " " << c.value;
        EXPECT_EQ(IsDlgButtonChecked(dialog, id), static_cast<UINT>(c.stored));
    }
}

TEST_F(ButtonTest, AutomaticKindsChangeTheirCheckBeforeTellingTheParent)
{
    HWND dialog = Open();
    std::vector<LRESULT> seen;
    // The check is read while the notice is being handled, so `seen` records what the parent would
    // observe at that moment. If the button notified first and changed afterwards, each entry
    // would be one state behind.
    answers[WM_COMMAND] = [&](HWND d, WPARAM w, LPARAM) {
        if (HIWORD(w) == BN_CLICKED)
            seen.push_back(SendDlgItemMessageA(d, LOWORD(w), BM_GETCHECK, 0, 0));
        return TRUE;
    };
    // Three clicks take the three-state box through its whole cycle: checked, indeterminate, and
    // back to unchecked. The two clicks on the ordinary box then add checked and unchecked.
    for (int i = 0; i < 3; ++i)
        SendDlgItemMessageA(dialog, IDC_THREE, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog, IDC_REMEMBER, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog, IDC_REMEMBER, BM_CLICK, 0, 0);
    EXPECT_EQ(seen, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDC_THREE, IDC_THREE, IDC_THREE, IDC_REMEMBER, IDC_REMEMBER}));
    SendDlgItemMessageA(dialog, IDC_DISABLED, BM_CLICK, 0, 0);
    EXPECT_EQ(commands.size(), 5u);  // a disabled button ignores BM_CLICK
}

TEST_F(ButtonTest, AutoRadioButtonExcludesTheOthersOfItsGroupOnly)
{
    HWND dialog = Open();
    // WS_GROUP puts this radio button in a group of its own although it has the same parent as the
    // others. Its check must therefore outlive the click on IDC_AUTO.
    HWND outside = MakeButton(dialog, BS_AUTORADIOBUTTON, 3000, WS_GROUP);
    SendMessageA(outside, BM_SETCHECK, BST_CHECKED, 0);
    // IDC_SLOW is checked first so that the click has a check to take away.
    CheckDlgButton(dialog, IDC_SLOW, BST_CHECKED);
    SendDlgItemMessageA(dialog, IDC_AUTO, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SLOW), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_AUTO), BST_CHECKED);
    EXPECT_EQ(SendMessageA(outside, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Tab lands on the checked radio button only.
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, IDC_AUTO), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(dialog, IDC_SLOW), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, MouseClickFocusesThePushButtonBeforeItNotifies)
{
    HWND dialog = Open();
    HWND ok = GetDlgItem(dialog, IDOK);
    Click(ok);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, IDOK);
    EXPECT_EQ(commands[0].code, BN_CLICKED);
    // The fixture stores the focus when the command arrives, so this proves the focus had moved
    // before the notice, not merely by the end of the click.
    EXPECT_EQ(commands[0].focus, ok);
    // Comparing the whole state also shows that the pushed bit is gone after the release.
    EXPECT_EQ(SendMessageA(ok, BM_GETSTATE, 0, 0), BST_FOCUS);

    // Released outside the button: no click.
    commands.clear();
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    RECT r;
    GetWindowRect(cancel, &r);
    // The press lands two pixels inside the corner and is pumped on its own, so the pushed state
    // can be seen before the release.
    vl::user::InjectMouse(WM_LBUTTONDOWN, {r.left + 2, r.top + 2});
    PumpDialog(dialog);
    EXPECT_TRUE(SendMessageA(cancel, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The pointer leaves by 30 pixels up and to the left before the release. The button has to go
    // on receiving the mouse outside its own area, or it would stay pushed.
    vl::user::InjectMouse(WM_MOUSEMOVE, {r.left - 30, r.top - 30});
    vl::user::InjectMouse(WM_LBUTTONUP, {r.left - 30, r.top - 30});
    PumpDialog(dialog);
    EXPECT_TRUE(commands.empty());
    // Cancelling the click drops the pushed look but keeps the focus that the press gave.
    EXPECT_EQ(SendMessageA(cancel, BM_GETSTATE, 0, 0), BST_FOCUS);
}

TEST_F(ButtonTest, SpacePressesTheFocusedButtonWhenItComesUp)
{
    HWND dialog = Open();
    HWND remember = GetDlgItem(dialog, IDC_REMEMBER);
    SetFocus(remember);
    vl::user::InjectKey(VK_SPACE, true);
    PumpDialog(dialog);
    // While the key is down the box is only pushed: the exact comparison rules out BST_CHECKED,
    // and no command has been sent. Both the check and the notice wait for the key to come up.
    EXPECT_EQ(SendMessageA(remember, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    EXPECT_TRUE(commands.empty());
    vl::user::InjectKey(VK_SPACE, false);
    PumpDialog(dialog);
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDC_REMEMBER}));
    EXPECT_EQ(SendMessageA(remember, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentToDrawIt)
{
    HWND dialog = Open();
    DRAWITEMSTRUCT drawn{};
    answers[WM_DRAWITEM] = [&](HWND, WPARAM, LPARAM l) {
        // The structure is copied because the pointer is only good while the message is handled. A
        // later request overwrites the copy, so the checks below see the last one.
        drawn = *reinterpret_cast<DRAWITEMSTRUCT*>(l);
        return TRUE;
    };
    HWND owner = GetDlgItem(dialog, IDC_OWNERDRAW);
    // Focus is given first so that the requested state has a flag to report, ODS_FOCUS.
    SetFocus(owner);
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageA(owner, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(drawn.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(drawn.CtlID, static_cast<UINT>(IDC_OWNERDRAW));
    EXPECT_EQ(drawn.hwndItem, owner);
    // Only the handle's value is compared here, so it doesn't matter that the context has already
    // been deleted.
    EXPECT_EQ(drawn.hDC, dc);
    EXPECT_EQ(drawn.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(drawn.itemState, static_cast<UINT>(ODS_FOCUS));
    RECT client;
    GetClientRect(owner, &client);
    EXPECT_TRUE(EqualRect(&drawn.rcItem, &client));
}

// A 2x2 icon file: 32-bit colour rows and an AND mask.
std::vector<BYTE> TinyIco()
{
    std::vector<BYTE> ico = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    // The initialiser gives the first 16 bytes; the language fills the other 24 with zeros.
    const BYTE header[40] = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 32, 0};
    ico.insert(ico.end(), header, header + 40);
    for (int i = 0; i < 4; ++i)
        ico.insert(ico.end(), {0, 0, 255, 255});
    // Two mask rows of one bit per pixel, each padded to four bytes, make these 8 bytes.
    ico.insert(ico.end(), 8, 0);
    // The image size leaves out the 22 bytes in front of it: 40 for the header, 16 for four pixels
    // and 8 for the mask give 64. It is patched in low byte first, and two bytes are ample for it.
    const DWORD size = static_cast<DWORD>(ico.size() - 22);
    ico[14] = static_cast<BYTE>(size), ico[15] = static_cast<BYTE>(size >> 8);
    return ico;
}

TEST_F(ButtonTest, StaticKeepsItsIconOrBitmapAndHandsBackThePreviousOne)
{
    HWND dialog = Open();
    HWND icon = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 32, 32, dialog, nullptr,
                                nullptr, nullptr);
    const std::vector<BYTE> ico = TinyIco();
    HICON first = vl::gdi::IconFromIco(ico.data(), ico.size());
    HICON second = vl::gdi::IconFromIco(ico.data(), ico.size());
    ASSERT_NE(first, nullptr);
    // A static that had no icon yet answers zero; the next call answers with the icon it replaces.
    EXPECT_EQ(SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(first), 0), 0);
    EXPECT_EQ(SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(second), 0), reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageA(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(second));
    // Asking an icon static for a bitmap gives zero, not the icon's handle under another type.
    EXPECT_EQ(SendMessageA(icon, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_EQ(SendMessageA(icon, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    DestroyIcon(first);
    DestroyIcon(second);
}

// Paints a control once into a bitmap of its own, so a test can read pixels without a screen. The
// picture is fixed at construction: after a change of state, make a new Probe.
struct Probe {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    int width, height;

    explicit Probe(HWND control)
    {
        RECT r;
        GetClientRect(control, &r);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        width = r.right, height = r.bottom;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        // The context's first bitmap is kept because it must be selected again before ours can be
        // deleted.
        old = SelectObject(dc, bitmap);
        SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0);
    }
    ~Probe()
    {
        // The order matters: a bitmap can't be deleted while it is selected into a context.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // Pixels inside `r` that are not `ground`: the ink of text.
    int InkIn(RECT r, COLORREF ground) const
    {
        // Right and bottom are exclusive, and each comparison adds 0 or 1.
        int ink = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ink += At(x, y) != ground;
        return ink;
    }
};

TEST_F(ButtonTest, PushButtonsAndTextPaintInTheClassicLook)
{
    HWND dialog = Open();
    {
        Probe cancel(GetDlgItem(dialog, IDCANCEL));
        const int w = cancel.width, h = cancel.height;
        EXPECT_EQ(cancel.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(cancel.At(w / 2, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
        // The far corner has the dark outer edge, and one pixel further in lies the lighter
        // shadow.
        EXPECT_EQ(cancel.At(w - 1, h - 1), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(cancel.At(w - 2, h / 2), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(cancel.At(3, 3), GetSysColor(COLOR_BTNFACE));
        // The rectangle leaves out the edges, so what is counted is the caption. The limit of 10
        // asks for some text without depending on exact glyph shapes.
        EXPECT_GT(cancel.InkIn({4, 3, w - 4, h - 3}, GetSysColor(COLOR_BTNFACE)), 10);
    }
    {
        Probe ok(GetDlgItem(dialog, IDOK));  // the default button has a black frame outside its edges
        EXPECT_EQ(ok.At(0, 0), GetSysColor(COLOR_WINDOWFRAME));
        EXPECT_EQ(ok.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    // This sets the pushed look alone, without a click, and needs a new Probe to be seen.
    SendDlgItemMessageA(dialog, IDCANCEL, BM_SETSTATE, TRUE, 0);
    {
        Probe pressed(GetDlgItem(dialog, IDCANCEL));
        EXPECT_NE(pressed.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
        // Pressing turns the edge round: the corner that was dark is now the highlight.
        EXPECT_EQ(pressed.At(pressed.width - 1, pressed.height - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    Probe label(GetDlgItem(dialog, IDC_LABEL));
    EXPECT_GT(label.InkIn({0, 0, label.width, label.height}, GetSysColor(COLOR_BTNFACE)), 10);
}

} // namespace
} // namespace test

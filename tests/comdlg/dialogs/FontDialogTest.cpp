// The font dialog worked through the automation layer: a caller's template whose hook
// drives a colour combo of its own, the LOGFONT, size and colour handed back, and the
// requests it refuses.
#include "comdlg/support/ScriptedDialog.h"

#include "comdlg/comdlg.h"

// Runs ChooseFontA on the test's thread while a script picks face, style, size and colours, then
// checks the LOGFONTA and CHOOSEFONTA that come back. Request points the structure at the
// fixture's m_font, which serves as both starting choice and result. ColourHook handles one extra
// combo from the caller's template and carries its choice in and out through lCustData. The
// refused requests are called without a script because they fail before a dialog opens.
extern "C" int CommonDialogTestModuleMarker();

namespace test {
namespace {

constexpr int kColourCombo = 1239;
// Positions matter: lCustData and the script choose a colour by its index here, 0 to 5.
const COLORREF kPalette[] = {RGB(0, 0, 0), RGB(0, 0, 128), RGB(0, 128, 0), RGB(0, 128, 128), RGB(128, 0, 0), RGB(128, 0, 128)};

// Like a terminal's colour chooser: the caller's own owner-drawn combo holds colours as
// item data, the custom
// data's low word chooses one at the start and takes the choice back on OK.
UINT_PTR CALLBACK ColourHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only WM_INITDIALOG brings the CHOOSEFONTA address, so it is kept for the later OK command.
    static CHOOSEFONTA* cf = nullptr;
    if (message == WM_INITDIALOG) {
        cf = reinterpret_cast<CHOOSEFONTA*>(lParam);
        // This depends on an owner-drawn combo without CBS_HASSTRINGS, which stores lParam as the
        // item's data; a combo with strings would take the colour for a pointer to text.
        for (COLORREF colour : kPalette)
            SendDlgItemMessageA(dialog, kColourCombo, CB_ADDSTRING, 0, static_cast<LPARAM>(colour));
        // Only the low word is an index: MAKELONG(2, 7) selects entry 2 and the 7 is ignored.
        SendDlgItemMessageA(dialog, kColourCombo, CB_SETCURSEL, LOWORD(cf->lCustData), 0);
        return TRUE;
    }
    // The hook sees OK before the dialog acts on it, so the combo can still be asked. Returning 0
    // afterwards lets the dialog close as usual.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        cf->lCustData = SendDlgItemMessageA(dialog, kColourCombo, CB_GETCURSEL, 0, 0);
    return 0;
}

class FontDialogTest : public ScriptedDialogTest {
protected:
    CHOOSEFONTA Request(DWORD flags)
    {
        CHOOSEFONTA cf{};
        cf.lStructSize = sizeof cf;
        cf.lpLogFont = &m_font;
        cf.Flags = flags;
        return cf;
    }
    LOGFONTA m_font{};
};

TEST_F(FontDialogTest, ACallersTemplateAndHookReturnTheChosenLogFontAndColours)
{
    ASSERT_EQ(CommonDialogTestModuleMarker(), 1);
    // A negative height is a character height in pixels: 16 * 72 / 96 = 12 points.
    m_font.lfHeight = -16;  // 12 points
    m_font.lfWeight = FW_NORMAL;
    // Written in lower case while the script expects "Terminal", so the face must be matched
    // without regard to case. The copy is cut to LF_FACESIZE with its NUL included.
    lstrcpynA(m_font.lfFaceName, "terminal", LF_FACESIZE);
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from m_font, and CF_FIXEDPITCHONLY shortens
    // the face list to 5 from the 8 seen in the plain dialog below.
    CHOOSEFONTA cf = Request(CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT |
                             CF_ENABLEHOOK | CF_ENABLETEMPLATE);
    cf.hInstance = GetModuleHandleA("cdlgtest.dll");
    cf.lpTemplateName = "FONTDLG";
    cf.lpfnHook = ColourHook;
    cf.rgbColors = RGB(0, 128, 0);
    cf.lCustData = MAKELONG(2, 7);
    BOOL result = FALSE;
    // 1136, 1137 and 1138 are face, style and size, 1139 is the dialog's own colour list, 1040 is
    // strikeout, and 1239 is the caller's combo.
    const ScriptOutcome run = WhileScripted(
        "wait @\"Terminal font\"\n"
        "use @\"Terminal font\"\n"
        "expect #1136 count 5\n"
        "expect #1136 row 0 \"Courier\"\n"
        "expect #1136 text \"Terminal\"\n"
        "expect #1138 text \"12\"\n"
        "expect #1139 text \"Green\"\n"
        "expect #1239 count 6\n"
        "select #1136 \"Courier New\"\n"
        "select #1137 \"Bold Italic\"\n"
        "select #1138 \"14\"\n"
        "check #1040\n"
        "select #1139 \"Navy\"\n"
        "select #1239 index 5\n"
        "click #1\n"
        "waitgone @\"Terminal font\"\n",
        [&] { result = ChooseFontA(&cf); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    ASSERT_TRUE(result);
    EXPECT_STREQ(m_font.lfFaceName, "Courier New");
    // 14 * 96 / 72 is 18.67, rounded to 19 and negated as a character height.
    EXPECT_EQ(m_font.lfHeight, -19);  // 14 points at 96 dots per inch
    EXPECT_EQ(m_font.lfWeight, FW_BOLD);
    EXPECT_EQ(m_font.lfItalic, 1);
    EXPECT_EQ(m_font.lfStrikeOut, 1);
    EXPECT_EQ(m_font.lfUnderline, 0);
    EXPECT_EQ(m_font.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    // iPointSize is in tenths of a point.
    EXPECT_EQ(cf.iPointSize, 140);
    EXPECT_EQ(cf.rgbColors, RGB(0, 0, 128));
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
    // The hook overwrites the whole value with the index, so the 7 in the high word is gone too.
    EXPECT_EQ(cf.lCustData, 5);
}

TEST_F(FontDialogTest, TheOwnDialogWithoutEffectsHidesThemAndCancelKeepsTheFont)
{
    // Without CF_INITTOLOGFONTSTRUCT this name does not choose the starting face; it is a marker
    // that would be overwritten if Cancel stored a font.
    lstrcpynA(m_font.lfFaceName, "untouched", LF_FACESIZE);
    CHOOSEFONTA cf = Request(CF_SCREENFONTS);
    BOOL result = TRUE;
    const ScriptOutcome run = WhileScripted(
        "wait @\"Font\"\n"
        "use @\"Font\"\n"
        "expect #1136 count 8\n"
        "expect #1138 text \"10\"\n"
        "expect #1040 hidden\n"
        "expect #1139 hidden\n"
        "expect #1026 hidden\n"
        "close @\"Font\"\n"
        "waitgone @\"Font\"\n",
        [&] { result = ChooseFontA(&cf); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    EXPECT_FALSE(result);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(m_font.lfFaceName, "untouched");
}

TEST_F(FontDialogTest, RequestsThatCannotRunFailWithTheirReason)
{
    struct Case {
        const char* what;
        DWORD flags;
        bool font;
        int sizeMin, sizeMax;
        DWORD error;
    };
    // Request leaves lpfnHook null, which is what the last row relies on. In the size row the
    // minimum of 20 lies above the maximum of 10.
    const Case cases[] = {
        {"no font record", CF_SCREENFONTS, false, 0, 0, CDERR_INITIALIZATION},
        {"no fonts asked for", 0, true, 0, 0, CFERR_NOFONTS},
        {"sizes reversed", CF_SCREENFONTS | CF_LIMITSIZE, true, 20, 10, CFERR_MAXLESSTHANMIN},
        {"hook missing", CF_SCREENFONTS | CF_ENABLEHOOK, true, 0, 0, CDERR_NOHOOK},
    };
    for (const Case& c : cases) {
        CHOOSEFONTA cf = Request(c.flags);
        cf.lpLogFont = c.font ? &m_font : nullptr;
        cf.nSizeMin = c.sizeMin;
        cf.nSizeMax = c.sizeMax;
        EXPECT_FALSE(ChooseFontA(&cf)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    }
}

} // namespace
} // namespace test

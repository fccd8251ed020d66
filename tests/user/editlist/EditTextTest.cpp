// An edit's text: limits, the password and case styles, selection, keyboard and mouse
// editing, and the multi-line viewer.
#include "user/editlist/ControlTest.h"

#include "user/controls/ClipboardText.h"
#include "user/controls/ControlSeams.h"

using Strings = std::vector<std::string>;
using test::Recorder;

namespace {

// Puts text into edits by typing, clipboard, messages and mouse, then compares the stored text,
// the selection and, for passwords, what is drawn. Text reads what the control holds, while
// EditShownText reads what it displays, and the two differ only where a mask applies. Typed input
// needs the focus set first; messages such as WM_PASTE go straight to the window.
class EditText : public test::ControlTest {
protected:
    std::pair<DWORD, DWORD> Sel(HWND edit)
    {
        // Starting both ends at 99 shows that the call writes them. The packed result has 16 bits
        // for each end, so the comparison suits short texts only.
        DWORD start = 99, end = 99;
        const LRESULT packed = SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(packed, MAKELRESULT(start, end));
        return {start, end};
    }
};

TEST_F(EditText, PasteAndReplaceStopAtTheLimitButSetTextDoesNot)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFF);
    SendMessageA(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 5);

    SetWindowTextA(edit, "abc");
    SendMessageA(edit, EM_SETSEL, 3, 3);
    vl::user::SetClipboardText("12345");
    Recorder::Get().Clear();
    SendMessageA(edit, WM_PASTE, 0, 0);
    // Three of five places are taken, so only "12" of the clipboard fits. EN_MAXTEXT comes before
    // the pair for the part that went in.
    EXPECT_EQ(Text(edit), "abc12");
    EXPECT_EQ(Heard(), (Strings{"10:EN_MAXTEXT", "10:EN_UPDATE", "10:EN_CHANGE"}));

    // A selection makes room: what replaces it may be as long as what goes.
    SendMessageA(edit, EM_SETSEL, 0, 2);
    // Replacing "ab" frees two places, so "xyz" is cut to "xy" before the remaining "c12".
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("xyz"));
    EXPECT_EQ(Text(edit), "xyc12");

    SetWindowTextA(edit, "longer than five");
    EXPECT_EQ(Text(edit), "longer than five");
    EXPECT_EQ(GetWindowTextLengthA(edit), 16);

    // A limit of 0 asks for the largest one, which is 0x7FFFFFFE for a single line.
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditText, PasswordStyleShowsOnlyThePasswordCharacter)
{
    HWND edit = Make("Edit", ES_PASSWORD | ES_AUTOHSCROLL, "secret");
    EXPECT_EQ(Text(edit), "secret");
    EXPECT_EQ(vl::user::EditShownText(edit), "******");
    EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), '*');

    // Nothing of a password leaves through the clipboard.
    vl::user::SetClipboardText("before");
    // Everything is selected, so the clipboard stays unchanged because of the password style and
    // not for want of a selection.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(vl::user::ClipboardText(), "before");

    SendMessageA(edit, EM_SETPASSWORDCHAR, '#', 0);
    EXPECT_EQ(vl::user::EditShownText(edit), "######");
    // A null character takes the mask away and drops ES_PASSWORD from the window style with it.
    SendMessageA(edit, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(vl::user::EditShownText(edit), "secret");
    EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), 0);
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD);

    // A window that is not an edit gives an empty string.
    EXPECT_EQ(vl::user::EditShownText(m_parent), "");
}

TEST_F(EditText, CaseAndNumberStylesShapeWhatIsTyped)
{
    struct Case {
        DWORD style;
        const char* typed;
        const char* result;
    };
    // The case styles convert letters and leave digits and spaces alone; ES_NUMBER drops what is
    // not a digit, so "1a2-3" becomes "123".
    const Case kCases[] = {
        {ES_UPPERCASE, "Abc d1", "ABC D1"},
        {ES_LOWERCASE, "AbC D1", "abc d1"},
        {ES_NUMBER, "1a2-3", "123"},
        {0, "Ab 1", "Ab 1"},
    };
    for (const Case& c : kCases) {
        HWND edit = Make("Edit", ES_AUTOHSCROLL | c.style);
        SetFocus(edit);
        Type(c.typed);
        EXPECT_EQ(Text(edit), c.result) << c.typed;
        DestroyWindow(edit);
    }
    HWND upper = Make("Edit", ES_UPPERCASE | ES_AUTOHSCROLL);
    // The case style also applies to text set by the program, not just to typing.
    SetWindowTextA(upper, "set");
    EXPECT_EQ(Text(upper), "SET");
}

TEST_F(EditText, SetSelOrdersAndClampsItsEnds)
{
    struct Case {
        INT_PTR start, end;
        DWORD selStart, selEnd;
    };
    // An end of -1 means the end of the text, 11 here, and larger ends are cut to it. A start of
    // -1 drops the selection and leaves the caret at its end: it gives 5,5 only because the case
    // before selected 2 to 5, so the order of the cases matters.
    const Case kCases[] = {
        {0, -1, 0, 11}, {2, 5, 2, 5}, {-1, 0, 5, 5}, {5, 2, 2, 5}, {3, 100, 3, 11}, {4, 4, 4, 4},
    };
    HWND edit = Make("Edit", ES_AUTOHSCROLL, "hello world");
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{0, 0}));
    for (const Case& c : kCases) {
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{c.selStart, c.selEnd})) << c.start << "," << c.end;
    }
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditText, KeysSelectCutPasteUndoAndErase)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL);
    SetFocus(edit);
    Type("hello");
    Press(VK_HOME);
    Press(VK_RIGHT, VK_SHIFT);
    Press(VK_RIGHT, VK_SHIFT);
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{0, 2}));
    // Cutting "he" leaves "llo"; pasted at the end it makes "llohe", and undo takes just the paste
    // back.
    Press('X', VK_CONTROL);
    EXPECT_EQ(Text(edit), "llo");
    EXPECT_EQ(vl::user::ClipboardText(), "he");
    Press(VK_END);
    Press('V', VK_CONTROL);
    EXPECT_EQ(Text(edit), "llohe");
    Press('Z', VK_CONTROL);
    EXPECT_EQ(Text(edit), "llo");
    // Backspace at the end removes the o and Delete at the start removes the first l, which leaves
    // a single "l".
    Press(VK_END);
    Press(VK_BACK);
    Press(VK_HOME);
    Press(VK_DELETE);
    EXPECT_EQ(Text(edit), "l");
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
}

TEST_F(EditText, ReadOnlyRefusesEditsButCopies)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL | ES_READONLY, "fixed");
    SetFocus(edit);
    Recorder::Get().Clear();
    Type("x");
    Press(VK_BACK);
    SendMessageA(edit, EM_SETSEL, 0, 2);
    // On a read-only edit a cut works as a copy: "fi" reaches the clipboard, the text stays, and
    // the parent hears nothing.
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(edit), "fixed");
    EXPECT_EQ(vl::user::ClipboardText(), "fi");
    EXPECT_EQ(Heard(), Strings{});
}

TEST_F(EditText, WithoutAutoHScrollALineTakesOnlyWhatItsWidthShows)
{
    HWND narrow = Make("Edit", 0, "", 10, {10, 10, 50, 30});
    HWND scrolling = Make("Edit", ES_AUTOHSCROLL, "", 11, {10, 40, 50, 60});
    const std::string typed = "a rather long line of text";
    SetFocus(narrow);
    Recorder::Get().Clear();
    Type(typed);
    const std::string kept = Text(narrow);
    EXPECT_LT(kept.size(), typed.size());
    // What was kept must be a beginning of what was typed: characters past the width are refused,
    // not swapped for earlier ones.
    EXPECT_EQ(typed.substr(0, kept.size()), kept);
    EXPECT_EQ(Heard().back(), "10:EN_MAXTEXT");
    SetFocus(scrolling);
    Type(typed);
    EXPECT_EQ(Text(scrolling), typed);
}

TEST_F(EditText, AClickPlacesTheCaretAndShiftClickExtends)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL, "abcdef", 10, {10, 10, 300, 34});
    // A point beyond the last letter puts the caret after it, at 6.
    Click(edit, {200, 5});
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{6, 6}));
    Click(edit, {0, 5});
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{0, 0}));
    // Shift is held down by Key across the click, as Press would release it again. The caret at 0
    // from the click before is the fixed end of the selection.
    Key(VK_SHIFT, true);
    Click(edit, {200, 5});
    Key(VK_SHIFT, false);
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{0, 6}));
}

TEST_F(EditText, MultiLineViewerCountsWrapsAndScrollsItsLines)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "last";
    HWND view = Make("Edit", ES_MULTILINE | ES_READONLY | WS_VSCROLL, text.c_str(), 10, {10, 10, 200, 110});
    // Thirty lines end in a line break and "last" follows without one, which makes 31.
    EXPECT_EQ(SendMessageA(view, EM_GETLINECOUNT, 0, 0), 31);
    EXPECT_TRUE(SendMessageA(view, EM_LINESCROLL, 0, 5));
    EXPECT_EQ(SendMessageA(view, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 5);
    SendMessageA(view, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessageA(view, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessageA(view, WM_VSCROLL, SB_BOTTOM, 0);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(view, SB_VERT, &info));
    // The range is counted in lines from 0, so its maximum is 30. At the bottom the first visible
    // line is 31 less the page: with a page of 6, for example, it would be 25.
    EXPECT_EQ(info.nMax, 30);
    EXPECT_EQ(static_cast<int>(SendMessageA(view, EM_GETFIRSTVISIBLELINE, 0, 0)), 31 - static_cast<int>(info.nPage));
    EXPECT_EQ(info.nPos, 31 - static_cast<int>(info.nPage));

    SetFocus(view);
    Type("x");
    EXPECT_EQ(Text(view), text);

    // Lines wrap at the 60-pixel width because ES_AUTOHSCROLL is not given.
    HWND wrapping = Make("Edit", ES_MULTILINE | ES_READONLY, "word word word word word word word word", 11,
                         {10, 120, 70, 200});
    EXPECT_GT(SendMessageA(wrapping, EM_GETLINECOUNT, 0, 0), 2);
    HWND single = Make("Edit", ES_AUTOHSCROLL, "one", 12, {10, 210, 100, 230});
    EXPECT_EQ(SendMessageA(single, EM_GETLINECOUNT, 0, 0), 1);
    // Scrolling by lines is refused by a single-line edit.
    EXPECT_FALSE(SendMessageA(single, EM_LINESCROLL, 0, 1));
}

} // namespace

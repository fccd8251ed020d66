// The edit control: a single-line field to type in, or a multi-line one to read text in.
#include "user/controls/Control.h"
#include "user/controls/ClipboardText.h"
#include "user/controls/ControlKit.h"
#include "user/controls/ControlSeams.h"
#include "user/controls/Controls.h"
#include "user/controls/EditBuffer.h"
#include "user/controls/EditLines.h"

#include "user/editcontrols.h"
#include "user/listcontrols.h"

#include "kernel/text.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace vl::user::controls {

namespace {

// The limit a single-line edit gets from EM_LIMITTEXT with 0; a multi-line one gets UINT_MAX.
constexpr size_t kSingleLineMax = 0x7FFFFFFE;
constexpr char kDefaultPasswordChar = '*';

// Control characters that WM_CHAR carries for the editing shortcuts.
constexpr char kCtrlC = 0x03;
// Ctrl with a letter gives the letter's place in the alphabet: V is the 22nd, 0x16.
constexpr char kCtrlV = 0x16;
constexpr char kCtrlX = 0x18;
constexpr char kCtrlZ = 0x1A;

// The high bit of GetKeyState means the key is down; the low bit is only the toggle state.
bool KeyDown(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

class Edit {
public:
    // Runs inside WM_NCCREATE and only stores the text. The lines are first broken at WM_CREATE.
    Edit(HWND hwnd, const CREATESTRUCTA& cs)
        : m_hwnd(hwnd)
    {
        m_buffer.SetText(cs.lpszName ? cs.lpszName : "");
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Has exactly one character for each one in the buffer, masked or not, so caret, selection and
    // line offsets are valid in both strings.
    std::string Shown() const
    {
        if (PasswordChar())
            return std::string(m_buffer.Size(), PasswordChar());
        return m_buffer.Text();
    }

private:
    // Read from the window each time, so a style changed from outside takes effect without a
    // cached copy to refresh.
    DWORD Style() const { return StyleOf(m_hwnd); }
    bool Multiline() const { return Style() & ES_MULTILINE; }
    bool ReadOnly() const { return Style() & ES_READONLY; }
    // Zero means the text is shown as it is. A multi-line edit ignores ES_PASSWORD.
    char PasswordChar() const { return (Style() & ES_PASSWORD) && !Multiline() ? m_passwordChar : 0; }

    LRESULT SetText(LPCSTR text);
    LRESULT GetSel(DWORD* start, DWORD* end) const;
    void SetSel(INT_PTR start, INT_PTR end);
    // Case conversion, and a single line ends at the first line break.
    std::string Prepare(std::string_view text) const;
    void ConvertCase(std::string& text) const;
    void Insert(std::string_view text, bool undoable);
    bool FitsWidth(std::string_view text) const;
    void Clear();
    void Copy() const;
    void Paste();
    void Undo();
    void SetStyleBit(DWORD bit, bool on);
    void Changed();
    void MoveCaret(size_t to, bool extend);

    void OnChar(char c);
    void OnKeyDown(UINT message, UINT vk, LPARAM lParam);
    void OnMouse(UINT message, LPARAM lParam);
    void OnFocus(bool gained);
    void OnVScroll(WORD code, int thumb);

    void Layout();
    EditLayout MakeLayout() const;
    size_t LineOf(size_t pos) const;
    int VisibleLines() const;
    void ScrollToCaret();
    void ScrollLines(int delta);
    void UpdateScrollBar();
    size_t PositionAt(int x, int y) const;
    void Draw(HDC dc) const;
    void DrawLine(HDC dc, const TextMeasure& measure, std::string_view shown, const EditLine& line, int y) const;

    HWND m_hwnd;
    EditBuffer m_buffer;
    char m_passwordChar = kDefaultPasswordChar;
    bool m_modified = false;
    bool m_focused = false;
    // True from a button press until WM_CAPTURECHANGED; mouse moves extend the selection only in
    // between.
    bool m_tracking = false;
    int m_offsetX = 0;       // single line: pixels scrolled off on the left
    size_t m_topLine = 0;    // multi-line: the first line shown
    // Offsets into Shown(), rebuilt by Layout. Drawing, hit testing and scrolling index the text
    // with them, so Layout must run after every text change and before any of these.
    std::vector<EditLine> m_lines;
};

LRESULT Edit::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Draw(dc); }))
        return 0;
    switch (message) {
    case WM_CREATE:
        Layout();
        return 0;
    case WM_NCCALCSIZE:
        return CalcControlClient(m_hwnd, wParam, lParam);
    case WM_SETTEXT:
        return SetText(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return CopyText(m_buffer.Text(), wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_buffer.Size());
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT:
        // The default handling stores the font, and FontOf reads it back through WM_GETFONT, so
        // this has to come before Layout measures with it.
        DefWindowProcA(m_hwnd, message, wParam, lParam);
        Layout();
        if (LOWORD(lParam))
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SIZE:
        Layout();
        ScrollToCaret();
        return 0;
    case WM_ENABLE:
    // Style bits decide wrapping and masking, so the line table may be out of date after a change.
    case WM_STYLECHANGED:
        Layout();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        OnFocus(true);
        return 0;
    case WM_KILLFOCUS:
        OnFocus(false);
        return 0;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(message, static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        OnMouse(message, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // The one place a drag ends, whether the edit released the capture itself or another
        // window took it.
        m_tracking = false;
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_CUT:
        // Sent as messages, not called directly, so that a procedure subclassing the window sees
        // both halves. In a read-only edit the copy still works while Clear declines.
        SendMessageA(m_hwnd, WM_COPY, 0, 0);
        SendMessageA(m_hwnd, WM_CLEAR, 0, 0);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_UNDO:
    case EM_UNDO: {
        // Asked before undoing, because the undo itself may change the answer.
        const bool could = m_buffer.CanUndo();
        Undo();
        return could;
    }
    case EM_CANUNDO:
        return m_buffer.CanUndo();
    case EM_EMPTYUNDOBUFFER:
        m_buffer.ForgetUndo();
        return 0;
    case EM_GETSEL:
        return GetSel(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL:
        SetSel(static_cast<INT_PTR>(wParam), static_cast<INT_PTR>(lParam));
        return 0;
    case EM_REPLACESEL:
        // Works in a read-only edit too: Insert doesn't check the style, which is left to Paste
        // and OnChar. Null text counts as empty and so removes the selection.
        Insert(Prepare(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""), wParam != 0);
        return 0;
    case EM_SCROLLCARET:
        ScrollToCaret();
        return TRUE;
    case EM_GETMODIFY:
        return m_modified;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_LIMITTEXT:
        m_buffer.SetLimit(wParam ? static_cast<size_t>(wParam) : Multiline() ? UINT_MAX : kSingleLineMax);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_buffer.Limit());
    case EM_SETPASSWORDCHAR:
        if (!Multiline()) {
            // Zero only clears ES_PASSWORD. The last character stays stored and is used again if
            // the style bit returns.
            if (wParam)
                m_passwordChar = static_cast<char>(wParam);
            SetStyleBit(ES_PASSWORD, wParam != 0);
        }
        return 0;
    case EM_GETPASSWORDCHAR:
        // The unsigned cast keeps a character above 127 from becoming a negative result.
        return static_cast<unsigned char>(PasswordChar());
    case EM_SETREADONLY:
        SetStyleBit(ES_READONLY, wParam != 0);
        return TRUE;
    case EM_GETLINECOUNT:
        // Empty text still counts as one line.
        return static_cast<LRESULT>(std::max<size_t>(m_lines.size(), 1));
    case EM_GETFIRSTVISIBLELINE:
        return Multiline() ? static_cast<LRESULT>(m_topLine) : 0;
    case EM_LINESCROLL:
        if (!Multiline())
            return FALSE;
        ScrollLines(static_cast<int>(lParam));
        return TRUE;
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

LRESULT Edit::SetText(LPCSTR text)
{
    std::string value = text ? text : "";
    ConvertCase(value);
    m_buffer.SetText(std::move(value));
    // Text set by the program counts as unmodified. The flag and scroll positions are reset before
    // Changed, whose notifications let the parent query the edit at once.
    m_modified = false;
    m_offsetX = 0;
    m_topLine = 0;
    Changed();
    return TRUE;
}

LRESULT Edit::GetSel(DWORD* start, DWORD* end) const
{
    const size_t s = m_buffer.SelStart();
    const size_t e = m_buffer.SelEnd();
    if (start)
        *start = static_cast<DWORD>(s);
    if (end)
        *end = static_cast<DWORD>(e);
    // The packed result has 16 bits for each end, so a position such as 70000 answers -1; the two
    // pointers still receive the full values.
    return s > 0xFFFF || e > 0xFFFF ? -1 : MAKELRESULT(s, e);
}

void Edit::SetSel(INT_PTR start, INT_PTR end)
{
    const size_t size = m_buffer.Size();
    // The int cast makes -1 recognisable even when a caller passed it as an unextended 32-bit
    // value. A start of -1 drops the selection and leaves the caret in place.
    if (static_cast<int>(start) == -1) {
        m_buffer.Select(m_buffer.Caret(), m_buffer.Caret());
    } else {
        // A negative position means the end of the text and larger ones are capped: with five
        // characters, (0, -1) selects 0 to 5 and (2, 99) selects 2 to 5.
        auto position = [size](INT_PTR value) { return static_cast<int>(value) < 0 ? size : std::min<size_t>(static_cast<size_t>(value), size); };
        m_buffer.Select(position(start), position(end));
    }
    // A multi-line edit stays where it is scrolled until EM_SCROLLCARET asks for the caret.
    if (!Multiline())
        ScrollToCaret();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

std::string Edit::Prepare(std::string_view text) const
{
    std::string out(text);
    if (!Multiline()) {
        // For a single line, "ab\r\ncd" becomes "ab"; a lone \r or \n cuts as well.
        const size_t lineBreak = out.find_first_of("\r\n");
        if (lineBreak != std::string::npos)
            out.resize(lineBreak);
    }
    ConvertCase(out);
    return out;
}

void Edit::ConvertCase(std::string& text) const
{
    // Converts in place without changing the length. Uppercase wins when both styles are set.
    if (Style() & ES_UPPERCASE)
        CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    else if (Style() & ES_LOWERCASE)
        CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
}

// Builds the text as it would be with the selection replaced, masks it if needed, and measures
// that against the width between the margins.
bool Edit::FitsWidth(std::string_view text) const
{
    std::string after = m_buffer.Text();
    after.replace(m_buffer.SelStart(), m_buffer.SelEnd() - m_buffer.SelStart(), text);
    if (PasswordChar())
        after.assign(after.size(), PasswordChar());
    return TextMeasure(FontOf(m_hwnd)).Width(after) <= MakeLayout().textWidth;
}

// The common path for typing, pasting and EM_REPLACESEL. Callers pass the text through Prepare
// first, except for the line break that Enter adds.
void Edit::Insert(std::string_view text, bool undoable)
{
    std::string_view part = text;
    // Without ES_AUTOHSCROLL a single line takes only what its width shows.
    if (!Multiline() && !(Style() & ES_AUTOHSCROLL)) {
        // Drops characters from the end until the rest fits. If nothing fits, the empty remainder
        // still goes to Replace, and so does the selection it replaces.
        while (!part.empty() && !FitsWidth(part))
            part.remove_suffix(1);
    }
    const size_t before = m_buffer.Size();
    const bool hadSelection = m_buffer.HasSelection();
    // EN_MAXTEXT goes out both when Replace answers false and when the width loop shortened the
    // text.
    const bool whole = m_buffer.Replace(part, undoable) && part.size() == text.size();
    if (!whole)
        Notify(m_hwnd, EN_MAXTEXT);
    // Size alone would miss an equal swap: replacing the "b" of "abc" with "x" leaves three
    // characters, so a former selection also counts as a change.
    if (hadSelection || m_buffer.Size() != before) {
        m_modified = true;
        Changed();
    }
}

void Edit::Clear()
{
    // The selection check matters because Erase(false) is also what Backspace calls when nothing
    // is selected.
    if (ReadOnly() || !m_buffer.HasSelection())
        return;
    m_buffer.Erase(false);
    m_modified = true;
    Changed();
}

void Edit::Copy() const
{
    // Under a password character the clipboard is left as it was.
    if (!PasswordChar() && m_buffer.HasSelection())
        SetClipboardText(std::string(m_buffer.Selected()));
}

void Edit::Paste()
{
    if (!ReadOnly())
        Insert(Prepare(ClipboardText()), true);
}

void Edit::Undo()
{
    // The read-only test comes first, so that the buffer isn't touched when the edit may not
    // change.
    if (ReadOnly() || !m_buffer.Undo())
        return;
    m_modified = true;
    Changed();
}

void Edit::SetStyleBit(DWORD bit, bool on)
{
    const DWORD style = Style();
    SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(on ? style | bit : style & ~bit));
    // Turning the mask on or off changes the shown characters and with them the widths, so the
    // lines are broken again.
    Layout();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The window keeps a copy of the text for those that read it without a message.
void Edit::Changed()
{
    // Calls the default procedure directly: sending WM_SETTEXT to the window would come back
    // through SetText into Changed without end.
    DefWindowProcA(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_buffer.Text().c_str()));
    // The order matters: scrolling needs the new line table, EN_UPDATE goes out before the repaint
    // is requested, and EN_CHANGE comes last. Both notifications are sent, so the parent's handler
    // runs before this returns.
    Layout();
    ScrollToCaret();
    Notify(m_hwnd, EN_UPDATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Notify(m_hwnd, EN_CHANGE);
}

void Edit::MoveCaret(size_t to, bool extend)
{
    // Extending keeps the anchor and moves only the caret end; otherwise both ends meet at the new
    // position.
    m_buffer.Select(extend ? m_buffer.Anchor() : to, to);
    ScrollToCaret();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Edit::OnChar(char c)
{
    switch (c) {
    // The shortcuts come before the read-only test because copying must work there too; paste, cut
    // and undo check the style on their own.
    case kCtrlC: SendMessageA(m_hwnd, WM_COPY, 0, 0); return;
    case kCtrlV: SendMessageA(m_hwnd, WM_PASTE, 0, 0); return;
    case kCtrlX: SendMessageA(m_hwnd, WM_CUT, 0, 0); return;
    case kCtrlZ: SendMessageA(m_hwnd, WM_UNDO, 0, 0); return;
    default: break;
    }
    if (ReadOnly())
        return;
    if (c == '\b') {
        if (m_buffer.Erase(false)) {
            m_modified = true;
            Changed();
        }
        return;
    }
    // Enter is stored as two characters, \r and \n. In a single line it falls through to the
    // control-character test and is dropped.
    if (Multiline() && c == '\r') {
        Insert("\r\n", true);
        return;
    }
    const auto byte = static_cast<unsigned char>(c);
    // Compared as unsigned, since a character from 0x80 up could be negative as a char and be
    // dropped here as a control character.
    if (byte < 0x20 && !(Multiline() && c == '\t'))
        return;
    // Filters typed characters only; pasted text goes through Paste and doesn't pass here.
    if ((Style() & ES_NUMBER) && (c < '0' || c > '9'))
        return;
    Insert(Prepare(std::string_view(&c, 1)), true);
}

// The field of a combo box leaves the keys that work the list to the combo.
bool ForCombo(HWND edit, UINT vk)
{
    switch (vk) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_F4: case VK_RETURN: case VK_ESCAPE:
        // Both the control ID and the parent's class must match, so an ordinary edit keeps these
        // keys for itself.
        return GetDlgCtrlID(edit) == IDC_COMBO_EDIT && IsClass(GetParent(edit), "ComboBox");
    default:
        return false;
    }
}

void Edit::OnKeyDown(UINT message, UINT vk, LPARAM lParam)
{
    if (!Multiline() && ForCombo(m_hwnd, vk)) {
        SendMessageA(GetParent(m_hwnd), message, vk, lParam);
        return;
    }
    // Alt combinations go to the default handling, so that system keys such as those for menus
    // keep working.
    if (message == WM_SYSKEYDOWN) {
        DefWindowProcA(m_hwnd, message, vk, lParam);
        return;
    }
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const size_t caret = m_buffer.Caret();
    switch (vk) {
    case VK_LEFT:
        // Without Shift, an arrow key collapses a selection to its edge: from 2 to 5, Left goes to
        // 2 and Right to 5. With nothing selected it moves one character, and Left stops at 0.
        MoveCaret(!shift && m_buffer.HasSelection() ? m_buffer.SelStart() : caret > 0 ? caret - 1 : 0, shift);
        break;
    case VK_RIGHT:
        // The new position isn't limited here, so Select has to accept one past the end of the
        // text.
        MoveCaret(!shift && m_buffer.HasSelection() ? m_buffer.SelEnd() : caret + 1, shift);
        break;
    case VK_HOME:
        // Home and End work on the caret's line in a multi-line edit; with Ctrl, or in a single
        // line, on the whole text.
        MoveCaret(Multiline() && !ctrl && !m_lines.empty() ? m_lines[LineOf(caret)].start : 0, shift);
        break;
    case VK_END:
        MoveCaret(Multiline() && !ctrl && !m_lines.empty() ? m_lines[LineOf(caret)].start + m_lines[LineOf(caret)].length : m_buffer.Size(), shift);
        break;
    case VK_UP:
    case VK_DOWN:
        // Moves the view, not the caret, which may scroll out of sight.
        if (Multiline())
            ScrollLines(vk == VK_UP ? -1 : 1);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (Multiline())
            ScrollLines(vk == VK_PRIOR ? -VisibleLines() : VisibleLines());
        break;
    case VK_DELETE:
        if (shift) {
            SendMessageA(m_hwnd, WM_CUT, 0, 0);
        } else if (!ReadOnly() && m_buffer.Erase(true)) {
            m_modified = true;
            Changed();
        }
        break;
    case VK_INSERT:
        // Ctrl is tested first, so Ctrl+Shift+Insert copies.
        if (ctrl)
            SendMessageA(m_hwnd, WM_COPY, 0, 0);
        else if (shift)
            SendMessageA(m_hwnd, WM_PASTE, 0, 0);
        break;
    default:
        break;
    }
}

void Edit::OnMouse(UINT message, LPARAM lParam)
{
    // The coordinates are signed: during a drag the mouse may be left of or above the window, and
    // PositionAt maps that to the nearest text.
    const size_t at = PositionAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    // CS_DBLCLKS windows get the double-click message in place of the second press, so it has to
    // act as a press too.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        MoveCaret(at, KeyDown(VK_SHIFT));
        // Capture keeps the moves coming after the mouse leaves the window, so the drag can go on
        // outside.
        SetCapture(m_hwnd);
        m_tracking = true;
        break;
    case WM_MOUSEMOVE:
        if (m_tracking)
            MoveCaret(at, true);
        break;
    default:
        // Only releases the capture; the resulting WM_CAPTURECHANGED clears m_tracking.
        if (m_tracking)
            ReleaseCapture();
        break;
    }
}

// EN_KILLFOCUS is sent from inside WM_KILLFOCUS, so GetFocus already answers the new window.
void Edit::OnFocus(bool gained)
{
    // Set before the notification, because the parent may cause a repaint, and DrawLine uses the
    // flag for highlight and caret.
    m_focused = gained;
    if (!gained && m_tracking)
        ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Notify(m_hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void Edit::OnVScroll(WORD code, int thumb)
{
    if (!Multiline())
        return;
    const int top = static_cast<int>(m_topLine);
    switch (code) {
    case SB_LINEUP: ScrollLines(-1); break;
    case SB_LINEDOWN: ScrollLines(1); break;
    case SB_PAGEUP: ScrollLines(-VisibleLines()); break;
    case SB_PAGEDOWN: ScrollLines(VisibleLines()); break;
    case SB_TOP: ScrollLines(-top); break;
    // More than needed on purpose: ScrollLines stops at the last full page.
    case SB_BOTTOM: ScrollLines(static_cast<int>(m_lines.size())); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollLines(thumb - top); break;
    default: break;
    }
}

EditLayout Edit::MakeLayout() const
{
    EditLayout layout;
    layout.client = {0, 0, ClientWidth(m_hwnd), ClientHeight(m_hwnd)};
    // The margin is taken off both sides, and a window narrower than both leaves a width of 0.
    layout.textWidth = std::max(0, static_cast<int>(layout.client.right) - 2 * kEditMargin);
    return layout;
}

void Edit::Layout()
{
    const std::string shown = Shown();
    // Either horizontal scrolling style turns wrapping off, and BreakLines then gets a width of 0.
    const bool wrap = Multiline() && !(Style() & (ES_AUTOHSCROLL | WS_HSCROLL));
    m_lines = BreakLines(shown, Multiline(), wrap ? MakeLayout().textWidth : 0, TextMeasure(FontOf(m_hwnd)));
    m_topLine = std::min(m_topLine, m_lines.empty() ? 0 : m_lines.size() - 1);
    UpdateScrollBar();
}

size_t Edit::LineOf(size_t pos) const
{
    size_t line = 0;
    while (line + 1 < m_lines.size() && m_lines[line + 1].start <= pos)
        ++line;
    return line;
}

int Edit::VisibleLines() const
{
    const int height = TextMeasure(FontOf(m_hwnd)).Height();
    // Counts whole rows only. The outer minimum of 1 keeps paging moving in a tiny window, and the
    // inner one prevents a division by zero.
    return std::max(1, (ClientHeight(m_hwnd) - 2 * kEditMargin) / std::max(1, height));
}

void Edit::ScrollToCaret()
{
    if (Multiline()) {
        const size_t line = LineOf(m_buffer.Caret());
        const auto visible = static_cast<size_t>(VisibleLines());
        if (line < m_topLine)
            ScrollLines(static_cast<int>(line) - static_cast<int>(m_topLine));
        else if (line >= m_topLine + visible)
            ScrollLines(static_cast<int>(line + 1 - visible - m_topLine));
        return;
    }
    const std::string shown = Shown();
    const TextMeasure measure(FontOf(m_hwnd));
    // Measures the shown text, so under a password the caret stands after the mask characters, not
    // the real ones.
    const int caretX = measure.Width(std::string_view(shown).substr(0, m_buffer.Caret()));
    const int width = MakeLayout().textWidth;
    // Moves only when the caret is outside the view: with a width of 100 and no offset, a caret at
    // 150 gives an offset of 50.
    if (caretX < m_offsetX)
        m_offsetX = caretX;
    else if (caretX > m_offsetX + width)
        m_offsetX = caretX - width;
    // Text that has shrunk to fit again is shown from its start.
    m_offsetX = std::max(0, std::min(m_offsetX, measure.Width(shown) - width));
}

void Edit::ScrollLines(int delta)
{
    // The last allowed top line keeps the final page full: 12 lines with 5 visible stop at 7.
    // Callers can therefore pass any rough distance.
    const int last = std::max(0, static_cast<int>(m_lines.size()) - VisibleLines());
    const int top = std::clamp(static_cast<int>(m_topLine) + delta, 0, last);
    if (top == static_cast<int>(m_topLine))
        return;
    m_topLine = static_cast<size_t>(top);
    UpdateScrollBar();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Edit::UpdateScrollBar()
{
    if (!(Style() & WS_VSCROLL))
        return;
    // The maximum is the last line's index and the page is the visible rows, so the thumb stops
    // where ScrollLines does: 12 lines and a page of 5 end at 11 - 5 + 1 = 7.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                    static_cast<int>(std::max<size_t>(m_lines.size(), 1)) - 1,
                    static_cast<UINT>(VisibleLines()), static_cast<int>(m_topLine), 0};
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

size_t Edit::PositionAt(int x, int y) const
{
    if (m_lines.empty())
        return 0;
    const TextMeasure measure(FontOf(m_hwnd));
    const std::string shown = Shown();
    size_t line = 0;
    if (Multiline()) {
        // Above the first row counts as the first row, and below the text as the last line.
        const int row = std::max(0, y - kEditMargin) / std::max(1, measure.Height());
        line = std::min(m_topLine + static_cast<size_t>(row), m_lines.size() - 1);
    }
    const EditLine& l = m_lines[line];
    const std::string_view text = std::string_view(shown).substr(l.start, l.length);
    // Must stay the same formula as in DrawLine, or clicks would land beside the characters drawn.
    const int left = TextLeft(Style(), MakeLayout(), measure.Width(text)) - m_offsetX;
    return l.start + measure.IndexAt(text, x - left);
}

void Edit::Draw(HDC dc) const
{
    // One save and restore covers the font, background mode and colours changed here, by
    // ControlBrush and by the parent's colour handler.
    const int saved = SaveDC(dc);
    const RECT client{0, 0, ClientWidth(m_hwnd), ClientHeight(m_hwnd)};
    const bool enabled = IsWindowEnabled(m_hwnd);
    FillRect(dc, &client, ControlBrush(m_hwnd, dc, WM_CTLCOLOREDIT, enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    SelectObject(dc, FontOf(m_hwnd));
    SetBkMode(dc, TRANSPARENT);
    const TextMeasure measure(FontOf(m_hwnd));
    const std::string shown = Shown();
    const size_t rows = static_cast<size_t>(Multiline() ? VisibleLines() : 1);
    for (size_t i = m_topLine; i < m_lines.size() && i < m_topLine + rows; ++i)
        DrawLine(dc, measure, shown, m_lines[i], kEditMargin + static_cast<int>(i - m_topLine) * measure.Height());
    RestoreDC(dc, saved);
}

// The line's text, its selected part on the highlight while the edit has the focus (or
// ES_NOHIDESEL), and the caret.
void Edit::DrawLine(HDC dc, const TextMeasure& measure, std::string_view shown, const EditLine& line, int y) const
{
    const std::string_view text = shown.substr(line.start, line.length);
    const int left = TextLeft(Style(), MakeLayout(), measure.Width(text)) - m_offsetX;
    // The whole line is drawn first, then the selected part again over the highlight band.
    TextOutA(dc, left, y, text.data(), static_cast<int>(text.size()));
    const bool showSelection = m_focused || (Style() & ES_NOHIDESEL);
    // The selection is cut to this line and made relative to it: for a line at 10 of length 5, a
    // selection from 12 to 30 gives 2 to 5. A line outside it gets two equal ends and no band.
    const size_t from = std::clamp(m_buffer.SelStart(), line.start, line.start + line.length) - line.start;
    const size_t to = std::clamp(m_buffer.SelEnd(), line.start, line.start + line.length) - line.start;
    if (showSelection && from < to) {
        const RECT band{left + measure.Width(text.substr(0, from)), y, left + measure.Width(text.substr(0, to)), y + measure.Height()};
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        const COLORREF ink = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutA(dc, band.left, y, text.data() + from, static_cast<int>(to - from));
        SetTextColor(dc, ink);
    }
    const size_t caret = m_buffer.Caret();
    if (m_focused && !m_buffer.HasSelection() && caret >= line.start && caret <= line.start + line.length) {
        const int x = left + measure.Width(text.substr(0, caret - line.start));
        // The caret is part of the painting, a one-pixel column inverted over the fresh
        // background, so each caret move needs the repaint that MoveCaret requests.
        PatBlt(dc, x, y, 1, measure.Height(), DSTINVERT);
    }
}

} // namespace

// The window class must reserve at least one pointer-sized extra slot, where ControlProc keeps the
// Edit object.
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<Edit>(hwnd, message, wParam, lParam);
}

} // namespace vl::user::controls

namespace vl::user {

std::string EditShownText(HWND edit)
{
    // The class is checked before the slot is read, since another class may keep something else
    // there.
    if (!controls::IsClass(edit, "Edit"))
        return {};
    const auto* state = controls::StateOf<controls::Edit>(edit);
    // The slot is null before WM_NCCREATE and after WM_NCDESTROY, which gives an empty string.
    return state ? state->Shown() : std::string();
}

} // namespace vl::user

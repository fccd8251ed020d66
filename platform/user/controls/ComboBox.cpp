// The combo box: a selection field (an Edit, id 1001, unless it is a drop-down list) over
// a list (id 1000) that always shows (CBS_SIMPLE) or drops down as a pop-up "ComboLBox".
#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"
#include "user/controls/Controls.h"
#include "user/controls/ListHost.h"

#include "user/editcontrols.h"
#include "user/listcontrols.h"

#include <algorithm>
#include <string>

namespace vl::user::controls {

namespace {

// Above the font's height, for the frame and the gap around the text.
constexpr int kFieldPadding = 8;

// The list messages a combo message stands for, where it only passes one on.
struct Forward {
    UINT combo;
    UINT list;
};
// Arguments and results pass through unchanged, which works because CB_ERR and LB_ERR are both -1.
// Messages that must also update the field are not listed here but handled in Handle's switch.
constexpr Forward kForwards[] = {
    {CB_ADDSTRING, LB_ADDSTRING},       {CB_INSERTSTRING, LB_INSERTSTRING}, {CB_GETCOUNT, LB_GETCOUNT},
    {CB_GETCURSEL, LB_GETCURSEL},       {CB_GETLBTEXT, LB_GETTEXT},         {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {CB_GETITEMDATA, LB_GETITEMDATA},   {CB_SETITEMDATA, LB_SETITEMDATA},   {CB_FINDSTRING, LB_FINDSTRING},
    {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
};

// How a drop ends. It only picks between CBN_SELENDOK and CBN_SELENDCANCEL; the list's selection
// is not touched.
enum class Close { Ok, Cancel };

// The list holds the rows and the selection, and the combo asks it each time instead of keeping a
// copy. News comes back by two ways: the list calls the ListHost methods, the edit sends
// WM_COMMAND. Both end in notifications to the combo's parent.
class ComboBox final : public ListHost {
public:
    ComboBox(HWND hwnd, const CREATESTRUCTA&)
        : m_hwnd(hwnd)
    {
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void ListChose(bool changed) override;
    void ListCancelled() override { CloseUp(Close::Cancel); }
    void ListDoubleClicked() override { Notify(m_hwnd, CBN_DBLCLK); }
    HWND DrawOwner() const override { return GetParent(m_hwnd); }
    HWND DrawControl() const override { return m_hwnd; }

private:
    DWORD Style() const { return StyleOf(m_hwnd); }
    // The mask works because CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3. Compare the
    // result whole: testing a single bit would also match the drop-down list.
    DWORD Kind() const { return Style() & CBS_DROPDOWNLIST; }
    LRESULT List(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(m_list, message, wParam, lParam);
    }
    // -1 when no row is selected.
    int Selected() const { return static_cast<int>(List(LB_GETCURSEL)); }

    LRESULT OnCreate(const CREATESTRUCTA& cs);
    void OnDestroy();
    std::string SelectedText() const;
    // The field shows the selected row (nothing without one); the edit's own change
    // notifications are not passed on for it.
    void ShowSelection();
    void SetEditText(const std::string& text);
    LRESULT SetText(LPCSTR text);
    LRESULT GetText(WPARAM size, LPSTR buffer) const;
    LRESULT TextLength() const;
    LRESULT WithEdit(UINT message, WPARAM wParam, LPARAM lParam) const;
    void DropDown();
    void CloseUp(Close how);
    void SelectByKey(int index);
    void OnKeyDown(UINT vk, bool alt);
    void OnChar(char c);
    void OnButtonDown(POINT at);
    void OnEditCommand(WORD code);
    void FocusEntered();
    void FocusLeft();
    bool OwnsFocus() const;
    void Draw(HDC dc) const;

    HWND m_hwnd;
    // Null for a drop-down list; tests of it throughout the class mean "has a text field".
    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    int m_fieldHeight = 0;
    // Height of the pop-up list; stays 0 for CBS_SIMPLE.
    int m_droppedHeight = 0;
    bool m_dropped = false;
    bool m_extendedUI = false;
    // True while the combo itself writes to the edit, so that OnEditCommand keeps quiet.
    bool m_settingEdit = false;
    // True while the focus is in the combo or one of its parts, so CBN_SETFOCUS and CBN_KILLFOCUS
    // come in pairs.
    bool m_focused = false;
};

LRESULT ComboBox::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Draw(dc); }))
        return 0;
    for (const Forward& f : kForwards) {
        if (f.combo == message)
            return List(f.list, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        return OnCreate(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SETTEXT:
        return SetText(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return GetText(wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return TextLength();
    case WM_SETFONT:
        // The default handling keeps the font for the combo's own drawing; the edit and the list
        // are windows of their own and must each be told.
        DefWindowProcA(m_hwnd, message, wParam, lParam);
        if (m_edit)
            SendMessageA(m_edit, WM_SETFONT, wParam, lParam);
        List(WM_SETFONT, wParam, lParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        // With an edit the focus is passed on, and FocusEntered runs later, from its EN_SETFOCUS.
        if (m_edit)
            SetFocus(m_edit);
        else
            FocusEntered();
        return 0;
    case WM_KILLFOCUS:
        if (!m_edit)
            FocusLeft();
        return 0;
    case WM_COMMAND:
        // The second test matters for a drop-down list: a command with a null lParam would
        // otherwise equal the null m_edit.
        if (reinterpret_cast<HWND>(lParam) == m_edit && m_edit)
            OnEditCommand(HIWORD(wParam));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), message == WM_SYSKEYDOWN);
        // System keys still reach the default handling, so Alt+F4 and the like keep working.
        return message == WM_SYSKEYDOWN ? DefWindowProcA(m_hwnd, message, wParam, lParam) : 0;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case CB_DELETESTRING: {
        const LRESULT left = List(LB_DELETESTRING, wParam, lParam);
        // Without an edit the field paints the selected row itself, and that row may be the one
        // just deleted.
        if (!m_edit)
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return left;
    }
    case CB_RESETCONTENT:
        List(LB_RESETCONTENT);
        ShowSelection();
        return CB_OKAY;
    case CB_SETCURSEL: {
        const LRESULT result = List(LB_SETCURSEL, wParam);
        // Done even when the result is an error, because clearing the selection with -1 also
        // returns one and must still empty the field. No CBN_SELCHANGE follows a selection made by
        // message.
        ShowSelection();
        return result;
    }
    case CB_SELECTSTRING: {
        const LRESULT found = List(LB_SELECTSTRING, wParam, lParam);
        if (found != CB_ERR)
            ShowSelection();
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            DropDown();
        else
            CloseUp(Close::Cancel);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return CB_ERR;
        GetWindowRect(m_hwnd, rect);
        // The list's height counts even while it is closed: a field 24 high at 50 with a list of
        // 100 gives a bottom of 174.
        rect->bottom = rect->top + m_fieldHeight + (Kind() == CBS_SIMPLE ? 0 : m_droppedHeight);
        return TRUE;
    }
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_LIMITTEXT:
        return WithEdit(message, wParam, lParam);
    case CB_SETITEMHEIGHT:
    case CB_GETITEMHEIGHT:
        // -1 means the field, not a row; it arrives as a huge unsigned value, hence the cast.
        if (static_cast<int>(wParam) == -1)
            return message == CB_GETITEMHEIGHT ? m_fieldHeight : CB_ERR;
        return List(message == CB_SETITEMHEIGHT ? LB_SETITEMHEIGHT : LB_GETITEMHEIGHT, wParam, lParam);
    case CB_SETEXTENDEDUI:
        m_extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return m_extendedUI;
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

LRESULT ComboBox::OnCreate(const CREATESTRUCTA& cs)
{
    const DWORD style = Style();
    const HFONT font = FontOf(m_hwnd);
    m_fieldHeight = TextMeasure(font).Height() + kFieldPadding;
    const int width = cs.cx;
    const int button = Kind() == CBS_SIMPLE ? 0 : GetSystemMetrics(SM_CXVSCROLL);
    if (Kind() != CBS_DROPDOWNLIST) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE;
        if (style & CBS_AUTOHSCROLL)
            editStyle |= ES_AUTOHSCROLL;
        if (style & CBS_UPPERCASE)
            editStyle |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE)
            editStyle |= ES_LOWERCASE;
        // A simple combo's edit has a client edge of its own; the others sit inside the edge Draw
        // paints. With width 120, button 16 and edge 2, the edit is 120 - 16 - 4 = 100 wide.
        const int edge = Kind() == CBS_SIMPLE ? 0 : GetSystemMetrics(SM_CXEDGE);
        m_edit = CreateWindowExA(Kind() == CBS_SIMPLE ? WS_EX_CLIENTEDGE : 0, "Edit", "", editStyle, edge, edge,
                                 std::max(0, width - button - 2 * edge), m_fieldHeight - 2 * edge, m_hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_COMBO_EDIT)), cs.hInstance, nullptr);
        if (!m_edit)
            return -1;
    }
    // LBS_NOINTEGRALHEIGHT keeps the list at exactly the height asked for, instead of cutting it
    // to whole rows.
    DWORD listStyle = WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
    if (style & CBS_SORT)
        listStyle |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    // Converted to the base before it becomes a void pointer: whoever receives it must cast back
    // to the same type, and a ComboBox pointer need not have the same address as its ListHost
    // part.
    void* host = static_cast<ListHost*>(this);
    if (Kind() == CBS_SIMPLE) {
        m_list = CreateWindowExA(0, "ComboLBox", "", listStyle | WS_CHILD | WS_VISIBLE, 0, m_fieldHeight, width,
                                 std::max(0, cs.cy - m_fieldHeight), m_hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_COMBO_LIST)), cs.hInstance, host);
    } else {
        // Leaves room for at least one row and a pixel of border above and below: a combo made no
        // taller than its field, with a font 16 high, gets a list of 18.
        m_droppedHeight = std::max(cs.cy - m_fieldHeight, TextMeasure(font).Height() + 2);
        // A pop-up, so the list can reach past the combo's parent; it is created hidden and shown
        // by DropDown.
        m_list = CreateWindowExA(WS_EX_TOOLWINDOW, "ComboLBox", "", listStyle | WS_POPUP, 0, 0, width, m_droppedHeight,
                                 m_hwnd, nullptr, cs.hInstance, host);
        // The window itself is the field; the height it was given is the dropped list's.
        SetWindowPos(m_hwnd, nullptr, 0, 0, width, m_fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return m_list ? 0 : -1;
}

void ComboBox::OnDestroy()
{
    if (m_dropped && GetCapture() == m_list)
        ReleaseCapture();
    // A simple combo's list is a child and goes with its parent. The pop-up is destroyed here,
    // unless it is already gone.
    if (Kind() != CBS_SIMPLE && IsWindow(m_list))
        DestroyWindow(m_list);
    m_list = nullptr;
}

std::string ComboBox::SelectedText() const
{
    const int selected = Selected();
    const LRESULT length = List(LB_GETTEXTLEN, static_cast<WPARAM>(selected));
    // The length was asked for even without a selection, so both values are checked before either
    // is used as a size.
    if (selected < 0 || length < 0)
        return {};
    // A list without strings answers LB_GETTEXT with the item's data, so the buffer must hold at
    // least a pointer. A text of 3 gets 9 bytes in a 64-bit process and is then cut to 3.
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, sizeof(ULONG_PTR))) + 1, '\0');
    text.resize(static_cast<size_t>(List(LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()))));
    // Owner-drawn rows without CBS_HASSTRINGS have data but no text, so what was read is thrown
    // away.
    return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && !(Style() & CBS_HASSTRINGS) ? std::string() : text;
}

void ComboBox::ShowSelection()
{
    if (m_edit) {
        SetEditText(SelectedText());
        // The new text is selected only while the user is in the edit, so typing replaces it.
        if (GetFocus() == m_edit)
            SendMessageA(m_edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void ComboBox::SetEditText(const std::string& text)
{
    // Works because the edit sends EN_UPDATE and EN_CHANGE before SetWindowTextA returns. m_edit
    // must exist.
    m_settingEdit = true;
    SetWindowTextA(m_edit, text.c_str());
    m_settingEdit = false;
}

LRESULT ComboBox::SetText(LPCSTR text)
{
    DefWindowProcA(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    if (m_edit) {
        SetEditText(text ? text : "");
        return TRUE;
    }
    // Starting from -1 searches from the first row. A drop-down list can show only one of its
    // rows, so text that matches none returns CB_ERR and leaves the selection as it was.
    const LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text ? text : ""));
    if (found == LB_ERR)
        return CB_ERR;
    List(LB_SETCURSEL, static_cast<WPARAM>(found));
    ShowSelection();
    return TRUE;
}

LRESULT ComboBox::GetText(WPARAM size, LPSTR buffer) const
{
    // The text is the edit's or the selected row's, never the one the default handling stored for
    // the combo.
    if (m_edit)
        return SendMessageA(m_edit, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer));
    return CopyText(SelectedText(), size, buffer);
}

LRESULT ComboBox::TextLength() const
{
    return m_edit ? SendMessageA(m_edit, WM_GETTEXTLENGTH, 0, 0) : static_cast<LRESULT>(SelectedText().size());
}

LRESULT ComboBox::WithEdit(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!m_edit)
        return CB_ERR;
    switch (message) {
    case CB_GETEDITSEL:
        return SendMessageA(m_edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
        // Both ends come packed in 16 bits. The casts through short keep -1 as -1, so 0 and -1
        // still select everything; without them the end would be 65535.
        SendMessageA(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                     static_cast<short>(HIWORD(lParam)));
        return TRUE;
    default:
        SendMessageA(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    }
}

void ComboBox::DropDown()
{
    if (m_dropped || Kind() == CBS_SIMPLE)
        return;
    // Sent before the list is placed and shown, so the parent can still fill it.
    Notify(m_hwnd, CBN_DROPDOWN);
    RECT field;
    GetWindowRect(m_hwnd, &field);
    // Placed right below the field in screen coordinates and not activated, so the focus stays in
    // the combo.
    SetWindowPos(m_list, HWND_TOPMOST, field.left, field.bottom, field.right - field.left, m_droppedHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (Selected() >= 0)
        List(LB_SETTOPINDEX, static_cast<WPARAM>(Selected()));
    m_dropped = true;
    // Mouse input now goes to the list even outside its rectangle.
    SetCapture(m_list);
}

void ComboBox::CloseUp(Close how)
{
    if (!m_dropped)
        return;
    // Cleared first: letting the capture go and notifying the parent can both lead back here, and
    // the nested call must find nothing to do.
    m_dropped = false;
    if (GetCapture() == m_list)
        ReleaseCapture();
    ShowWindow(m_list, SW_HIDE);
    Notify(m_hwnd, how == Close::Ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    Notify(m_hwnd, CBN_CLOSEUP);
}

// A row taken in a dropped list is told about even when it was already selected.
void ComboBox::ListChose(bool changed)
{
    if (!changed && !m_dropped)
        return;
    // The field is updated before the parent hears of it, so a handler that reads the text gets
    // the new row.
    ShowSelection();
    Notify(m_hwnd, CBN_SELCHANGE);
    // Tested again because the parent may have closed the list while handling CBN_SELCHANGE.
    if (m_dropped)
        CloseUp(Close::Ok);
}

void ComboBox::SelectByKey(int index)
{
    const int count = static_cast<int>(List(LB_GETCOUNT));
    if (count == 0)
        return;
    // Callers may pass positions outside the list: of 10 rows, row 8 plus a page of 5 is 13 and
    // becomes 9; Up with nothing selected asks for -2 and gets 0.
    index = std::clamp(index, 0, count - 1);
    if (index == Selected())
        return;
    List(LB_SETCURSEL, static_cast<WPARAM>(index));
    ShowSelection();
    Notify(m_hwnd, CBN_SELCHANGE);
}

void ComboBox::OnKeyDown(UINT vk, bool alt)
{
    // F4 toggles only in the ordinary interface, plain Down opens only in the extended one, and
    // Alt with Up or Down works in both. Closing this way counts as taking the row.
    const bool toggles = (vk == VK_F4 && !m_extendedUI && !alt) || (alt && (vk == VK_DOWN || vk == VK_UP)) ||
                         (m_extendedUI && !m_dropped && vk == VK_DOWN);
    if (toggles && Kind() != CBS_SIMPLE) {
        if (m_dropped)
            CloseUp(Close::Ok);
        else
            DropDown();
        return;
    }
    if (alt)
        return;
    // One row less than fit, so a row stays in sight: 100 / 16 is 6, giving 5. The outer limit
    // covers a simple combo, whose m_droppedHeight of 0 would give -1; the inner one prevents
    // division by zero.
    const int page = std::max(1, m_droppedHeight / std::max(1, static_cast<int>(List(LB_GETITEMHEIGHT))) - 1);
    const int selected = Selected();
    switch (vk) {
    case VK_UP: SelectByKey(selected - 1); break;
    case VK_DOWN: SelectByKey(selected + 1); break;
    case VK_PRIOR: SelectByKey(selected - page); break;
    case VK_NEXT: SelectByKey(selected + page); break;
    case VK_HOME:
        // With an edit, Home and End belong to the caret, not the list.
        if (!m_edit)
            SelectByKey(0);
        break;
    case VK_END:
        if (!m_edit)
            SelectByKey(static_cast<int>(List(LB_GETCOUNT)) - 1);
        break;
    case VK_RETURN: CloseUp(Close::Ok); break;
    case VK_ESCAPE: CloseUp(Close::Cancel); break;
    default: break;
    }
}

void ComboBox::OnChar(char c)
{
    // Through unsigned char, so that characters above 0x7F, which may be negative as char, are not
    // taken for control characters.
    if (m_edit || static_cast<unsigned char>(c) < 0x20)
        return;
    const char prefix[2] = {c, '\0'};
    // The search starts after the selected row and wraps round, so pressing the same letter again
    // steps through the rows that begin with it.
    const LRESULT found = List(LB_FINDSTRING, static_cast<WPARAM>(Selected()), reinterpret_cast<LPARAM>(prefix));
    if (found != LB_ERR)
        SelectByKey(static_cast<int>(found));
}

void ComboBox::OnButtonDown(POINT at)
{
    // Skipped when a part already has the focus, since moving it to the combo and back would
    // select all the text in the edit.
    if (!OwnsFocus())
        SetFocus(m_hwnd);
    const bool onButton = at.x >= ClientWidth(m_hwnd) - GetSystemMetrics(SM_CXVSCROLL);
    // A drop-down list opens from anywhere in its field, a CBS_DROPDOWN only from the button: with
    // width 120 and a button of 16, from x = 104.
    if (Kind() == CBS_DROPDOWNLIST || (Kind() == CBS_DROPDOWN && onButton)) {
        if (m_dropped)
            CloseUp(Close::Cancel);
        else
            DropDown();
    }
}

void ComboBox::OnEditCommand(WORD code)
{
    switch (code) {
    case EN_SETFOCUS:
        SendMessageA(m_edit, EM_SETSEL, 0, -1);
        FocusEntered();
        break;
    case EN_KILLFOCUS:
        // Focus moving between the edit, the list and the combo is not leaving.
        if (!OwnsFocus())
            FocusLeft();
        break;
    case EN_UPDATE:
        if (!m_settingEdit)
            Notify(m_hwnd, CBN_EDITUPDATE);
        break;
    case EN_CHANGE:
        if (!m_settingEdit)
            Notify(m_hwnd, CBN_EDITCHANGE);
        break;
    default:
        break;
    }
}

void ComboBox::FocusEntered()
{
    if (m_focused)
        return;
    m_focused = true;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Notify(m_hwnd, CBN_SETFOCUS);
}

void ComboBox::FocusLeft()
{
    if (!m_focused)
        return;
    // Cleared before CloseUp notifies the parent, so a nested call returns at once. The parent
    // hears of the closing first and CBN_KILLFOCUS last.
    m_focused = false;
    CloseUp(Close::Cancel);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Notify(m_hwnd, CBN_KILLFOCUS);
}

bool ComboBox::OwnsFocus() const
{
    const HWND focus = GetFocus();
    // The null test comes first because m_edit and m_list can be null too and would match a
    // missing focus.
    return focus && (focus == m_hwnd || focus == m_edit || focus == m_list);
}

// A sunken field with the drop-down button at its right; a drop-down list shows its
// selected row in the field (an owner-drawn one asks the owner, with ODS_COMBOBOXEDIT).
void ComboBox::Draw(HDC dc) const
{
    // A simple combo has no sunken field or button to paint; its edit and list draw themselves.
    if (Kind() == CBS_SIMPLE)
        return;
    const int saved = SaveDC(dc);
    RECT field{0, 0, ClientWidth(m_hwnd), ClientHeight(m_hwnd)};
    FillRect(dc, &field, ControlBrush(m_hwnd, dc, WM_CTLCOLOREDIT, COLOR_WINDOW));
    // BF_ADJUST shrinks the field to the inside of the edge, and the button and text below are
    // laid out from that.
    DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT button{field.right - GetSystemMetrics(SM_CXVSCROLL), field.top, field.right, field.bottom};
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    // The arrow is four rows, 7, 5, 3 and 1 pixels wide, each starting one pixel further right,
    // which keeps it centred on cx.
    for (int row = 0; row < 4; ++row)
        PatBlt(dc, cx - 3 + row, cy - 2 + row, 7 - 2 * row, 1, BLACKNESS);
    if (!m_edit) {
        const RECT text{field.left + 1, field.top + 1, button.left - 1, field.bottom - 1};
        const int selected = Selected();
        if (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            const UINT state = ODS_COMBOBOXEDIT | (m_focused ? ODS_SELECTED | ODS_FOCUS : 0);
            // Without a selection the parent gets item -1 as an unsigned value, with item data 0.
            DRAWITEMSTRUCT draw{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(m_hwnd)), static_cast<UINT>(selected), ODA_DRAWENTIRE,
                                state, m_hwnd, dc, text, selected >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(selected))) : 0};
            SendMessageA(GetParent(m_hwnd), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        } else {
            if (m_focused) {
                FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            SelectObject(dc, FontOf(m_hwnd));
            SetBkMode(dc, TRANSPARENT);
            const std::string shown = SelectedText();
            TextOutA(dc, text.left + 2, text.top + 1, shown.c_str(), static_cast<int>(shown.size()));
        }
    }
    // Undoes the font, colours and background mode set above in one step.
    RestoreDC(dc, saved);
}

} // namespace

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ComboBox>(hwnd, message, wParam, lParam);
}

} // namespace vl::user::controls

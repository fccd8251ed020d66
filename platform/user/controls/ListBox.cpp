// The list box, and the same list inside a combo box ("ComboLBox"), which reports to the
// combo instead of its parent.
#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"
#include "user/controls/Controls.h"
#include "user/controls/ListHost.h"
#include "user/controls/ScrollState.h"

#include "user/editcontrols.h"
#include "user/listcontrols.h"

#include "kernel/text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace vl::user::controls {

namespace {

// One row. `text` stays empty in an owner-drawn list without LBS_HASSTRINGS, where `data` is the
// item itself.
struct ListItem {
    std::string text;
    ULONG_PTR data = 0;
};

// The length is checked first, because the comparison reads exactly n bytes of the item. For the
// prefix "ap", "Apple" is compared by its "Ap" and matches.
bool StartsWithIgnoringCase(const std::string& item, const char* prefix)
{
    const int n = lstrlenA(prefix);
    return static_cast<int>(item.size()) >= n &&
           CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, item.data(), n, prefix, n) == CSTR_EQUAL;
}

// Handle turns window messages into calls on one single-selection list. Messages from the program
// change the rows or the selection without a selection notification, while keys and clicks go
// through UserSelect, which reports to the host or the parent. Any change to the rows, their
// height or m_top ends in Scrolled, which brings m_top back into range, updates the scroll bar and
// repaints.
class ListBox {
public:
    // A null host makes a plain list that notifies its parent; with a host, the reports go through
    // ListHost instead.
    ListBox(HWND hwnd, const CREATESTRUCTA&, ListHost* host = nullptr)
        : m_hwnd(hwnd)
        , m_host(host)
    {
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return StyleOf(m_hwnd); }
    bool OwnerDrawn() const { return Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
    // False means the rows hold only a caller's value: Insert, GetText, TextLength and Matches
    // then work on `data` instead of `text`.
    bool HasStrings() const { return !OwnerDrawn() || (Style() & LBS_HASSTRINGS); }
    int Count() const { return static_cast<int>(m_items.size()); }
    // The signed cast turns an index passed as -1 into a negative number, so it is refused along
    // with those past the end.
    bool Valid(WPARAM index) const { return static_cast<INT_PTR>(index) >= 0 && static_cast<INT_PTR>(index) < Count(); }
    // Does no range check; callers test Valid first.
    const ListItem& At(WPARAM index) const { return m_items[static_cast<size_t>(index)]; }
    // A hosted list without WS_POPUP is not dropped, and takes clicks at the press as a plain list
    // does.
    bool Dropped() const { return m_host && (Style() & WS_POPUP); }

    void OnCreate();
    LRESULT Insert(INT_PTR index, LPARAM value, bool sorted);
    LRESULT Delete(WPARAM index);
    void Reset();
    LRESULT GetText(WPARAM index, LPSTR buffer) const;
    LRESULT TextLength(WPARAM index) const;
    LRESULT SetCurSel(INT_PTR index);
    // The first row after `start` (wrapping; from the top for -1) that begins with or is `text`.
    LRESULT Find(INT_PTR start, LPARAM value, bool exact) const;
    bool Matches(const ListItem& item, LPARAM value, bool exact) const;
    LRESULT SetTabStops(WPARAM count, const int* stops);
    LRESULT SetTop(INT_PTR index);
    LRESULT ItemRect(WPARAM index, RECT* rect) const;
    LRESULT ItemFromPoint(POINT at) const;

    void Notify(WORD code);
    // A selection the user made: shown, and told about when it changed.
    void UserSelect(int index);
    void OnKeyDown(UINT vk);
    void OnChar(char c);
    void OnButton(UINT message, POINT at);
    void OnVScroll(WORD code, int thumb);

    int ItemHeightFromFont() const;
    void MeasureItems();
    int VisibleRows() const;
    int RowAt(int y) const;
    void EnsureVisible(int index);
    void Scrolled();
    void Draw(HDC dc) const;
    void DrawRow(HDC dc, int index, const RECT& row) const;
    std::vector<int> TabStopPixels() const;

    HWND m_hwnd;
    // Null for a plain list. Not owned, so it has to stay valid while the list can still call it.
    ListHost* m_host;
    std::vector<ListItem> m_items;
    // Row index, or -1 for none. Insert and Delete shift it so that it stays on the same item.
    int m_selected = -1;
    // Index of the first row shown; 0 when the list is empty.
    int m_top = 0;
    // Pixels, the same for every row. At least 1 once OnCreate has run.
    int m_itemHeight = 0;
    int m_pressed = -1;  // a dropped list's row under the press
    std::vector<int> m_tabStops;  // dialog units; empty means one every 32
    bool m_focused = false;
};

LRESULT ListBox::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Draw(dc); }))
        return 0;
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_NCCALCSIZE:
        return CalcControlClient(m_hwnd, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        DefWindowProcA(m_hwnd, message, wParam, lParam);
        // An owner-drawn list keeps the height its owner gave, whatever the font.
        if (!OwnerDrawn())
            m_itemHeight = ItemHeightFromFont();
        Scrolled();
        return 0;
    case WM_SIZE:
        Scrolled();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focused = message == WM_SETFOCUS;
        // The focus rectangle and the ODS_FOCUS state depend on m_focused, so the rows are drawn
        // again.
        InvalidateRect(m_hwnd, nullptr, TRUE);
        Notify(m_focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_MOUSEACTIVATE:
        // MA_NOACTIVATE lets the click through without activating the popup.
        return Dropped() ? MA_NOACTIVATE : DefWindowProcA(m_hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        OnButton(message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case LB_ADDSTRING:
        // -1 appends. Sorting compares text, so it is skipped for rows that have none.
        return Insert(-1, lParam, (Style() & LBS_SORT) && HasStrings());
    case LB_INSERTSTRING:
        // The given position is used even under LBS_SORT, so such a list can end up out of order.
        return Insert(static_cast<INT_PTR>(wParam), lParam, false);
    case LB_DELETESTRING:
        return Delete(wParam);
    case LB_RESETCONTENT:
        Reset();
        return 0;
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT:
        return GetText(wParam, reinterpret_cast<LPSTR>(lParam));
    case LB_GETTEXTLEN:
        return TextLength(wParam);
    case LB_SETCURSEL:
        return SetCurSel(static_cast<INT_PTR>(wParam));
    case LB_GETCURSEL:
        return m_selected;
    case LB_GETSEL:
        return Valid(wParam) ? static_cast<INT_PTR>(wParam) == m_selected : LB_ERR;
    case LB_GETITEMDATA:
        return Valid(wParam) ? static_cast<LRESULT>(At(wParam).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(wParam))
            return LB_ERR;
        m_items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(static_cast<INT_PTR>(wParam), lParam, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        const LRESULT found = Find(static_cast<INT_PTR>(wParam), lParam, false);
        // LB_ERR is -1, which SetCurSel would take as a request to clear the selection, so a
        // failed search must not reach it.
        return found == LB_ERR ? LB_ERR : SetCurSel(found);
    }
    case LB_SETTABSTOPS:
        return SetTabStops(wParam, reinterpret_cast<const int*>(lParam));
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        return SetTop(static_cast<INT_PTR>(wParam));
    case LB_GETITEMHEIGHT:
        return m_itemHeight;
    case LB_SETITEMHEIGHT:
        // Accepts 1 to 255; a height of 0 would leave rows with no extent.
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
            return LB_ERR;
        m_itemHeight = LOWORD(lParam);
        Scrolled();
        return 0;
    case LB_GETITEMRECT:
        return ItemRect(wParam, reinterpret_cast<RECT*>(lParam));
    case LB_ITEMFROMPOINT:
        return ItemFromPoint({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

void ListBox::OnCreate()
{
    // The font height comes first because MeasureItems offers it to the owner as the default.
    m_itemHeight = ItemHeightFromFont();
    if (OwnerDrawn())
        MeasureItems();
    // Without LBS_NOINTEGRALHEIGHT the list shows whole rows only.
    if (!(Style() & LBS_NOINTEGRALHEIGHT) && !m_host) {
        // With a client height of 100 and rows of 16, extra is 4 and the window shrinks by 4 to
        // show six whole rows. The amount comes off the outer height, so the borders keep their
        // size. A client no taller than one row is left alone.
        const int extra = ClientHeight(m_hwnd) % m_itemHeight;
        RECT window;
        GetWindowRect(m_hwnd, &window);
        if (extra > 0 && ClientHeight(m_hwnd) > m_itemHeight)
            SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - extra,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Scrolled();
}

// Returns the row's final index, LB_ERR for a position outside -1 to Count(), or LB_ERRSPACE when
// the list cannot grow. When `sorted` is set, the position found by text replaces the one from
// `index`.
LRESULT ListBox::Insert(INT_PTR index, LPARAM value, bool sorted)
{
    if (index < -1 || index > Count())
        return LB_ERR;
    ListItem item;
    if (HasStrings())
        item.text = value ? reinterpret_cast<LPCSTR>(value) : "";
    else
        item.data = static_cast<ULONG_PTR>(value);
    size_t at = index == -1 ? m_items.size() : static_cast<size_t>(index);
    if (sorted) {
        // upper_bound puts a new item after those that compare equal, so equal texts stay in the
        // order they were added. The search relies on the rows already being in this order.
        auto it = std::upper_bound(m_items.begin(), m_items.end(), item, [](const ListItem& a, const ListItem& b) {
            return lstrcmpiA(a.text.c_str(), b.text.c_str()) < 0;
        });
        at = static_cast<size_t>(it - m_items.begin());
    }
    try {
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    } catch (const std::bad_alloc&) {
        Notify(static_cast<WORD>(LBN_ERRSPACE));
        return LB_ERRSPACE;
    }
    // The selection follows its item: with row 2 selected, an insertion at 1 or 2 moves it to 3,
    // and one at 3 leaves it. With no selection, -1 is below every position.
    if (m_selected >= static_cast<int>(at))
        ++m_selected;
    Scrolled();
    return static_cast<LRESULT>(at);
}

// Returns the number of rows left. Deleting the selected row leaves nothing selected, while
// deleting one above it moves the index down by one. No selection notification is sent.
LRESULT ListBox::Delete(WPARAM index)
{
    if (!Valid(index))
        return LB_ERR;
    const int i = static_cast<int>(index);
    m_items.erase(m_items.begin() + i);
    if (m_selected == i)
        m_selected = -1;
    else if (m_selected > i)
        --m_selected;
    m_top = std::min(m_top, std::max(0, Count() - 1));
    Scrolled();
    return Count();
}

void ListBox::Reset()
{
    m_items.clear();
    m_selected = -1;
    m_top = 0;
    Scrolled();
}

// The buffer's size is not known here, so the caller has to provide enough: the length from
// LB_GETTEXTLEN plus one for the terminator, or sizeof(ULONG_PTR) bytes when the rows have no
// strings. The returned length leaves out the terminator.
LRESULT ListBox::GetText(WPARAM index, LPSTR buffer) const
{
    if (!Valid(index) || !buffer)
        return LB_ERR;
    if (!HasStrings()) {
        std::memcpy(buffer, &At(index).data, sizeof(ULONG_PTR));
        return sizeof(ULONG_PTR);
    }
    const std::string& text = At(index).text;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT ListBox::TextLength(WPARAM index) const
{
    if (!Valid(index))
        return LB_ERR;
    return HasStrings() ? static_cast<LRESULT>(At(index).text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

// -1 clears the selection and still answers LB_ERR, as the platform does.
LRESULT ListBox::SetCurSel(INT_PTR index)
{
    if (index != -1 && !Valid(static_cast<WPARAM>(index)))
        return LB_ERR;
    m_selected = static_cast<int>(index);
    // EnsureVisible may move m_top, so a selected row is scrolled into view whether the program or
    // the user chose it.
    if (index != -1)
        EnsureVisible(m_selected);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return index == -1 ? LB_ERR : index;
}

bool ListBox::Matches(const ListItem& item, LPARAM value, bool exact) const
{
    // Without strings the search value is compared with the stored value itself, and `exact` makes
    // no difference.
    if (!HasStrings())
        return item.data == static_cast<ULONG_PTR>(value);
    const char* text = value ? reinterpret_cast<LPCSTR>(value) : "";
    return exact ? lstrcmpiA(item.text.c_str(), text) == 0 : StartsWithIgnoringCase(item.text, text);
}

LRESULT ListBox::Find(INT_PTR start, LPARAM value, bool exact) const
{
    const int n = Count();
    // The search begins after `start` and reaches `start` itself last: with 4 rows and a start of
    // 2 it tries 3, 0, 1, 2. A start outside the list begins at row 0.
    const int first = start >= 0 && start < n ? static_cast<int>(start) + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (Matches(m_items[static_cast<size_t>(i)], value, exact))
            return i;
    }
    return LB_ERR;
}

LRESULT ListBox::SetTabStops(WPARAM count, const int* stops)
{
    // A null array is accepted only with a count of 0, which empties m_tabStops and so brings back
    // the default spacing.
    if (!(Style() & LBS_USETABSTOPS) || (count && !stops))
        return FALSE;
    m_tabStops.assign(stops, stops + count);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT ListBox::SetTop(INT_PTR index)
{
    // 0 is let through even when the list is empty, where Valid would refuse it.
    if (index != 0 && !Valid(static_cast<WPARAM>(index)))
        return LB_ERR;
    // Stops where the last page fills the view: with 20 rows and 5 visible, a request for 18 gives
    // 15. A list shorter than the view stays at 0.
    m_top = std::min(static_cast<int>(index), std::max(0, Count() - VisibleRows()));
    Scrolled();
    return 0;
}

// Coordinates are relative to the client area and are not clipped to it. With m_top at 3 and rows
// of 16, row 1 has its top at -32.
LRESULT ListBox::ItemRect(WPARAM index, RECT* rect) const
{
    if (!Valid(index) || !rect)
        return LB_ERR;
    const int top = (static_cast<int>(index) - m_top) * m_itemHeight;
    *rect = {0, top, ClientWidth(m_hwnd), top + m_itemHeight};
    return 0;
}

// The low word is the nearest row and the high word is 1 when the point is outside the client area
// or below the last row. With m_top at 3 and rows of 16, a y of 40 gives row 5. An empty list
// answers row 0, marked as outside.
LRESULT ListBox::ItemFromPoint(POINT at) const
{
    const int row = m_top + std::max(0, at.y) / std::max(1, m_itemHeight);
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < ClientWidth(m_hwnd) && at.y < ClientHeight(m_hwnd) && row < Count();
    return MAKELRESULT(std::min(row, std::max(0, Count() - 1)), inside ? 0 : 1);
}

// Does nothing in a hosted list, whose host is told through ListHost. Focus changes and lack of
// space are reported to the parent even without LBS_NOTIFY.
void ListBox::Notify(WORD code)
{
    if (m_host)
        return;
    // LBN_ERRSPACE is a negative constant, so it needs the cast to equal a WORD.
    const bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == static_cast<WORD>(LBN_ERRSPACE);
    if (always || (Style() & LBS_NOTIFY))
        controls::Notify(m_hwnd, code);
}

void ListBox::UserSelect(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Compared before SetCurSel overwrites m_selected. The host hears of every choice, with
    // `changed` telling whether the row is new, while a parent hears only of changes.
    const bool changed = index != m_selected;
    SetCurSel(index);
    if (m_host)
        m_host->ListChose(changed);
    else if (changed)
        Notify(LBN_SELCHANGE);
}

void ListBox::OnKeyDown(UINT vk)
{
    if (m_items.empty())
        return;
    // A page is one row less than the view, so a row of the old page stays in sight, but never
    // less than 1, so that the key still moves.
    const int page = std::max(1, VisibleRows() - 1);
    const int from = m_selected;
    switch (vk) {
    case VK_UP: UserSelect(std::max(0, from - 1)); break;
    // With no selection `from` is -1, so both Down and Up land on row 0.
    case VK_DOWN: UserSelect(std::min(Count() - 1, from + 1)); break;
    case VK_HOME: UserSelect(0); break;
    case VK_END: UserSelect(Count() - 1); break;
    case VK_PRIOR: UserSelect(std::max(0, from - page)); break;
    // Counts from row 0 when nothing is selected: with a page of 9 the key goes to row 9, or to
    // the last row if there are fewer.
    case VK_NEXT: UserSelect(std::min(Count() - 1, std::max(from, 0) + page)); break;
    default: break;
    }
}

// A typed character selects the next row that begins with it.
void ListBox::OnChar(char c)
{
    // The unsigned cast keeps characters from 0x80 up from looking negative and being dropped as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20 || !HasStrings())
        return;
    const char prefix[2] = {c, '\0'};
    // Starting from the selected row makes repeated typing of one letter step through its matches
    // and wrap round. If the selected row is the sole match, it is found again and counts as
    // unchanged.
    const LRESULT found = Find(m_selected, reinterpret_cast<LPARAM>(prefix), false);
    if (found != LB_ERR)
        UserSelect(static_cast<int>(found));
}

void ListBox::OnButton(UINT message, POINT at)
{
    if (message != WM_LBUTTONUP && ClickWindowScrollBar(m_hwnd, at))
        return;
    // -1 for a point above the client area or below the last row.
    const int row = RowAt(at.y);
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < ClientWidth(m_hwnd) && at.y < ClientHeight(m_hwnd);
    if (Dropped()) {
        // A dropped list holds the capture: a press outside it closes it; a row is taken
        // when the button comes up on the row it went down on.
        if (message == WM_LBUTTONUP) {
            // Pressing and releasing on blank space gives -1 both times, so equality with
            // m_pressed is not enough and the row is checked too.
            if (inside && row == m_pressed && row >= 0)
                UserSelect(row);
            m_pressed = -1;
        } else if (!inside) {
            m_host->ListCancelled();
        } else {
            m_pressed = row;
        }
        return;
    }
    if (message == WM_LBUTTONUP)
        return;
    // The focus moves first, so the window that loses it hears so before the selection changes.
    if (!m_host && GetFocus() != m_hwnd)
        SetFocus(m_hwnd);
    if (row < 0 || !inside)
        return;
    UserSelect(row);
    // The row is selected before the double click is reported, so whoever handles the report finds
    // it as the current selection.
    if (message == WM_LBUTTONDBLCLK) {
        if (m_host)
            m_host->ListDoubleClicked();
        else
            Notify(LBN_DBLCLK);
    }
}

// The steps only pick a target; SetTop limits it to the last full page. In an empty list Count() -
// 1 is -1, which SetTop refuses, so line and page down change nothing.
void ListBox::OnVScroll(WORD code, int thumb)
{
    const int rows = VisibleRows();
    switch (code) {
    case SB_LINEUP: SetTop(std::max(0, m_top - 1)); break;
    case SB_LINEDOWN: SetTop(std::min(Count() - 1, m_top + 1)); break;
    case SB_PAGEUP: SetTop(std::max(0, m_top - rows)); break;
    case SB_PAGEDOWN: SetTop(std::min(Count() - 1, m_top + rows)); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(std::max(0, Count() - 1)); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetTop(std::clamp(thumb, 0, std::max(0, Count() - 1))); break;
    default: break;
    }
}

int ListBox::ItemHeightFromFont() const
{
    // The floor of 1 matters to OnCreate, which divides the client height by this value.
    return std::max(1, TextMeasure(FontOf(m_hwnd)).Height());
}

// A fixed owner-drawn list asks its owner once for the height of every row.
void ListBox::MeasureItems()
{
    // A hosted list speaks for its combo: the host names the window to ask and the control whose
    // id is sent, and the type is ODT_COMBOBOX.
    const HWND owner = m_host ? m_host->DrawOwner() : GetParent(m_hwnd);
    const HWND control = m_host ? m_host->DrawControl() : m_hwnd;
    // The height starts as the font's, so an owner that leaves the structure untouched gets rows
    // of that height.
    MEASUREITEMSTRUCT measure{m_host ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX),
                              static_cast<UINT>(GetDlgCtrlID(control)), 0, static_cast<UINT>(ClientWidth(m_hwnd)),
                              static_cast<UINT>(m_itemHeight), 0};
    if (owner)
        SendMessageA(owner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    m_itemHeight = std::max(1, static_cast<int>(measure.itemHeight));
}

int ListBox::VisibleRows() const
{
    // Counts whole rows, so a partly visible last one is left out: 100 pixels with rows of 16 give
    // 6. It is at least 1, so paging and EnsureVisible still work in a very short window.
    return std::max(1, ClientHeight(m_hwnd) / std::max(1, m_itemHeight));
}

int ListBox::RowAt(int y) const
{
    if (y < 0)
        return -1;
    const int row = m_top + y / std::max(1, m_itemHeight);
    return row < Count() ? row : -1;
}

// Scrolls no further than needed: with 5 rows visible from row 0, index 7 moves m_top to 3,
// showing rows 3 to 7. A row already in view leaves m_top as it is.
void ListBox::EnsureVisible(int index)
{
    const int rows = VisibleRows();
    if (index < m_top)
        m_top = index;
    else if (index >= m_top + rows)
        m_top = index - rows + 1;
    Scrolled();
}

// Call after changing the rows, their height, the window size or m_top. The clamp keeps m_top on
// an existing row, or at 0 when there are none.
void ListBox::Scrolled()
{
    m_top = std::clamp(m_top, 0, std::max(0, Count() - 1));
    if (Style() & WS_VSCROLL) {
        // The range ends at the last row and the page is the visible count, so the thumb stops at
        // the last full page: with 20 rows and 5 visible that is 15, the same limit SetTop
        // applies.
        const SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count() - 1),
                              static_cast<UINT>(VisibleRows()), m_top, 0};
        SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void ListBox::Draw(HDC dc) const
{
    // Restoring at the end undoes the font, the background mode and any colours set on the way,
    // leaving the caller's DC as it was.
    const int saved = SaveDC(dc);
    const RECT client{0, 0, ClientWidth(m_hwnd), ClientHeight(m_hwnd)};
    FillRect(dc, &client, ControlBrush(m_hwnd, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW));
    SelectObject(dc, FontOf(m_hwnd));
    SetBkMode(dc, TRANSPARENT);
    // Runs until a row would start below the client area, so a row cut off by the bottom edge is
    // still drawn.
    for (int i = m_top; i < Count() && (i - m_top) * m_itemHeight < client.bottom; ++i) {
        const int top = (i - m_top) * m_itemHeight;
        DrawRow(dc, i, {0, top, client.right, top + m_itemHeight});
    }
    RestoreDC(dc, saved);
}

// An owner-drawn row is the owner's to draw; a row of text shows its tabs at the tab stops.
void ListBox::DrawRow(HDC dc, int index, const RECT& row) const
{
    const bool selected = index == m_selected;
    if (OwnerDrawn()) {
        const HWND control = m_host ? m_host->DrawControl() : m_hwnd;
        UINT state = selected ? ODS_SELECTED : 0;
        // The selected row doubles as the focus row, so with no selection no row shows the focus.
        if (selected && m_focused)
            state |= ODS_FOCUS;
        if (!IsWindowEnabled(m_hwnd))
            state |= ODS_DISABLED;
        DRAWITEMSTRUCT draw{m_host ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX),
                            static_cast<UINT>(GetDlgCtrlID(control)), static_cast<UINT>(index), ODA_DRAWENTIRE, state,
                            control, dc, row, m_items[static_cast<size_t>(index)].data};
        if (HWND owner = m_host ? m_host->DrawOwner() : GetParent(m_hwnd))
            SendMessageA(owner, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    // The same DC draws the following rows, so the text colour is put back after the highlighted
    // one.
    const COLORREF ink = GetTextColor(dc);
    if (selected) {
        FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    const std::string& text = m_items[static_cast<size_t>(index)].text;
    if (Style() & LBS_USETABSTOPS) {
        const std::vector<int> stops = TabStopPixels();
        // The last argument is the origin the tab stops are measured from. It equals the text's
        // own x, so the 2 pixel inset does not shift the columns.
        TabbedTextOutA(dc, row.left + 2, row.top, text.c_str(), static_cast<int>(text.size()), static_cast<int>(stops.size()),
                       stops.data(), row.left + 2);
    } else {
        TextOutA(dc, row.left + 2, row.top, text.c_str(), static_cast<int>(text.size()));
    }
    SetTextColor(dc, ink);
    if (selected && m_focused)
        DrawFocusRect(dc, &row);
}

// Tab stops are in dialog units: a quarter of the font's average character width each.
std::vector<int> ListBox::TabStopPixels() const
{
    const int base = TextMeasure(FontOf(m_hwnd)).AverageWidth();
    // A single stop makes TabbedTextOutA repeat it at that interval, so the default of 32 covers
    // the whole row. At an average width of 6 it is 48 pixels.
    std::vector<int> pixels = m_tabStops.empty() ? std::vector<int>{32} : m_tabStops;
    for (int& stop : pixels)
        stop = stop * base / 4;
    return pixels;
}

// Takes its host from the creation parameter. Whoever creates the window must pass a pointer
// converted to ListHost* there, because the cast back from void* cannot adjust a pointer to
// another type.
class ComboList : public ListBox {
public:
    ComboList(HWND hwnd, const CREATESTRUCTA& cs)
        : ListBox(hwnd, cs, static_cast<ListHost*>(cs.lpCreateParams))
    {
    }
};

} // namespace

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ListBox>(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ComboList>(hwnd, message, wParam, lParam);
}

} // namespace vl::user::controls

// The tab control: its items, their layout in one row, painting, and selection by mouse
// and keyboard with the parent's say before each change.
#include "comctl/tab.h"

#include "user/controls/Control.h"

#include "gdi/gdi.h"

#include <string>
#include <vector>

namespace vl::comctl {

namespace {

using vl::user::controls::StateOf;

// Must not be less than kRise: the selected tab's top is kTop - kRise, here 0, and a negative
// value would be clipped by the window.
constexpr int kTop = 2;          // room above the tabs for the selected one to rise into
constexpr int kPadX = 6;         // on each side of a label
constexpr int kPadY = 3;         // above and below a label
// Applies after padding: a label 5 pixels wide gives 5 + 12 = 17, so its tab becomes 24 wide.
constexpr int kMinTabWidth = 24;
constexpr int kRise = 2;         // how far the selected tab stands out
constexpr int kBorder = 4;       // between the panel's edge and its display area

// The defaults are what TCM_GETITEM reports for fields whose mask bit was not set at insertion.
struct TabItem {
    std::string text;
    int image = -1;
    LPARAM param = 0;
};

class TabControl {
public:
    TabControl(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int TabHeight() const;
    RECT ItemRect(int index) const;
    int HitTest(POINT at) const;
    void Paint(HDC dc) const;

    LRESULT Insert(int index, const TCITEMA* item);
    BOOL Store(TabItem& target, const TCITEMA& item);
    BOOL Read(int index, TCITEMA* item) const;
    void Delete(int index);
    void AdjustRect(bool larger, RECT* rect) const;
    // Asks the parent, then selects `index` and says so; false when the parent refused.
    bool ChooseByUser(int index);
    LRESULT NotifyParent(UINT code) const;
    void KeyDown(WPARAM key);

    HWND m_hwnd;
    std::vector<TabItem> m_items;
    // Either -1 for no selection or a valid index into m_items. Code that adds or removes items
    // has to adjust it too, since painting and hit testing compare against it.
    int m_current = -1;
};

int TabControl::TabHeight() const
{
    const vl::user::controls::TextMeasure measure(vl::user::controls::FontOf(m_hwnd));
    return measure.Height() + 2 * kPadY;
}

// Adds up the widths of the tabs before `index`, so a changed text moves the tabs to its right. If
// the first label measures 30 pixels, its tab spans 2 to 44 and the second starts at 44. The
// result is the unselected shape; callers add the rise themselves. An unknown index gives an empty
// rectangle.
RECT TabControl::ItemRect(int index) const
{
    const vl::user::controls::TextMeasure measure(vl::user::controls::FontOf(m_hwnd));
    const int height = measure.Height() + 2 * kPadY;
    // Leaves room on the left for the first tab to widen by kRise when it is selected.
    int x = kRise;
    for (int i = 0; i < Count(); ++i) {
        const int width = std::max(kMinTabWidth, measure.Width(m_items[static_cast<size_t>(i)].text) + 2 * kPadX);
        if (i == index)
            return {x, kTop, x + width, kTop + height};
        x += width;
    }
    return {};
}

int TabControl::HitTest(POINT at) const
{
    for (int i = 0; i < Count(); ++i) {
        RECT r = ItemRect(i);
        // The same enlargement as in Paint; the two must change together, or clicks would no
        // longer match the drawn tab.
        if (i == m_current)
            InflateRect(&r, kRise, 0), r.top -= kRise;
        if (PtInRect(&r, at))
            return i;
    }
    return -1;
}

// Both directions use the same offsets, so one undoes the other. With a tab height of 19 the top
// offset is 2 + 19 + 4 = 25: shrinking (0, 0, 200, 100) gives (4, 25, 196, 96), and enlarging that
// gives the first rectangle back.
void TabControl::AdjustRect(bool larger, RECT* rect) const
{
    const int top = kTop + TabHeight() + kBorder;
    const int sign = larger ? -1 : 1;
    rect->left += sign * kBorder;
    rect->top += sign * top;
    rect->right -= sign * kBorder;
    rect->bottom -= sign * kBorder;
}

void TabControl::Paint(HDC dc) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT panel = client;
    // Meets the bottom of the rectangles from ItemRect, so the panel's top edge serves as the
    // lower edge of unselected tabs.
    panel.top = kTop + TabHeight();
    DrawEdge(dc, &panel, EDGE_RAISED, BF_RECT);

    HGDIOBJ oldFont = SelectObject(dc, vl::user::controls::FontOf(m_hwnd));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(m_hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    for (int i = 0; i < Count(); ++i) {
        RECT r = ItemRect(i);
        if (i == m_current) {
            InflateRect(&r, kRise, 0);
            r.top -= kRise;
            r.bottom += 1;  // over the panel's top edge, so the tab opens into the panel
        }
        // Has to come after the panel is drawn: for the selected tab this fill wipes out the
        // panel's edge beneath it. BF_BOTTOM is left out below for the same reason.
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        const std::string& text = m_items[static_cast<size_t>(i)].text;
        RECT label = r;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (i == m_current && GetFocus() == m_hwnd) {
            // Three pixels in on each side, which keeps the focus rectangle inside the tab's
            // raised edge.
            InflateRect(&label, -kRise - 1, -kRise - 1);
            DrawFocusRect(dc, &label);
        }
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

// Changes only the fields named in the mask, so TCM_SETITEM can replace a text and keep the param.
// A NULL pszText with TCIF_TEXT empties the label.
BOOL TabControl::Store(TabItem& target, const TCITEMA& item)
{
    if (item.mask & TCIF_TEXT)
        target.text = item.pszText ? item.pszText : "";
    if (item.mask & TCIF_IMAGE)
        target.image = item.iImage;
    if (item.mask & TCIF_PARAM)
        target.param = item.lParam;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

// An index past the end appends: 10 with three tabs becomes 3. The new tab is not selected, even
// when it is the first one.
LRESULT TabControl::Insert(int index, const TCITEMA* item)
{
    if (!item || index < 0)
        return -1;
    index = std::min(index, Count());
    TabItem stored;
    Store(stored, *item);
    m_items.insert(m_items.begin() + index, std::move(stored));
    // Keeps the same tab selected: with tab 1 current, inserting at 0 makes it 2. With no
    // selection, -1 is below any accepted index and stays.
    if (m_current >= index)
        ++m_current;
    return index;
}

BOOL TabControl::Read(int index, TCITEMA* item) const
{
    if (!item || !Valid(index))
        return FALSE;
    const TabItem& stored = m_items[static_cast<size_t>(index)];
    // A missing or zero-sized buffer skips the text, yet the call still succeeds. With cchTextMax
    // 4, "General" comes back as "Gen"; the terminator is written by hand because
    // std::string::copy adds none.
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        const size_t n = std::min(stored.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        stored.text.copy(item->pszText, n);
        item->pszText[n] = '\0';
    }
    if (item->mask & TCIF_IMAGE)
        item->iImage = stored.image;
    if (item->mask & TCIF_PARAM)
        item->lParam = stored.param;
    return TRUE;
}

// The caller must have checked `index`, as erase has no defined result outside the vector.
// Removing the selected tab leaves none selected and sends no notification; removing tab 0 while 2
// is current makes the current one 1.
void TabControl::Delete(int index)
{
    m_items.erase(m_items.begin() + index);
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The header lives on the stack, which works because SendMessageA returns only after the parent
// has handled it. The parent's answer is passed back and matters for TCN_SELCHANGING.
LRESULT TabControl::NotifyParent(UINT code) const
{
    NMHDR header{m_hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd)), code};
    return SendMessageA(GetParent(m_hwnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

bool TabControl::ChooseByUser(int index)
{
    if (!Valid(index) || index == m_current)
        return false;
    if (NotifyParent(TCN_SELCHANGING) != 0)
        return false;
    // The parent may have deleted tabs while answering, so the index is checked again before it is
    // stored.
    if (!IsWindow(m_hwnd) || !Valid(index))
        return false;
    // Set between the two notifications: TCM_GETCURSEL gives the parent the old tab during
    // TCN_SELCHANGING and the new one during TCN_SELCHANGE.
    m_current = index;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    NotifyParent(TCN_SELCHANGE);
    return true;
}

void TabControl::KeyDown(WPARAM key)
{
    NMTCKEYDOWN down{{m_hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd)), TCN_KEYDOWN}, static_cast<WORD>(key), 0};
    SendMessageA(GetParent(m_hwnd), WM_NOTIFY, down.hdr.idFrom, reinterpret_cast<LPARAM>(&down));
    if (!IsWindow(m_hwnd) || Count() == 0)
        return;
    // The targets are clamped, so Right on the last tab yields the current index and ChooseByUser
    // returns without asking the parent. With nothing selected, Left and Right both go to tab 0.
    switch (key) {
    case VK_LEFT: ChooseByUser(std::max(0, m_current - 1)); break;
    case VK_RIGHT: ChooseByUser(std::min(Count() - 1, m_current + 1)); break;
    case VK_HOME: ChooseByUser(0); break;
    case VK_END: ChooseByUser(Count() - 1); break;
    default: break;
    }
}

LRESULT TabControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (vl::user::controls::HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Paint(dc); }))
        return 0;
    // Means an index only for the messages that carry one. A wParam of -1 turns into a negative
    // int, which Valid rejects, so TCM_SETCURSEL cannot be used to clear the selection.
    const int index = static_cast<int>(wParam);
    switch (message) {
    case TCM_GETITEMCOUNT: return Count();
    case TCM_INSERTITEMA: return Insert(index, reinterpret_cast<const TCITEMA*>(lParam));
    case TCM_SETITEMA:
        return Valid(index) && lParam ? Store(m_items[static_cast<size_t>(index)], *reinterpret_cast<const TCITEMA*>(lParam))
                                      : FALSE;
    case TCM_GETITEMA: return Read(index, reinterpret_cast<TCITEMA*>(lParam));
    case TCM_DELETEITEM:
        if (!Valid(index))
            return FALSE;
        Delete(index);
        return TRUE;
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_current = -1;
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETCURSEL: return m_current;
    case TCM_SETCURSEL: {
        if (!Valid(index))
            return -1;
        const int previous = m_current;
        m_current = index;
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return previous;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !Valid(index))
            return FALSE;
        *rect = ItemRect(index);
        return TRUE;
    }
    case TCM_ADJUSTRECT:
        if (lParam)
            AdjustRect(wParam != 0, reinterpret_cast<RECT*>(lParam));
        return 0;
    // Without this answer a dialog would use the arrow keys to move the focus between controls,
    // and KeyDown would not get them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        const int hit = HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Taken before the choice, so clicking the tab already selected still moves the focus here
        // although ChooseByUser then does nothing.
        if (hit >= 0 && !(vl::user::controls::StyleOf(m_hwnd) & TCS_FOCUSNEVER))
            SetFocus(m_hwnd);
        if (hit >= 0)
            ChooseByUser(hit);
        return 0;
    }
    case WM_KEYDOWN: KeyDown(wParam); return 0;
    // Paint reads the focus and the enabled state for the focus rectangle and the text colour, so
    // a change of either needs a redraw.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT: return vl::user::controls::DefaultThenRepaint(m_hwnd, message, wParam, lParam);
    default: return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

// The variable exists for its initializer, which registers the window class during static
// initialization.
[[maybe_unused]] const bool kRegistered = vl::user::controls::RegisterControlClass(
    WC_TABCONTROLA, vl::user::controls::ControlProc<TabControl>, 1);

} // namespace

} // namespace vl::comctl

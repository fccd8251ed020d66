// Where rows, images and labels lie in each of the four views, and what lies under a point.
#include "ListView.h"

#include "user/controls/ControlKit.h"

#include <algorithm>

namespace vl::comctl {

namespace {

constexpr int kLabelPadding = 4;
constexpr int kMinimumCell = 40;
constexpr int kHeaderPadding = 6;

// The right and bottom edges lie outside, so a point on the border of two adjoining rectangles
// belongs to just one.
bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT Span(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

} // namespace

using user::controls::ClientHeight;
using user::controls::ClientWidth;

int ListView::FontHeight() const
{
    return user::controls::TextMeasure(user::controls::FontOf(m_hwnd)).Height();
}

// Without an image list the size is zero, which collapses that part of the row to no width and
// lets the layout go on without a special case.
SIZE ListView::ImageSize(int which) const
{
    SIZE size{};
    int cx = 0, cy = 0;
    if (m_images[which] && ImageList_GetIconSize(m_images[which], &cx, &cy))
        size = {cx, cy};
    return size;
}

int ListView::RowHeight() const
{
    if ((Style() & LVS_OWNERDRAWFIXED) && View() == LVS_REPORT && m_ownerRowHeight > 0)
        return m_ownerRowHeight;
    // The added 2 pixels also keep the height above zero, which Parts and EnsureVisible rely on
    // when they divide by it.
    return std::max({FontHeight(), static_cast<int>(ImageSize(LVSIL_SMALL).cy), static_cast<int>(ImageSize(LVSIL_STATE).cy)}) + 2;
}

int ListView::HeaderHeight() const
{
    // Zero outside the report view or when the header is switched off, so callers can add it
    // without a test.
    return View() == LVS_REPORT && !(Style() & LVS_NOCOLUMNHEADER) ? FontHeight() + kHeaderPadding : 0;
}

SIZE ListView::IconCell() const
{
    const SIZE icon = ImageSize(LVSIL_NORMAL);
    // A cell is at least as wide as the system's icon spacing: with a spacing of 75, a 32-pixel
    // icon needs only 32 + 8 = 40 and the cell stays at 75.
    const int width = std::max(GetSystemMetrics(SM_CXICONSPACING), static_cast<int>(icon.cx) + 2 * kLabelPadding);
    return {width, icon.cy + FontHeight() + 3 * kLabelPadding};
}

int ListView::CellWidth() const
{
    // A width set through SetColumnWidth wins in the list view. Otherwise the widest label
    // decides, which goes through ShownText for each row and may send questions to the owner.
    if (View() == LVS_LIST && m_listWidth > 0)
        return m_listWidth;
    int widest = 0;
    for (int i = 0; i < Count(); ++i)
        widest = std::max(widest, LabelWidth(i));
    return std::max(kMinimumCell, widest + static_cast<int>(ImageSize(LVSIL_SMALL).cx + ImageSize(LVSIL_STATE).cx) + kLabelPadding);
}

int ListView::ReportWidth() const
{
    int width = 0;
    for (const ListColumn& c : m_columns)
        width += c.width;
    // With no columns a row spans the window, so it still has bounds to be painted in.
    return m_columns.empty() ? ClientWidth(m_hwnd) : width;
}

int ListView::LabelWidth(int index) const
{
    return user::controls::TextMeasure(user::controls::FontOf(m_hwnd)).Width(ShownText(index, 0)) + kLabelPadding;
}

// Rows fill the window left to right (top-aligned) or top to bottom (left-aligned).
POINT ListView::GridSlot(int index, SIZE cell) const
{
    if (Style() & LVS_ALIGNLEFT) {
        const int perColumn = std::max(1, ClientHeight(m_hwnd) / std::max(1, static_cast<int>(cell.cy)));
        return {(index / perColumn) * cell.cx, (index % perColumn) * cell.cy};
    }
    // In a window 300 wide, cells of 75 by 57 make four to a row, so index 6 lands in column 2 of
    // row 1, at (150, 57). At least one cell fits however narrow the window is, which also avoids
    // a division by zero.
    const int perRow = std::max(1, ClientWidth(m_hwnd) / std::max(1, static_cast<int>(cell.cx)));
    return {(index % perRow) * cell.cx, (index / perRow) * cell.cy};
}

// Works out a row's rectangles in client coordinates with the scrolling already applied; painting,
// hit testing and scrolling all build on it. Nothing is cached, so a change to fonts, images or
// texts takes effect at the next call. The index must be valid.
ItemParts ListView::Parts(int index) const
{
    ItemParts parts;
    const ListItem& item = At(index);
    const SIZE stateSize = ImageSize(LVSIL_STATE);
    const DWORD view = View();
    if (view == LVS_ICON) {
        const SIZE cell = IconCell();
        // A position counts only in the view it was set in and without auto-arrange; otherwise the
        // row falls back to its grid slot. Positions are stored unscrolled, hence the subtraction
        // that follows.
        POINT at = item.position && item.positionView == view && !(Style() & LVS_AUTOARRANGE) ? *item.position : GridSlot(index, cell);
        at.y -= m_originY;
        parts.origin = at;
        const SIZE icon = ImageSize(LVSIL_NORMAL);
        parts.icon = Span(at.x + (cell.cx - icon.cx) / 2, at.y + kLabelPadding / 2, icon.cx, icon.cy);
        parts.state = Span(parts.icon.left - stateSize.cx, parts.icon.bottom - stateSize.cy, stateSize.cx, stateSize.cy);
        int width = LabelWidth(index);
        if (!(Style() & LVS_NOLABELWRAP))
            width = std::min(width, static_cast<int>(cell.cx));
        parts.label = Span(at.x + (cell.cx - width) / 2, parts.icon.bottom + kLabelPadding / 2, width, FontHeight() + 2);
        UnionRect(&parts.bounds, &parts.icon, &parts.label);
        if (stateSize.cx)
            UnionRect(&parts.bounds, &parts.bounds, &parts.state);
        return parts;
    }
    const int height = RowHeight();
    POINT at{};
    int width = 0;
    if (view == LVS_REPORT) {
        // With a header of 19, rows of 15 and m_top at 10, row 12 starts at 19 + 2 * 15 = 49. Rows
        // above m_top get smaller values and may fall behind the header, which Paint clips away
        // and HitTest leaves out.
        at = {0, HeaderHeight() + (index - m_top) * height};
        width = ReportWidth();
    } else if (view == LVS_LIST) {
        const int perColumn = std::max(1, ClientHeight(m_hwnd) / height);
        const int firstColumn = m_top / perColumn;
        width = CellWidth();
        at = {(index / perColumn - firstColumn) * width, (index % perColumn) * height};
    } else {
        const SIZE cell{CellWidth(), height};
        at = item.position && item.positionView == view && !(Style() & LVS_AUTOARRANGE) ? *item.position : GridSlot(index, cell);
        at.y -= m_originY;
        width = cell.cx;
    }
    parts.origin = at;
    parts.bounds = Span(at.x, at.y, width, height);
    parts.state = Span(at.x, at.y, stateSize.cx, height);
    parts.icon = Span(parts.state.right, at.y, ImageSize(LVSIL_SMALL).cx, height);
    int labelRight = parts.bounds.right;
    // In the report view the label ends with the first column, since the other columns are drawn
    // from there on. Elsewhere it hugs its text but stays within the cell.
    if (view == LVS_REPORT && !m_columns.empty())
        labelRight = at.x + m_columns.front().width;
    else if (view != LVS_REPORT)
        labelRight = std::min(labelRight, static_cast<int>(parts.icon.right) + LabelWidth(index));
    // A first column narrower than the images would put the right edge left of the left one; the
    // label then becomes empty instead.
    parts.label = {parts.icon.right, at.y, std::max(static_cast<int>(parts.icon.right), labelRight), at.y + height};
    return parts;
}

int ListView::HitTest(POINT at, UINT* flags) const
{
    const int header = HeaderHeight();
    // In the report view a point on the header hits no row, even if a row scrolled upwards lies
    // behind it.
    if (at.y >= header || View() != LVS_REPORT) {
        for (int i = 0; i < Count(); ++i) {
            const ItemParts parts = Parts(i);
            // The parts are tried in this order and the lowest index wins where rows overlap. In a
            // report view with columns, a point over a later column is a miss, because the label
            // ends with the first.
            UINT where = 0;
            // Only a row that shows a state image can be hit on it.
            if (Inside(parts.state, at) && (At(i).state & LVIS_STATEIMAGEMASK))
                where = LVHT_ONITEMSTATEICON;
            else if (Inside(parts.icon, at))
                where = LVHT_ONITEMICON;
            else if (Inside(parts.label, at))
                where = LVHT_ONITEMLABEL;
            if (where) {
                if (flags)
                    *flags = where;
                return i;
            }
        }
    }
    if (flags)
        *flags = LVHT_NOWHERE;
    return -1;
}

// Adds up widths until they pass x: with columns of 100 and 50, x = 120 gives 1, and x = 150 gives
// -1.
int ListView::ColumnAt(int x) const
{
    int left = 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        left += m_columns[c].width;
        if (x < left)
            return static_cast<int>(c);
    }
    return -1;
}

void ListView::EnsureVisible(int index)
{
    if (!Valid(index))
        return;
    const DWORD view = View();
    const int height = RowHeight();
    if (view == LVS_REPORT) {
        // Counts whole rows only, but at least one. With 8 rows showing and m_top at 0, row 10
        // sets m_top to 10 - 8 + 1 = 3 and so becomes the last full row.
        const int rows = std::max(1, (ClientHeight(m_hwnd) - HeaderHeight()) / height);
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + rows)
            m_top = index - rows + 1;
    } else if (view == LVS_LIST) {
        const int perColumn = std::max(1, ClientHeight(m_hwnd) / height);
        const int columns = std::max(1, ClientWidth(m_hwnd) / std::max(1, CellWidth()));
        const int column = index / perColumn;
        const int first = m_top / perColumn;
        // m_top moves to the start of a column. With ten rows to a column and three columns
        // showing, row 45 is in column 4, so m_top becomes (4 - 3 + 1) * 10 = 20.
        if (column < first)
            m_top = column * perColumn;
        else if (column >= first + columns)
            m_top = (column - columns + 1) * perColumn;
    } else {
        const ItemParts parts = Parts(index);
        // The top edge takes precedence. In a window 100 high, a row from 20 to 150 scrolls by
        // min(50, 20) = 20, so its top stays in view although its bottom does not.
        if (parts.bounds.top < 0)
            m_originY += parts.bounds.top;
        else if (parts.bounds.bottom > ClientHeight(m_hwnd))
            m_originY += std::min(parts.bounds.bottom - ClientHeight(m_hwnd), parts.bounds.top);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

LRESULT ListView::ItemRect(INT_PTR index, RECT* rect) const
{
    if (!rect || !Valid(index))
        return FALSE;
    const ItemParts parts = Parts(static_cast<int>(index));
    // On entry rect->left carries the code of the wanted part, so it must be read before the
    // result overwrites the rectangle.
    switch (rect->left) {
    case LVIR_BOUNDS: *rect = parts.bounds; return TRUE;
    case LVIR_ICON: *rect = parts.icon; return TRUE;
    case LVIR_LABEL: *rect = parts.label; return TRUE;
    case LVIR_SELECTBOUNDS: UnionRect(rect, &parts.icon, &parts.label); return TRUE;
    default: return FALSE;
    }
}

LRESULT ListView::ItemPosition(INT_PTR index, POINT* at) const
{
    if (!at || !Valid(index))
        return FALSE;
    *at = Parts(static_cast<int>(index)).origin;
    return TRUE;
}

// Only the icon views keep positions; an auto-arranged view puts the row back in its slot.
LRESULT ListView::SetItemPosition(INT_PTR index, const POINT* at)
{
    if (!at || !Valid(index))
        return FALSE;
    const DWORD view = View();
    if (view != LVS_ICON && view != LVS_SMALLICON)
        return FALSE;
    ListItem& item = At(index);
    // The scroll offset is added so that Parts, which subtracts it, places the row at the given
    // point now and moves it along with later scrolling.
    item.position = POINT{at->x, at->y + m_originY};
    item.positionView = view;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

void ListView::Arrange()
{
    // Without stored positions, Parts puts the rows back into grid slots by index.
    for (ListItem& item : m_items)
        item.position.reset();
    m_originY = 0;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// Rows, texts or columns changed: every view lays itself out again when painted.
void ListView::Changed()
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

LRESULT ListView::ColumnWidth(INT_PTR index) const
{
    if (View() == LVS_LIST)
        return CellWidth();
    if (index < 0 || static_cast<size_t>(index) >= m_columns.size())
        return 0;
    return m_columns[static_cast<size_t>(index)].width;
}

LRESULT ListView::SetColumnWidth(INT_PTR index, int width)
{
    if (View() == LVS_LIST) {
        // Zero or a negative width, the autosize codes included, is stored as 0, which makes
        // CellWidth measure the labels again.
        m_listWidth = std::max(0, width);
        Changed();
        return TRUE;
    }
    if (index < 0 || static_cast<size_t>(index) >= m_columns.size())
        return FALSE;
    ListColumn& column = m_columns[static_cast<size_t>(index)];
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        const user::controls::TextMeasure measure(user::controls::FontOf(m_hwnd));
        // Fitting to the header starts from the column's title, so the result covers title and
        // rows alike: a title of 50 gives 62, and a row text of 60 with its padding of 8 raises
        // that to 68. The first column also leaves room for the images.
        int widest = width == LVSCW_AUTOSIZE_USEHEADER ? measure.Width(column.text) + 2 * kHeaderPadding : 0;
        const int extra = index == 0 ? static_cast<int>(ImageSize(LVSIL_SMALL).cx + ImageSize(LVSIL_STATE).cx) : 0;
        for (int i = 0; i < Count(); ++i)
            widest = std::max(widest, measure.Width(ShownText(i, column.subItem)) + extra + 2 * kLabelPadding);
        width = widest;
    }
    column.width = std::max(0, width);
    Changed();
    return TRUE;
}

} // namespace vl::comctl

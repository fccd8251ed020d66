/*
 * Reads a list view's rows and finds points to click on them. ReadListViewRows counts the columns,
 * then asks for each cell's text and the row's state; ListViewRowPoint scrolls the row into view,
 * derives candidate points from its rectangles and accepts one only when the control's own hit
 * test agrees. The messages carry pointers to local structures, so this code has to run in the
 * list view's process.
 */
#include "ListViewRows.h"

#include "WindowClassName.h"
#include "comctl/listview.h"

#include <algorithm>

namespace vl::automation {

namespace {

constexpr int kCellTextMax = 260;

int ColumnCount(HWND listView)
{
    int count = 0;
    // Probes column 0, 1, 2 and so on until the list view refuses one; a list view without columns
    // gives 0.
    for (;;) {
        LVCOLUMNA column{};
        column.mask = LVCF_SUBITEM;
        if (!SendMessageA(listView, LVM_GETCOLUMNA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column)))
            return count;
        ++count;
    }
}

std::string CellText(HWND listView, int row, int subItem)
{
    // Zeroed, so the result is an empty string if the message writes nothing. Longer texts are cut
    // to 259 characters and the terminator.
    char text[kCellTextMax] = {};
    LVITEMA item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = kCellTextMax;
    SendMessageA(listView, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

bool Hits(HWND listView, POINT at, int row, UINT part)
{
    LVHITTESTINFO hit{};
    hit.pt = at;
    return SendMessageA(listView, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == row && (hit.flags & part);
}

RECT PartRect(HWND listView, int row, int code)
{
    RECT rect{};
    // LVM_GETITEMRECT reads the wanted part from `left` before it overwrites the rectangle.
    rect.left = code;
    SendMessageA(listView, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

} // namespace

bool IsListView(HWND window)
{
    return IsClass(window, WC_LISTVIEWA);
}

std::vector<ListRow> ReadListViewRows(HWND listView)
{
    std::vector<ListRow> rows;
    const int columns = ColumnCount(listView);
    const LRESULT count = SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        ListRow row;
        // Without columns the row still gets one cell, its label. Other cells are asked for by the
        // column's iSubItem, which need not equal the column's index.
        for (int c = 0; c < std::max(columns, 1); ++c) {
            LVCOLUMNA column{};
            column.mask = LVCF_SUBITEM;
            SendMessageA(listView, LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
            row.cells.push_back(CellText(listView, i, c == 0 ? 0 : column.iSubItem));
        }
        const UINT state = static_cast<UINT>(SendMessageA(listView, LVM_GETITEMSTATE, static_cast<WPARAM>(i),
                                                          LVIS_STATEIMAGEMASK | LVIS_SELECTED));
        // The state image's number sits in bits 12 to 15, so a state of 0x2000 gives 2.
        row.stateImage = (state & LVIS_STATEIMAGEMASK) >> 12;
        row.selected = (state & LVIS_SELECTED) != 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The state image has no rectangle of its own: the point is found by hit-testing across
// the row at the heights its image may have.
std::optional<POINT> ListViewRowPoint(HWND listView, uint32_t index, RowPart part)
{
    const int row = static_cast<int>(index);
    if (row >= SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0))
        return std::nullopt;
    // Must come before the rectangles are read, since scrolling moves them.
    SendMessageA(listView, LVM_ENSUREVISIBLE, index, FALSE);
    if (part == RowPart::Label) {
        const RECT label = PartRect(listView, row, LVIR_LABEL);
        const POINT centre{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
        if (Hits(listView, centre, row, LVHT_ONITEMLABEL))
            return centre;
        return std::nullopt;
    }
    const RECT bounds = PartRect(listView, row, LVIR_BOUNDS);
    const RECT icon = PartRect(listView, row, LVIR_ICON);
    // Each height is scanned pixel by pixel for the first run that hits the state icon. A run from
    // x = 4 to 19 leaves `first` at 4 and `x` at 20, and the point is (4 + 20 - 1) / 2 = 11.
    for (const LONG y : {(icon.top + icon.bottom) / 2, icon.bottom - 2, (bounds.top + bounds.bottom) / 2}) {
        LONG x = bounds.left;
        while (x < bounds.right && !Hits(listView, {x, y}, row, LVHT_ONITEMSTATEICON))
            ++x;
        const LONG first = x;
        while (x < bounds.right && Hits(listView, {x, y}, row, LVHT_ONITEMSTATEICON))
            ++x;
        if (x > first)
            return POINT{(first + x - 1) / 2, y};
    }
    return std::nullopt;
}

} // namespace vl::automation

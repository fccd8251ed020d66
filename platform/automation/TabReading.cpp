/*
 * Reads a tab control through its own messages, giving its tabs as list rows and the point at the
 * middle of a tab.
 */
#include "TabReading.h"

#include "comctl/tab.h"

#include "WindowClassName.h"

namespace vl::automation {

bool IsTabControl(HWND window)
{
    return IsClass(window, WC_TABCONTROLA);
}

std::vector<ListRow> ReadTabs(HWND tab)
{
    std::vector<ListRow> rows;
    const int count = TabCtrl_GetItemCount(tab);
    const int current = TabCtrl_GetCurSel(tab);
    for (int i = 0; i < count; ++i) {
        // Zeroed for each tab, so a label that cannot be read gives an empty cell.
        char text[256] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        ListRow row;
        row.cells.push_back(text);
        // With no current tab the control reports -1, and no row is selected.
        row.selected = i == current;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<POINT> TabCentre(HWND tab, uint32_t index)
{
    RECT r{};
    if (!TabCtrl_GetItemRect(tab, static_cast<int>(index), &r))
        return std::nullopt;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace vl::automation

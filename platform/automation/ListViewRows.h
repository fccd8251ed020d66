// What the window target reads of a list view, and where it clicks one of its rows; all
// through the list view's own messages.
#pragma once

#include "ScriptTarget.h"
#include "user/user.h"

#include <optional>
#include <vector>

namespace vl::automation {

bool IsListView(HWND window);
// Every row with each column's text as the list view shows it.
std::vector<ListRow> ReadListViewRows(HWND listView);
// A client point on the row's label or state image, scrolled into view first; nothing
// when the row has no such part.
std::optional<POINT> ListViewRowPoint(HWND listView, uint32_t index, RowPart part);

} // namespace vl::automation

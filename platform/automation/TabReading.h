// What the window target reads of a tab control: its tabs as rows, and where each is.
#pragma once

#include "ScriptTarget.h"

#include "user/user.h"

#include <optional>
#include <vector>

namespace vl::automation {

bool IsTabControl(HWND window);
// One row per tab with its label; the current tab is the selected row.
std::vector<ListRow> ReadTabs(HWND tab);
// The centre of tab `index` in the control's client coordinates.
std::optional<POINT> TabCentre(HWND tab, uint32_t index);

} // namespace vl::automation

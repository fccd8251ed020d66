// What the window target reads of toolbars and status bars, through their own messages.
#pragma once

#include "Script.h"
#include "gdi/gditypes.h"
#include "kernel/types.h"

#include <optional>
#include <string>
#include <vector>

namespace vl::automation {

// A toolbar's buttons in order, nothing for a separator; empty for any other window.
std::vector<ToolbarSlot> ToolbarSlots(HWND toolbar);
// The dump lines of a toolbar's buttons or a status bar's panes; none for other windows.
std::vector<std::string> BarLines(HWND window);
// The centre of the shown button with this command, in the toolbar's client coordinates.
std::optional<POINT> ToolbarButtonCentre(HWND toolbar, uint32_t command);
bool IsToolbar(HWND window);

} // namespace vl::automation

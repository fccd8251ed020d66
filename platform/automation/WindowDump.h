// A window tree as text, one window a line indented by depth: the form golden files hold.
//   #32770 #0 "Options"
//     Button #1 "OK" focused
//     SysListView32 #10096 ""
//       row 0 "Modem" "COM1" state 2 selected
//     ToolbarWindow32 #59392 ""
//       button 32790 checked
//       separator
//     msctls_statusbar32 #59393 "Ready"
//       pane 0 "Ready"
#pragma once

#include "ScriptTarget.h"

#include <string>
#include <vector>

namespace vl::automation {

// Class, id, text, the states that are not the usual (hidden, disabled, checked,
// focused), a bar's buttons or panes, the rows of lists, and with `rects` each window's
// screen rectangle.
std::vector<std::string> DumpWindowTree(ScriptTarget& target, HWND root, bool rects);

} // namespace vl::automation

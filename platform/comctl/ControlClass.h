// What the bars and the up-down control share: their class registration and the
// notifications they send their owner.
#pragma once

#include "user/user.h"

namespace vl::comctl {

// Registers a common control's class for every module, with one slot for the control's
// state object (user/controls/ControlKit.h). Done when the library loads.
bool RegisterCommonClass(LPCSTR name, WNDPROC proc, UINT style);

// Sends WM_NOTIFY with `header` (filled in from `from`) to `to`; returns its answer.
LRESULT SendNotify(HWND from, HWND to, UINT code, NMHDR* header);

} // namespace vl::comctl

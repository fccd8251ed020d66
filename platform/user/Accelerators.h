// Accelerator tables, matched against keyboard messages without a window, so the
// window manager's TranslateAccelerator and tests share one rule.
#pragma once

#include "user/menu.h"

namespace vl::user {

// Whether a key message hits an entry of the table, the first in table order; its
// command goes to `cmd`. FVIRTKEY entries match WM_KEYDOWN and WM_SYSKEYDOWN of their
// virtual key with exactly their FCONTROL, FSHIFT and FALT state; character entries match
// WM_CHAR and WM_SYSCHAR of their character, case counting, with their FALT state.
// FNOINVERT changes nothing. A handle that is not a table gives false with
// ERROR_INVALID_ACCEL_HANDLE.
bool MatchAccelerator(HACCEL table, UINT message, WPARAM key, bool ctrl, bool shift, bool alt, WORD* cmd);

} // namespace vl::user

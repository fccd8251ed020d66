// The one clock the window manager reads for timers, message times and double clicks: the
// process's tick clock, so GetTickCount and multimedia timers follow the same virtual time.
#pragma once

#include "kernel/TickClock.h"

namespace vl::user {

using Clock = vl::kernel::TickClock;

// Moves the virtual clock on (or, on the real clock, adds to it), waits for the
// multimedia timers that came due, and wakes every thread whose window timers came due.
void AdvanceVirtualClock(DWORD ms);

} // namespace vl::user

// The one clock the window manager reads for timers, message times and double clicks.
// Real by default; virtual when VL_CLOCK=virtual or a test asks for it, and then it moves
// only when AdvanceVirtualClock is called, so timer tests never sleep.
#pragma once

#include "kernel/types.h"

namespace vl::user {

class Clock {
public:
    // Milliseconds, wrapping as GetTickCount does.
    static DWORD Now();
    static bool IsVirtual();
    // Switches the process to the virtual clock, starting where the real one stands.
    static void UseVirtual();
};

// Moves the virtual clock on (or, on the real clock, adds to it) and wakes every thread
// whose timers have come due.
void AdvanceVirtualClock(DWORD ms);

} // namespace vl::user

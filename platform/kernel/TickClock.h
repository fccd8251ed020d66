// The process's millisecond clock behind GetTickCount, window timers and multimedia timers.
// Real by default; virtual when VL_CLOCK=virtual or a test asks for it, and then it moves
// only through Advance, so timer tests never sleep.
#pragma once

#include "kernel/types.h"

#include <cstdint>

namespace vl::kernel {

class TickClock {
public:
    // Milliseconds, wrapping as GetTickCount does.
    static DWORD Now() { return static_cast<DWORD>(Milliseconds()); }
    // The same time without the wrap, for deadlines.
    static uint64_t Milliseconds();
    static bool IsVirtual();
    // Switches the process to the virtual clock, starting where the real one stands.
    static void UseVirtual();
    // Moves the virtual clock on (or, on the real clock, adds to it), then waits until the
    // multimedia timers that came due have run their callbacks.
    static void Advance(DWORD ms);
};

// Told by Advance; the multimedia timers' thread waits on the clock through it.
void MultimediaTimersCatchUp();

// Told after every Sleep with the time asked for; the window manager moves the virtual
// clock on by that much when the sleeping thread is one of its user-interface threads.
using SleepObserver = void (*)(DWORD ms);
void SetSleepObserver(SleepObserver observer);
void NotifySlept(DWORD ms);

} // namespace vl::kernel

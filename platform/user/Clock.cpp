#include "user/Clock.h"

#include "user/Queue.h"

namespace vl::user {

namespace {

// A user-interface thread that sleeps lets the program's time pass on the virtual clock too.
void OnSlept(DWORD ms)
{
    if (ms == 0 || ms == INFINITE || !Clock::IsVirtual())
        return;
    bool hasQueue;
    {
        Guard guard(Lock());
        hasQueue = QueueOf(GetCurrentThreadId()) != nullptr;
    }
    if (hasQueue)
        AdvanceVirtualClock(ms);
}

[[maybe_unused]] const bool kObserving = (vl::kernel::SetSleepObserver(OnSlept), true);

} // namespace

void AdvanceVirtualClock(DWORD ms)
{
    Clock::Advance(ms);
    Guard guard(Lock());
    const DWORD now = Clock::Now();
    for (auto& queue : AllQueues()) {
        DWORD due;
        if (NextTimerDue(*queue, &due) && static_cast<LONG>(now - due) >= 0)
            Wake(*queue, QS_TIMER);
    }
}

} // namespace vl::user

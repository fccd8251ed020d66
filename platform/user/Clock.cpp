#include "user/Clock.h"

#include "user/Queue.h"

namespace vl::user {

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

#include "user/Clock.h"

#include "user/Queue.h"

#include "kernel/system.h"

#include <cstdlib>
#include <cstring>

namespace vl::user {

namespace {

// The virtual time and the offset added to the real one. Guarded by the mutex.
struct ClockState {
    std::mutex lock;
    bool isVirtual = false;
    DWORD virtualNow = 0;
    DWORD offset = 0;
};

ClockState& State()
{
    static ClockState* state = [] {
        auto* s = new ClockState;
        const char* mode = std::getenv("VL_CLOCK");
        if (mode && std::strcmp(mode, "virtual") == 0) {
            s->isVirtual = true;
            s->virtualNow = GetTickCount();
        }
        return s;
    }();
    return *state;
}

} // namespace

DWORD Clock::Now()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.isVirtual ? s.virtualNow : GetTickCount() + s.offset;
}

bool Clock::IsVirtual()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.isVirtual;
}

void Clock::UseVirtual()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.isVirtual) {
        s.isVirtual = true;
        s.virtualNow = GetTickCount() + s.offset;
    }
}

void AdvanceVirtualClock(DWORD ms)
{
    {
        ClockState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        (s.isVirtual ? s.virtualNow : s.offset) += ms;
    }
    Guard guard(Lock());
    const DWORD now = Clock::Now();
    for (auto& queue : AllQueues()) {
        DWORD due;
        if (NextTimerDue(*queue, &due) && static_cast<LONG>(now - due) >= 0)
            Wake(*queue, QS_TIMER);
    }
}

} // namespace vl::user

/*
 * Reports either the monotonic system time plus an offset or a virtual time moved by hand. State()
 * builds the shared state on first use, taking the mode from VL_CLOCK, and the TickClock methods
 * read or change it under its mutex. The sleep observer is kept apart from it in an atomic
 * pointer.
 */
#include "kernel/TickClock.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace vl::kernel {

namespace {

uint64_t MonotonicMs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 345678901 ns give 2000 + 345 = 2345.
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

// The virtual time and the offset added to the real one. Guarded by the mutex.
struct ClockState {
    std::mutex lock;
    bool isVirtual = false;
    uint64_t virtualNow = 0;
    uint64_t offset = 0;
};

ClockState& State()
{
    static ClockState* state = [] {
        auto* s = new ClockState;  // never destroyed: timers read it to the process's end
        const char* mode = std::getenv("VL_CLOCK");
        if (mode && std::strcmp(mode, "virtual") == 0) {
            s->isVirtual = true;
            s->virtualNow = MonotonicMs();
        }
        return s;
    }();
    return *state;
}

std::atomic<SleepObserver> g_sleepObserver{nullptr};

} // namespace

void SetSleepObserver(SleepObserver observer)
{
    g_sleepObserver = observer;
}

void NotifySlept(DWORD ms)
{
    // Loaded once, so the pointer tested is the one called even if another thread replaces it
    // meanwhile.
    if (const SleepObserver observer = g_sleepObserver.load())
        observer(ms);
}

uint64_t TickClock::Milliseconds()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.isVirtual ? s.virtualNow : MonotonicMs() + s.offset;
}

bool TickClock::IsVirtual()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.isVirtual;
}

void TickClock::UseVirtual()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.isVirtual) {
        s.isVirtual = true;
        // Includes the offset, so time already added by Advance is not lost in the switch.
        s.virtualNow = MonotonicMs() + s.offset;
    }
}

void TickClock::Advance(DWORD ms)
{
    {
        // The inner scope frees the mutex before the catch-up, because a timer callback that reads
        // the clock has to take it.
        ClockState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        (s.isVirtual ? s.virtualNow : s.offset) += ms;
    }
    MultimediaTimersCatchUp();
}

} // namespace vl::kernel

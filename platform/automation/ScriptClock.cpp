/*
 * Reads the steady clock, so a change of the system time cannot shift a deadline, and sleeps by
 * blocking the calling thread.
 */
#include "ScriptClock.h"

#include <chrono>
#include <thread>

namespace vl::automation {

uint64_t RealScriptClock::NowMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void RealScriptClock::Sleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace vl::automation

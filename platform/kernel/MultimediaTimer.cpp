#include "mmtimer.h"

#include "system.h"

#include "kernel/TickClock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

using vl::kernel::TickClock;

struct Timer {
    uint64_t period;  // ms, as every time here, on the process's tick clock
    bool periodic;
    LPTIMECALLBACK callback;
    DWORD_PTR user;
    uint64_t due;
    bool fired = false;  // a one-shot stays listed while its callback runs, so Kill waits for it
};

// The timers of the process and the one thread that runs their callbacks.
class TimerQueue {
public:
    static TimerQueue& Instance()
    {
        static TimerQueue* queue = new TimerQueue;  // never destroyed: its thread runs to exit
        return *queue;
    }

    UINT Add(Timer timer)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_threadStarted) {
            std::thread([this] { Run(); }).detach();
            m_threadStarted = true;
        }
        do {
            ++m_lastId;
        } while (m_lastId == 0 || m_timers.count(m_lastId));
        m_timers.emplace(m_lastId, timer);
        m_changed.notify_all();
        return m_lastId;
    }

    bool Kill(UINT id)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_timers.erase(id))
            return false;
        // A callback that kills its own timer must not wait for itself.
        if (std::this_thread::get_id() != m_threadId)
            m_callbackDone.wait(guard, [&] { return m_running != id; });
        return true;
    }

    // After the clock moved: wakes the timers' thread and waits until every timer that
    // came due has run, unless called from a callback.
    void CatchUp()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.notify_all();
        if (std::this_thread::get_id() == m_threadId)
            return;
        m_callbackDone.wait(guard, [&] {
            const auto next = NextDue();
            return m_running == 0 && (next == m_timers.end() || next->second.due > TickClock::Milliseconds());
        });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_threadId = std::this_thread::get_id();
        for (;;) {
            auto next = NextDue();
            if (next == m_timers.end()) {
                m_changed.wait(guard);
                continue;
            }
            const uint64_t due = next->second.due;  // the entry may go while we wait
            const uint64_t now = TickClock::Milliseconds();
            if (now < due) {
                // The virtual clock moves only through Advance, which wakes us.
                if (TickClock::IsVirtual())
                    m_changed.wait(guard);
                else
                    m_changed.wait_for(guard, std::chrono::milliseconds(due - now));
                continue;
            }
            const UINT id = next->first;
            const Timer timer = next->second;
            if (timer.periodic)
                next->second.due = std::max(timer.due + timer.period, now);
            else
                next->second.fired = true;
            m_running = id;
            guard.unlock();
            timer.callback(id, 0, timer.user, 0, 0);
            guard.lock();
            m_running = 0;
            if (!timer.periodic)
                m_timers.erase(id);
            m_callbackDone.notify_all();
        }
    }

    std::map<UINT, Timer>::iterator NextDue()
    {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.fired)
                continue;
            if (next == m_timers.end() || it->second.due < next->second.due)
                next = it;
        }
        return next;
    }

    std::mutex m_lock;  // guards everything below
    std::condition_variable m_changed;
    std::condition_variable m_callbackDone;
    std::map<UINT, Timer> m_timers;
    UINT m_lastId = 0;
    UINT m_running = 0;  // the timer whose callback runs now, 0 for none
    bool m_threadStarted = false;
    std::thread::id m_threadId;
};

} // namespace

MMRESULT timeSetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags)
{
    const UINT known = TIME_PERIODIC | TIME_CALLBACK_FUNCTION;
    if (delay == 0 || !callback || (flags & ~known))
        return 0;
    return TimerQueue::Instance().Add(
        {delay, (flags & TIME_PERIODIC) != 0, callback, user, TickClock::Milliseconds() + delay});
}

MMRESULT timeKillEvent(UINT timerId)
{
    return TimerQueue::Instance().Kill(timerId) ? MMSYSERR_NOERROR : MMSYSERR_INVALPARAM;
}

namespace vl::kernel {

void MultimediaTimersCatchUp()
{
    TimerQueue::Instance().CatchUp();
}

} // namespace vl::kernel

DWORD timeGetTime()
{
    return GetTickCount();
}

MMRESULT timeBeginPeriod(UINT)
{
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT)
{
    return TIMERR_NOERROR;
}

// Window and thread timers. A due timer becomes WM_TIMER when the queue is otherwise
// empty; it comes due again one interval after it was taken, however late that was.
#include "user/Queue.h"

#include "user/Clock.h"

#include <algorithm>

namespace vl::user {

Timer* DueTimer(Queue& queue, HWND filter, bool (*matches)(HWND filter, HWND hwnd))
{
    const DWORD now = Clock::Now();
    Timer* first = nullptr;
    for (Timer& t : queue.timers) {
        if (static_cast<LONG>(now - t.due) < 0 || !matches(filter, t.hwnd))
            continue;
        if (!first || static_cast<LONG>(t.due - first->due) < 0)
            first = &t;
    }
    return first;
}

bool NextTimerDue(const Queue& queue, DWORD* due)
{
    if (queue.timers.empty())
        return false;
    const DWORD now = Clock::Now();
    *due = std::min_element(queue.timers.begin(), queue.timers.end(), [now](const Timer& a, const Timer& b) {
               return static_cast<LONG>(a.due - now) < static_cast<LONG>(b.due - now);
           })->due;
    return true;
}

void KillTimersOf(HWND hwnd)
{
    for (auto& queue : AllQueues())
        std::erase_if(queue->timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

} // namespace vl::user

using namespace vl::user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    if (hwnd) {
        if (!CheckOwnWindow(hwnd))
            return 0;
    } else {
        // A thread timer's id is the layer's choice, unless it replaces one of them.
        const bool replaces = std::any_of(queue.timers.begin(), queue.timers.end(),
                                          [id](const Timer& t) { return !t.hwnd && t.id == id; });
        if (!replaces) {
            static UINT_PTR next = 0x7F00;  // guarded by Lock()
            id = ++next;
        }
    }
    const UINT interval = std::max<UINT>(elapse, USER_TIMER_MINIMUM);
    const Timer timer{hwnd, id, interval, proc, Clock::Now() + interval};
    auto it = std::find_if(queue.timers.begin(), queue.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it != queue.timers.end())
        *it = timer;
    else
        queue.timers.push_back(timer);
    Wake(queue, 0);  // a waiting GetMessage on the real clock recomputes its time-out
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    const size_t removed =
        std::erase_if(queue.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (!removed) {
        SetLastError(hwnd && !FindWindowObject(hwnd) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

// Taking messages out of the calling thread's queue: sent messages first, then posted
// ones, then input, then WM_QUIT, then WM_PAINT and WM_TIMER made up when nothing else waits.
#include "user/Queue.h"

#include "user/Clock.h"
#include "user/Input.h"
#include "user/WindowSeams.h"

#include <algorithm>
#include <atomic>

using namespace vl::user;

namespace {

// A filter window of (HWND)-1 takes only thread messages; NULL takes everything.
bool WindowMatches(HWND filter, HWND hwnd)
{
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(-1))
        return hwnd == nullptr;
    // A window filter also takes messages for the window's descendants.
    return hwnd == filter || IsDescendant(filter, hwnd);
}

bool InRange(UINT message, UINT first, UINT last)
{
    // Both bounds are inclusive, and 0 with 0 means no range at all.
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool TakeFrom(std::deque<MSG>& list, MSG* out, HWND filter, UINT first, UINT last, bool remove)
{
    // Takes the oldest match; earlier messages that do not match keep their place.
    auto it = std::find_if(list.begin(), list.end(), [&](const MSG& m) {
        return WindowMatches(filter, m.hwnd) && InRange(m.message, first, last);
    });
    if (it == list.end())
        return false;
    *out = *it;
    if (remove)
        list.erase(it);
    return true;
}

// Has no remove flag: WM_PAINT is made up again on each look for as long as WindowToPaint gives a
// window.
bool PaintMessage(Queue& queue, MSG* out, HWND filter)
{
    const HWND hwnd = WindowToPaint(queue, filter, WindowMatches);
    if (hwnd)
        *out = {hwnd, WM_PAINT, 0, 0, Clock::Now(), {}};
    return hwnd != nullptr;
}

bool TimerMessage(Queue& queue, MSG* out, HWND filter, bool remove)
{
    Timer* timer = DueTimer(queue, filter, WindowMatches);
    if (!timer)
        return false;
    const DWORD now = Clock::Now();
    *out = {timer->hwnd, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->proc), now, {}};
    // The next due time counts from now, so missed periods do not pile up: with an interval of 100
    // and due at 1000, taking it at 1350 sets 1450. A look without removal leaves the timer due.
    if (remove)
        timer->due = now + timer->interval;
    return true;
}

// Taken (and so run) by exactly one thread, the first that owns a window and waits.
std::atomic<FirstIdleHook> firstIdleHook{nullptr};

void BecomeIdle(Queue& queue)
{
    queue.idle = true;
    // A cheap first test; the exchange below decides which thread gets the hook, and it empties
    // the slot before the hook runs.
    if (!firstIdleHook.load(std::memory_order_relaxed))
        return;
    const std::vector<DWORD> uiThreads = UiThreads();
    if (std::find(uiThreads.begin(), uiThreads.end(), queue.threadId) == uiThreads.end())
        return;
    if (const FirstIdleHook hook = firstIdleHook.exchange(nullptr))
        hook();
}

// Input is told apart because Peek may have to activate a window or set the cursor for it.
enum class Found { Nothing, Message, Input };

Found Look(Queue& queue, MSG* out, HWND filter, UINT first, UINT last, bool remove)
{
    Guard guard(Lock());
    if (TakeFrom(queue.posted, out, filter, first, last, remove))
        return Found::Message;
    if (TakeFrom(queue.input, out, filter, first, last, remove)) {
        // The thread's key state moves on when input is removed, not when it arrives, so it
        // matches the messages the program has taken.
        if (remove)
            TakeInputState(queue, *out);
        return Found::Input;
    }
    // Quit is a flag, not a queued entry, so it waits behind matching posted messages and input.
    // The window filter does not apply to it.
    if (queue.quit && InRange(WM_QUIT, first, last)) {
        *out = {nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, Clock::Now(), {}};
        if (remove)
            queue.quit = false;
        return Found::Message;
    }
    if (InRange(WM_PAINT, first, last) && PaintMessage(queue, out, filter))
        return Found::Message;
    if (InRange(WM_TIMER, first, last) && TimerMessage(queue, out, filter, remove))
        return Found::Message;
    return Found::Nothing;
}

bool Peek(Queue& queue, MSG* out, HWND filter, UINT first, UINT last, bool remove)
{
    for (;;) {
        {
            // Cleared before looking, so anything that arrives during the look marks the signal
            // again and the next wait sees it. Clearing it afterwards could lose that wake-up.
            std::lock_guard<std::mutex> guard(vl::kernel::Dispatcher::Lock());
            queue.signal->arrived = 0;  // what is here now is being looked at
        }
        HandleSentMessages(queue);
        const Found found = Look(queue, out, filter, first, last, remove);
        if (found == Found::Nothing) {
            BecomeIdle(queue);
            return false;
        }
        queue.idle = false;
        // A press on an inactive window activates it first, and may be swallowed by it.
        if (found == Found::Input && remove && ActivateOnPress(*out))
            continue;
        // A peek that leaves the input in place sends no cursor messages.
        if (found == Found::Input && remove)
            ChooseCursorFor(*out);
        Guard guard(Lock());
        queue.lastMessage = *out;
        return true;
    }
}

// NULL and -1 are valid filters without being windows, so they skip the window check.
bool FilterIsBad(HWND filter)
{
    if (!filter || filter == reinterpret_cast<HWND>(-1))
        return false;
    Guard guard(Lock());
    return CheckWindow(filter) == nullptr;
}

} // namespace

namespace vl::user {

void SetFirstIdleHook(FirstIdleHook hook)
{
    firstIdleHook = hook;
}

} // namespace vl::user

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    if (!msg || FilterIsBad(hwnd)) {
        if (!msg)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Peek(CurrentQueue(), msg, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0);
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        // An error is -1, which counts as true; a loop that tests the result for nonzero alone
        // would go on.
        return -1;
    }
    if (FilterIsBad(hwnd))
        return -1;
    Queue& queue = CurrentQueue();
    // A wake-up may be for something the filter rejects, so the queue is searched again after each
    // wait.
    while (!Peek(queue, msg, hwnd, filterMin, filterMax, true))
        WaitForQueue(queue, QS_ALLINPUT, {}, false, INFINITE);
    return msg->message != WM_QUIT;
}

BOOL WaitMessage()
{
    Queue& queue = CurrentQueue();
    // This path does not go through Peek, so the thread is marked idle here before it blocks.
    BecomeIdle(queue);
    WaitForQueue(queue, QS_ALLINPUT, {}, false, INFINITE);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A timer procedure is called only for a timer that exists with it, so a forged
    // WM_TIMER cannot make the layer call an arbitrary address.
    if (msg->message == WM_TIMER && msg->lParam) {
        TIMERPROC proc = nullptr;
        {
            Guard guard(Lock());
            Queue& queue = CurrentQueue();
            for (const Timer& t : queue.timers) {
                if (t.hwnd == msg->hwnd && t.id == msg->wParam &&
                    reinterpret_cast<LPARAM>(t.proc) == msg->lParam)
                    proc = t.proc;
            }
        }
        // Called after the lock is released, with the current time and not the message's. If the
        // timer has gone since the message was made, nothing is called.
        if (proc)
            proc(msg->hwnd, WM_TIMER, msg->wParam, Clock::Now());
        return 0;
    }
    // Thread messages have no window procedure to go to.
    if (!msg->hwnd)
        return 0;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(msg->hwnd);
        if (!w)
            return 0;
        if (w->threadId != GetCurrentThreadId()) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return 0;
        }
    }
    // The lock ends with the block above, so the window procedure does not run under this
    // function's guard.
    return CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

/*
 * Gives each thread a queue on first use, puts posted messages, input, sent messages and tasks
 * into it, and lets its owner sleep until something it cares about arrives. Whoever adds work
 * appends it under Lock() and calls Wake, which marks the queue's signal under the dispatcher's
 * lock; the owner blocks on that signal in WaitForQueue and runs tasks and sent messages in
 * HandleSentMessages. Where both locks are held, Lock() is taken first.
 */
#include "user/Queue.h"

#include "user/Clock.h"
#include "user/ModalLoop.h"
#include "user/desktop/RemoteWindow.h"

#include "kernel/Thread.h"

#include <chrono>
#include <unordered_map>

namespace vl::user {

namespace {

// Every thread's queue by thread id. Guarded by Lock().
std::unordered_map<DWORD, std::shared_ptr<Queue>>& Queues()
{
    // Allocated and left alive for the whole process, so a QueueHolder destroyed late in shutdown
    // still finds the map.
    static auto* queues = new std::unordered_map<DWORD, std::shared_ptr<Queue>>;
    return *queues;
}

// Releases senders whose messages were not received; no window procedure ran, so result stays as
// it was.
void ReplyToAll(Queue& queue)
{
    for (auto& sent : queue.sent)
        sent->replied->Set(true);
    queue.sent.clear();
}

// Owned by its thread; ending the thread ends its queue and windows.
struct QueueHolder {
    std::shared_ptr<Queue> queue;
    // The windows go first, before Lock() is taken and while the queue can still be found. Erasing
    // and replying then share one hold of the lock, so nobody can look the queue up in between and
    // add a message that gets no reply.
    ~QueueHolder()
    {
        if (!queue)
            return;
        DiscardWindowsOf(queue->threadId);
        Guard guard(Lock());
        Queues().erase(queue->threadId);
        ReplyToAll(*queue);
    }
};

} // namespace

// The first call on a thread takes Lock() itself, so callers here fetch the queue before they
// lock. The reference stays good until the thread ends.
Queue& CurrentQueue()
{
    thread_local QueueHolder holder;
    if (!holder.queue) {
        kernel::Thread::Current();
        auto queue = std::make_shared<Queue>();
        queue->threadId = kernel::CurrentThreadId();
        Guard guard(Lock());
        Queues()[queue->threadId] = queue;
        holder.queue = std::move(queue);
    }
    return *holder.queue;
}

// Reads the map without locking: the caller holds Lock() across the lookup and whatever it
// appends.
std::shared_ptr<Queue> QueueOf(DWORD threadId)
{
    auto it = Queues().find(threadId);
    return it == Queues().end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Queue>> AllQueues()
{
    std::vector<std::shared_ptr<Queue>> all;
    for (auto& [id, queue] : Queues())
        all.push_back(queue);
    return all;
}

// The bits are set before Notify, or a woken waiter could look, find nothing and sleep on. They
// accumulate until ClearArrived removes them.
void Wake(Queue& queue, DWORD bits)
{
    {
        std::lock_guard<std::mutex> guard(kernel::Dispatcher::Lock());
        queue.signal->arrived |= bits;
    }
    queue.idle = false;
    kernel::Dispatcher::Notify();
}

namespace {

void SetWaitMask(Queue& queue, DWORD mask)
{
    std::lock_guard<std::mutex> guard(kernel::Dispatcher::Lock());
    queue.signal->waitMask = mask;
}

void ClearArrived(Queue& queue, DWORD bits)
{
    std::lock_guard<std::mutex> guard(kernel::Dispatcher::Lock());
    queue.signal->arrived &= ~bits;
}

} // namespace

// The queue's signal goes last in the list, so an index equal to objects.size() means the queue
// ended the wait: with two objects, that is 2.
int WaitForQueue(Queue& queue, DWORD mask, std::span<const std::shared_ptr<kernel::Waitable>> objects,
                 bool waitAll, DWORD ms)
{
    using namespace std::chrono;
    std::vector<std::shared_ptr<kernel::Waitable>> all(objects.begin(), objects.end());
    all.push_back(queue.signal);
    const auto deadline = steady_clock::now() + milliseconds(ms);
    for (;;) {
        // Recomputed on each pass, so waking for a timer doesn't lengthen the wait. With ms 1000
        // and a timer due in 300, the first slice is 300 and the second about 700.
        DWORD slice = ms;
        if (ms != INFINITE) {
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
            slice = left > 0 ? static_cast<DWORD>(left) : 0;
        }
        // On the real clock nobody else wakes a queue for its timers: the wait ends when
        // the next one falls due.
        bool endsForTimer = false;
        if ((mask & QS_TIMER) && !Clock::IsVirtual()) {
            Guard guard(Lock());
            DWORD due;
            if (NextTimerDue(queue, &due)) {
                // The signed difference survives the tick count wrapping: due 0x10 and now
                // 0xFFFFFFF0 give 32, not a huge number.
                const LONG left = static_cast<LONG>(due - Clock::Now());
                if (left <= 0)
                    Wake(queue, QS_TIMER);
                else if (static_cast<DWORD>(left) < slice) {
                    slice = static_cast<DWORD>(left);
                    endsForTimer = true;
                }
            }
        }
        SetWaitMask(queue, mask);
        const int index = kernel::Dispatcher::Wait(all, waitAll, slice);
        SetWaitMask(queue, 0);
        // A timeout on a slice cut short for a timer isn't the caller's timeout; the next pass
        // finds the timer due and wakes the queue.
        if (index != kernel::Dispatcher::kTimedOut || !endsForTimer)
            return index;
    }
}

// Runs until both lists are empty, tasks before sent messages. Each item is taken out under Lock()
// and run after it is released, so it may itself send or post.
void HandleSentMessages(Queue& queue)
{
    // Cleared before draining: work added meanwhile sets the bit again, whereas clearing
    // afterwards could wipe the mark of an item just added.
    ClearArrived(queue, QS_SENDMESSAGE);
    for (;;) {
        std::function<void()> task;
        std::shared_ptr<SentMessage> sent;
        {
            Guard guard(Lock());
            if (!queue.tasks.empty()) {
                task = std::move(queue.tasks.front());
                queue.tasks.pop_front();
            } else if (!queue.sent.empty()) {
                sent = std::move(queue.sent.front());
                queue.sent.pop_front();
            } else {
                return;
            }
        }
        if (task) {
            task();
            continue;
        }
        // A count, not a flag, because the procedure may come back here and receive another send
        // before it returns.
        ++queue.receivingSends;
        sent->result = CallWindowProcedure(sent->hwnd, sent->message, sent->wParam, sent->lParam);
        --queue.receivingSends;
        // Set after result is stored, so a released sender finds the value.
        sent->replied->Set(true);
    }
}

void PostTo(Queue& queue, const MSG& msg)
{
    queue.posted.push_back(msg);
    Wake(queue, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

// Needs Lock() held, like PostTo. Anything that is neither a key nor WM_MOUSEMOVE counts as a
// button message.
void PostInput(Queue& queue, const MSG& msg)
{
    queue.input.push_back(msg);
    const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    Wake(queue, key ? QS_KEY : msg.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON);
}

// Shares QS_SENDMESSAGE with sent messages because HandleSentMessages drains both.
void PostTask(Queue& queue, std::function<void()> task)
{
    queue.tasks.push_back(std::move(task));
    Wake(queue, QS_SENDMESSAGE);
}

// Lookup and append happen under one hold of Lock(), so the owner's queue can't be removed between
// them.
bool RunOnWindowThread(HWND hwnd, std::function<void()> task)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    std::shared_ptr<Queue> queue = w ? QueueOf(w->threadId) : nullptr;
    if (!queue)
        return false;
    PostTask(*queue, std::move(task));
    return true;
}

} // namespace vl::user

using namespace vl::user;
namespace kernel = vl::kernel;

namespace {

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{hwnd, message, wParam, lParam, Clock::Now(), {}};
    GetCursorPos(&msg.pt);
    return msg;
}

} // namespace

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd)
        return PostThreadMessageA(GetCurrentThreadId(), message, wParam, lParam);
    if (desktop::IsRemoteHandle(hwnd))
        return desktop::PostToRemoteWindow(hwnd, message, wParam, lParam);
    const MSG msg = MakeMessage(hwnd, message, wParam, lParam);
    Guard guard(Lock());
    // Each top-level window gets a copy carrying its own handle; those whose thread has no queue
    // are passed over.
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : Desktop().children) {
            if (auto queue = QueueOf(FindWindowObject(top)->threadId)) {
                MSG copy = msg;
                copy.hwnd = top;
                PostTo(*queue, copy);
            }
        }
        return TRUE;
    }
    Window* w = CheckWindow(hwnd);
    if (!w)
        return FALSE;
    auto queue = QueueOf(w->threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PostTo(*queue, msg);
    return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Makes the caller's own queue if needed, so posting to oneself works at once; another thread
    // without a queue is an error.
    if (threadId == GetCurrentThreadId())
        CurrentQueue();
    const MSG msg = MakeMessage(nullptr, message, wParam, lParam);
    Guard guard(Lock());
    auto queue = QueueOf(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    PostTo(*queue, msg);
    return TRUE;
}

// Quitting is a flag, not a queued message, so a second call before it is read just replaces the
// exit code.
void PostQuitMessage(int exitCode)
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    queue.quit = true;
    queue.quitCode = exitCode;
    Wake(queue, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

DWORD GetMessageTime()
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    return queue.lastMessage.time;
}

DWORD GetMessagePos()
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    return static_cast<DWORD>(MAKELONG(queue.lastMessage.pt.x, queue.lastMessage.pt.y));
}

BOOL InSendMessage()
{
    return CurrentQueue().receivingSends > 0;
}

// The high word is worked out from what the queue holds now, the low word from the arrival bits.
// An unread key whose bit is still set gives 0x00010001 for QS_KEY.
DWORD GetQueueStatus(UINT flags)
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    DWORD now = 0;
    if (!queue.sent.empty() || !queue.tasks.empty())
        now |= QS_SENDMESSAGE;
    if (!queue.posted.empty() || queue.quit)
        now |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    for (const MSG& m : queue.input)
        now |= (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ? QS_KEY
               : m.message == WM_MOUSEMOVE                          ? QS_MOUSEMOVE
                                                                    : QS_MOUSEBUTTON;
    DWORD due;
    if (NextTimerDue(queue, &due) && static_cast<LONG>(due - Clock::Now()) <= 0)
        now |= QS_TIMER;
    DWORD arrived;
    {
        std::lock_guard<std::mutex> dispatcherGuard(kernel::Dispatcher::Lock());
        arrived = queue.signal->arrived;
    }
    return MAKELONG(arrived & flags, now & flags);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask)
{
    // One slot is kept for the queue's signal, so at most 63 handles fit.
    if (count > MAXIMUM_WAIT_OBJECTS - 1 || (count && !handles)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<kernel::Waitable>> objects;
    for (DWORD i = 0; i < count; ++i) {
        std::shared_ptr<kernel::KernelObject> object = kernel::HandleTable::Resolve(handles[i]);
        if (!object)
            return WAIT_FAILED;
        if (!object->IsWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::static_pointer_cast<kernel::Waitable>(std::move(object)));
    }
    Queue& queue = CurrentQueue();
    const int index = WaitForQueue(queue, wakeMask, objects, waitAll != FALSE, milliseconds);
    if (index == kernel::Dispatcher::kTimedOut)
        return WAIT_TIMEOUT;
    return WAIT_OBJECT_0 + static_cast<DWORD>(index);
}

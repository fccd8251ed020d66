// Inside the window manager: the message queue each thread gets on its first use.
#pragma once

#include "user/Window.h"

#include "kernel/KernelObject.h"
#include "kernel/SyncObjects.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace vl::user {

// A message sent from another thread, waiting for its reply.
struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    std::shared_ptr<kernel::Event> replied = std::make_shared<kernel::Event>(true, false);
};

// What has arrived in a queue since its thread last looked (QS_ bits), so that a wait on
// the queue is a wait like any other and one MsgWaitForMultipleObjects covers both.
// Guarded by the dispatcher lock; only the queue's own thread waits on it.
class QueueSignal final : public kernel::Waitable {
public:
    QueueSignal() : Waitable(kernel::ObjectKind::Other) {}
    bool IsSignaledFor(DWORD) const override { return (arrived & waitMask) != 0; }
    DWORD arrived = 0;
    DWORD waitMask = 0;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    TIMERPROC proc;
    DWORD due;
};

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
    int type;  // WH_MSGFILTER or WH_CBT
};

// Calls the calling thread's hooks of `type`, newest first; 0 when there is none.
LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam);

// Fields are guarded by Lock(); the queue's thread is the only one that takes messages out.
struct Queue {
    DWORD threadId = 0;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::deque<std::function<void()>> tasks;
    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quit = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    HWND focus = nullptr;
    HWND active = nullptr;
    BYTE keys[256]{};  // the key state as of the input this thread has taken
    std::vector<Hook> hooks;
    MSG lastMessage{};
    int receivingSends = 0;
    std::atomic<bool> idle{false};
    std::shared_ptr<QueueSignal> signal = std::make_shared<QueueSignal>();
};

// The calling thread's queue, made on first use and removed as the thread ends (its
// windows go with it, and senders still waiting get 0).
Queue& CurrentQueue();
// The queue of a thread that has one; nullptr otherwise. With Lock() held.
std::shared_ptr<Queue> QueueOf(DWORD threadId);
std::vector<std::shared_ptr<Queue>> AllQueues();

// Marks `bits` as arrived and wakes the thread if it waits for them.
void Wake(Queue& queue, DWORD bits);
// Waits until something in `mask` arrives in the calling thread's queue, or one of
// `objects` is signalled (all of them with `waitAll`). Returns the object's index,
// objects.size() for the queue, or kernel::Dispatcher::kTimedOut.
int WaitForQueue(Queue& queue, DWORD mask, std::span<const std::shared_ptr<kernel::Waitable>> objects,
                 bool waitAll, DWORD ms);
// Runs queued tasks and messages sent from other threads.
void HandleSentMessages(Queue& queue);

// Appends to the thread's queues, with the lock held.
void PostTo(Queue& queue, const MSG& msg);
void PostInput(Queue& queue, const MSG& msg);
void PostTask(Queue& queue, std::function<void()> task);

// Timers of the queue (Timers.cpp), with the lock held: the timer due first that the
// filter lets through, or nullptr; and when the next one falls due, if any.
Timer* DueTimer(Queue& queue, HWND filter, bool (*matches)(HWND filter, HWND hwnd));
bool NextTimerDue(const Queue& queue, DWORD* due);
void KillTimersOf(HWND hwnd);

// Key state changes as the thread takes an input message (Input.cpp), with the lock held.
void TakeInputState(Queue& queue, const MSG& msg);
// Process-wide input state, guarded by Lock().
HWND& CaptureWindow();
HWND& ForegroundWindow();

// Makes `hwnd` (a top-level window of the calling thread, or nullptr) the thread's active
// window, with WA_ACTIVE or WA_CLICKACTIVE (Activation.cpp).
void Activate(HWND hwnd, int how);
// Activates another window of the thread as `hwnd` goes away or hides: its owner, else the
// next visible and enabled top-level window.
void ActivateOtherWindow(HWND hwnd);

// Mouse activation of a pressed window's top-level window (Activation.cpp); true when
// the press is to be swallowed.
bool ActivateOnPress(const MSG& msg);
// WM_SETCURSOR to the window a mouse message is for, as the thread takes it, unless a window
// has the capture (Input.cpp).
void ChooseCursorFor(const MSG& msg);

} // namespace vl::user

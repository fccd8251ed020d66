// What PeekMessage and GetMessage take first, and what the filters let through.
#include "user/support/WindowTest.h"

#include "user/Clock.h"
#include "user/Input.h"

#include "kernel/handles.h"

#include <gtest/gtest.h>

#include <thread>

using test::MakeWindow;
using test::Recorder;

namespace {

using QueueOrder = test::WindowTest;

// The messages in the order PeekMessage takes them, until the queue is empty.
std::vector<std::string> Drain()
{
    std::vector<std::string> order;
    MSG msg;
    // WM_QUIT does not end this loop, since PeekMessageA returns nonzero for it as for any other
    // message.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(Recorder::NameOf(msg.message));
        // PM_REMOVE does not take a paint message away. It comes back until the window is
        // validated, and the loop would never end.
        if (msg.message == WM_PAINT)
            ValidateRect(msg.hwnd, nullptr);
        // Killing the timer keeps it from showing up in the list again.
        if (msg.message == WM_TIMER)
            KillTimer(msg.hwnd, msg.wParam);
    }
    return order;
}

TEST_F(QueueOrder, PostedBeforeInputBeforeQuitBeforePaintBeforeTimer)
{
    HWND w = MakeWindow("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    // Clears what creating and showing the window left in the queue.
    Drain();
    // The sources are set up roughly in reverse of the expected order, with the timer first and
    // the posted messages last. Order of arrival alone could not give the result below.
    SetTimer(w, 1, 10, nullptr);
    vl::user::AdvanceVirtualClock(10);
    InvalidateRect(w, nullptr, TRUE);
    PostQuitMessage(3);
    // The point lies inside the window, which covers 0 to 100 both ways, so the move is queued for
    // this thread.
    ASSERT_TRUE(vl::user::InjectMouse(WM_MOUSEMOVE, {5, 5}));
    PostMessageA(w, WM_USER, 0, 0);
    PostMessageA(nullptr, WM_USER + 1, 0, 0);
    // The two posted messages keep their own order, although one has a window and the other has
    // none.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"WM_USER", "WM_USER+1", "WM_MOUSEMOVE", "WM_QUIT", "WM_PAINT", "WM_TIMER"}));
}

TEST_F(QueueOrder, SentMessagesAreHandledBeforeAnyPostedOneIsReturned)
{
    HWND w = MakeWindow("w", WS_POPUP);
    PostMessageA(w, WM_USER + 1, 0, 0);
    // The send comes from another thread because a send within one thread calls the procedure
    // directly and never waits at the queue. The window handle is captured by value, as the
    // detached thread may outlive this scope.
    std::thread([w] { SendMessageTimeoutA(w, WM_USER + 2, 0, 0, SMTO_NORMAL, 5000, nullptr); }).detach();
    // Wait until the send has arrived, without taking messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    // Only the sent message was recorded: the peek ran the procedure for it, but merely returned
    // the posted one, which nobody dispatched.
    EXPECT_EQ(Recorder::Get().Sequence({WM_USER + 1, WM_USER + 2}), (std::vector<std::string>{"w:WM_USER+2"}));
}

TEST_F(QueueOrder, RangesAndWindowFiltersChooseAndNoRemoveLeavesTheMessage)
{
    HWND a = MakeWindow("a", WS_POPUP);
    HWND child = MakeWindow("child", WS_CHILD, a);
    HWND b = MakeWindow("b", WS_POPUP);
    // Posted in the order b, child, a, thread, so each filter below has to pass over messages that
    // do not fit.
    PostMessageA(b, WM_USER + 1, 0, 0);
    PostMessageA(child, WM_USER + 3, 0, 0);
    PostMessageA(a, WM_USER + 2, 0, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);

    MSG msg;
    // The range skips b's WM_USER + 1 and finds the child's message first. It stays queued, so the
    // next peek gets the same one.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 3, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, child);
    ASSERT_TRUE(PeekMessageA(&msg, a, 0, 0, PM_REMOVE));  // the window and its children
    EXPECT_EQ(msg.hwnd, child);
    ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // thread messages only
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(msg.hwnd, nullptr);
    // The only message for b is WM_USER + 1, just below this range.
    EXPECT_FALSE(PeekMessageA(&msg, b, WM_USER + 2, WM_USER + 9, PM_REMOVE));
    ASSERT_TRUE(GetMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2));
    EXPECT_EQ(msg.hwnd, a);
    // What is left is b's message, and after it the queue is empty: nothing was lost or returned
    // twice by the filters.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    SetLastError(0);
    // An error gives -1, which counts as true. A message loop must therefore test for a result
    // above 0.
    EXPECT_EQ(GetMessageA(&msg, reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF0001)), 0, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(QueueOrder, IdleMeansEveryWindowThreadFoundItsQueueEmpty)
{
    MakeWindow("w", WS_POPUP);
    test::Pump();
    EXPECT_TRUE(vl::user::AllUiThreadsIdle());
    EXPECT_EQ(vl::user::UiThreads(), (std::vector<DWORD>{GetCurrentThreadId()}));
    // One unread message is enough to make the thread busy, until the pump takes it.
    PostMessageA(nullptr, WM_USER, 0, 0);
    EXPECT_FALSE(vl::user::AllUiThreadsIdle());
    test::Pump();
    EXPECT_TRUE(vl::user::AllUiThreadsIdle());

    // A thread with a queue but no window, never looking at it, is no reason to wait.
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE queued = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        // Asking for the queue status gives the thread a queue without taking messages from it.
        GetQueueStatus(QS_ALLINPUT);
        SetEvent(queued);
        WaitForSingleObject(release, INFINITE);
    });
    // The check must not run before the worker has its queue, or it would prove nothing.
    WaitForSingleObject(queued, INFINITE);
    EXPECT_TRUE(vl::user::AllUiThreadsIdle());
    // Must come before the join, as the worker waits for this event without a limit.
    SetEvent(release);
    worker.join();
    CloseHandle(release);
    CloseHandle(queued);
}

TEST_F(QueueOrder, PostingToAThreadWithoutAQueueFails)
{
    SetLastError(0);
    // The id stands for no thread, so there is no queue to post to.
    EXPECT_FALSE(PostThreadMessageA(0x7FFFFFF0u, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST_F(QueueOrder, MsgWaitCoversObjectsAndTheQueue)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_ALLINPUT), WAIT_TIMEOUT);
    const DWORD self = GetCurrentThreadId();
    // Joined before the wait, so the message is certain to be in the queue by then.
    std::thread([self] { PostThreadMessageA(self, WM_USER, 0, 0); }).join();
    // The index one past the last handle stands for the queue. With one handle that is
    // WAIT_OBJECT_0 + 1.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
    // Seen once: only what arrives after a look wakes the next wait.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    SetEvent(event);
    // The posted message is still queued, but the peek marked it as seen. The wait therefore
    // reports the event at index 0 and not the queue at index 1.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
    CloseHandle(event);
}

} // namespace

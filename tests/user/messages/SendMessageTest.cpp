// Sending across threads: the sender waits, and still handles what is sent to it.
#include "user/support/WindowTest.h"

#include "kernel/handles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using test::MakeWindow;
using test::Recorder;

namespace {

// A thread that owns one window and pumps until WM_QUIT.
class UiThread {
public:
    // Returns only once the window exists, so Window and Id can be used right away. The thread
    // starts in the body, when all members are already initialised.
    explicit UiThread(const char* name)
    {
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, name, ready] {
            m_id = GetCurrentThreadId();
            m_window = MakeWindow(name, WS_POPUP);
            SetEvent(ready);
            MSG msg;
            // Testing for above 0 ends the loop on WM_QUIT, which gives 0, and on an error, which
            // gives -1.
            while (GetMessageA(&msg, nullptr, 0, 0) > 0)
                DispatchMessageA(&msg);
            // Done here because a window can be destroyed only by the thread that made it.
            DestroyWindow(m_window);
        });
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }
    ~UiThread()
    {
        // Posted to the thread, not the window, so that GetMessageA there returns 0. The join then
        // waits until the window is destroyed.
        PostThreadMessageA(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }
    HWND Window() const { return m_window; }
    DWORD Id() const { return m_id; }

private:
    std::thread m_thread;
    std::atomic<DWORD> m_id{0};
    HWND m_window = nullptr;
};

using SendAcross = test::WindowTest;

TEST_F(SendAcross, TheTargetThreadRunsTheProcedureAndTheResultComesBack)
{
    UiThread other("other");
    DWORD ranOn = 0;
    // Runs on the other thread while this one waits in SendMessageA, so `ranOn` is written before
    // it is read below.
    Recorder::Get().On("other", WM_USER, [&](HWND, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        ranOn = GetCurrentThreadId();
        return static_cast<LRESULT>(w * 2);
    });
    EXPECT_EQ(SendMessageA(other.Window(), WM_USER, 21, 0), 42);
    EXPECT_EQ(ranOn, other.Id());
}

TEST_F(SendAcross, ASendBackWhileTheTargetIsItselfSendingIsHandled)
{
    // main -> other; other's handler sends to main's window, which main handles while it
    // waits; that handler sends again to other, which handles it inside its own send.
    UiThread other("other");
    HWND mine = MakeWindow("mine", WS_POPUP);
    Recorder::Get().On("other", WM_USER, [mine](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return SendMessageA(mine, WM_USER + 1, 0, 0) + 1;
    });
    Recorder::Get().On("mine", WM_USER + 1, [&other](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return SendMessageA(other.Window(), WM_USER + 2, 0, 0) + 10;
    });
    Recorder::Get().On("other", WM_USER + 2, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> { return 100; });

    // The replies add up on the way back: 100 from the innermost handler, 110 from main's window,
    // 111 from the first. If a waiting sender did not serve incoming sends, both threads would
    // block for good.
    EXPECT_EQ(SendMessageA(other.Window(), WM_USER, 0, 0), 111);
    EXPECT_EQ(Recorder::Get().Sequence({WM_USER, WM_USER + 1, WM_USER + 2}),
              (std::vector<std::string>{"other:WM_USER", "mine:WM_USER+1", "other:WM_USER+2"}));
}

TEST_F(SendAcross, ATargetThatDoesNotPumpTimesOutAndOneThatEndsReleasesTheSender)
{
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread stuck([&] {
        window = MakeWindow("stuck", WS_POPUP);
        SetEvent(made);
        WaitForSingleObject(go, INFINITE);  // never looks at its queue
    });
    WaitForSingleObject(made, INFINITE);

    // Starts at a value other than 0, so the 0 expected at the end must have come from the later
    // send.
    DWORD_PTR result = 5;
    SetLastError(0);
    // The target thread is blocked on an event, so only the limit of 20 milliseconds brings this
    // call back.
    EXPECT_FALSE(SendMessageTimeoutA(window, WM_USER, 0, 0, SMTO_NORMAL, 20, &result));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));

    // This send has no time limit. It is released with 0 when the target thread ends, and if the
    // window is already gone by the time it starts, it gives 0 as well.
    std::thread sender([&] { result = static_cast<DWORD_PTR>(SendMessageA(window, WM_USER, 0, 0)); });
    SetEvent(go);
    stuck.join();
    sender.join();
    EXPECT_EQ(result, 0u);
    // The thread never destroyed its window; that happened as the thread ended.
    EXPECT_FALSE(IsWindow(window));
    CloseHandle(go);
    CloseHandle(made);
}

} // namespace

// Nested modal loops: WM_QUIT ends each of them and survives for the outermost loop;
// timers fire inside them on the virtual clock; the message filter sees their messages.
#include "user/support/WindowTest.h"

#include "user/Clock.h"
#include "user/ModalLoop.h"

#include "kernel/system.h"

#include <gtest/gtest.h>

#include <thread>

using test::MakeWindow;
using test::Recorder;

namespace {

using ModalLoops = test::WindowTest;

// The outer loop dispatches WM_USER, whose handler starts the inner loop. That one dispatches
// WM_USER + 1, which posts the quit. Both loops return false, and the quit message with code 5 is
// still there for GetMessageA.
TEST_F(ModalLoops, QuitEndsEveryNestedLoopAndReachesTheOutermostGetMessage)
{
    HWND w = MakeWindow("w", WS_POPUP);
    bool innerEndedByQuit = false;
    Recorder::Get().On("w", WM_USER, [&](HWND h, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Posted before the inner loop starts, because that loop's condition is always true and
        // only a quit can end it.
        PostMessageA(h, WM_USER + 1, 0, 0);
        innerEndedByQuit = !vl::user::RunModalLoop([] { return true; });
        return 0;
    });
    Recorder::Get().On("w", WM_USER + 1, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        PostQuitMessage(5);
        return 0;
    });
    PostMessageA(w, WM_USER, 0, 0);
    EXPECT_FALSE(vl::user::RunModalLoop([] { return true; }));
    EXPECT_TRUE(innerEndedByQuit);
    MSG msg;
    // GetMessageA returns 0 for WM_QUIT, hence the expected false.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

// A timer procedure gets no context pointer, so the ids go into a global that each test using it
// clears first.
std::vector<UINT_PTR> g_procTimers;

void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    g_procTimers.push_back(id);
}

TEST_F(ModalLoops, TimersFireInsideANestedLoopOnTheVirtualClock)
{
    HWND w = MakeWindow("w", WS_POPUP);
    g_procTimers.clear();
    SetTimer(w, 7, 100, nullptr);
    // With no window the id argument is ignored and the system picks one. The returned id is
    // needed to check and kill the timer.
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 150, TimerProc);
    ASSERT_NE(threadTimer, 0u);
    // Tells a handler that never ran from one that saw no timers.
    int innerTimers = -1;
    Recorder::Get().On("w", WM_USER, [&](HWND h, WPARAM, LPARAM) -> std::optional<LRESULT> {
        PostMessageA(h, WM_USER + 1, 0, 0);
        // Goes on until the thread timer has called TimerProc, which needs the window timer's
        // handler to advance the clock first.
        vl::user::RunModalLoop([] { return g_procTimers.empty(); });
        innerTimers = static_cast<int>(Recorder::Get().Of("w", WM_TIMER).size());
        return 0;
    });
    Recorder::Get().On("w", WM_USER + 1, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The clock reaches 100 here and 150 in the WM_TIMER handler. The window timer would next
        // be due at 200, so it fires just once.
        vl::user::AdvanceVirtualClock(100);  // the window timer is due
        return 0;
    });
    Recorder::Get().On("w", WM_TIMER, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        vl::user::AdvanceVirtualClock(50);  // and then the thread timer
        return 0;
    });
    PostMessageA(w, WM_USER, 0, 0);
    bool outerDone = false;
    Recorder::Get().On("w", WM_USER + 2, [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        outerDone = true;
        return 0;
    });
    // This is queued before the inner loop starts, so the inner loop dispatches it. The outer loop
    // then finds its condition already false when WM_USER returns.
    PostMessageA(w, WM_USER + 2, 0, 0);
    vl::user::RunModalLoop([&] { return !outerDone; });

    EXPECT_EQ(innerTimers, 1);
    EXPECT_EQ(g_procTimers, (std::vector<UINT_PTR>{threadTimer}));
    const auto timers = Recorder::Get().Of("w", WM_TIMER);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].wParam, 7u);
    KillTimer(nullptr, threadTimer);
    KillTimer(w, 7);
}

TEST_F(ModalLoops, ADueTimerComesOnceHoweverLateAndStopsWhenKilled)
{
    g_procTimers.clear();
    const UINT_PTR id = SetTimer(nullptr, 0, 50, TimerProc);
    test::Pump();
    EXPECT_TRUE(g_procTimers.empty());
    // 170 covers the due times 50, 100 and 150, yet missed periods do not pile up: one call comes.
    // The next 50 bring the second.
    vl::user::AdvanceVirtualClock(170);
    test::Pump();
    EXPECT_EQ(g_procTimers.size(), 1u);
    vl::user::AdvanceVirtualClock(50);
    test::Pump();
    EXPECT_EQ(g_procTimers.size(), 2u);
    EXPECT_TRUE(KillTimer(nullptr, id));
    vl::user::AdvanceVirtualClock(500);
    test::Pump();
    EXPECT_EQ(g_procTimers.size(), 2u);
    // The first KillTimer removed the timer, so the id no longer names one.
    EXPECT_FALSE(KillTimer(nullptr, id));
}

std::vector<int> g_filterCodes;

// A nonzero result swallows the message, so the loop does not dispatch it. For this hook lParam
// points to the MSG.
LRESULT CALLBACK SwallowUser3(int code, WPARAM, LPARAM lParam)
{
    g_filterCodes.push_back(code);
    return reinterpret_cast<MSG*>(lParam)->message == WM_USER + 3;
}

TEST_F(ModalLoops, TheMessageFilterSeesEachMessageWithTheLoopsCodeAndMaySwallowIt)
{
    HWND w = MakeWindow("w", WS_POPUP);
    g_filterCodes.clear();
    // No module is needed, because the hook covers only the current thread and its procedure lies
    // in this process.
    HHOOK hook = SetWindowsHookExA(WH_MSGFILTER, SwallowUser3, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    bool done = false;
    Recorder::Get().On("w", WM_USER + 1, [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        done = true;
        return 0;
    });
    PostMessageA(w, WM_USER + 3, 0, 0);
    // Queued second, so the loop has to get past the swallowed message before this one can end it.
    PostMessageA(w, WM_USER + 1, 0, 0);
    vl::user::RunModalLoop([&] { return !done; }, MSGF_MENU);

    // Two messages and two calls: the swallowed one and the one that ended the loop, each with the
    // code given to RunModalLoop.
    EXPECT_EQ(g_filterCodes, (std::vector<int>{MSGF_MENU, MSGF_MENU}));
    EXPECT_TRUE(Recorder::Get().Of("w", WM_USER + 3).empty());
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
    MSG msg{w, WM_USER + 3, 0, 0, 0, {}};
    // This is a message the procedure would have swallowed, but with the hook removed nobody
    // objects to it.
    EXPECT_FALSE(CallMsgFilterA(&msg, MSGF_DIALOGBOX));
}

TEST_F(ModalLoops, SleepOnAUserInterfaceThreadLetsVirtualTimePassAndOnAPlainThreadNot)
{
    HWND w = MakeWindow("w", WS_POPUP);
    SetTimer(w, 3, 20, nullptr);
    const DWORD start = GetTickCount();
    std::thread([] { Sleep(50); }).join();  // no queue: virtual time stands still
    EXPECT_EQ(GetTickCount(), start);
    // This thread owns a window, so the sleep moves the virtual clock by 30. That passes the
    // timer's first due time at 20 but not the next at 40, so one WM_TIMER comes.
    Sleep(30);
    EXPECT_EQ(GetTickCount(), start + 30);
    test::Pump();
    EXPECT_EQ(Recorder::Get().Of("w", WM_TIMER).size(), 1u);
}

} // namespace

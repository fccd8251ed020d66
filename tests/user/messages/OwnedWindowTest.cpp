// A window owned by another thread's window: making, showing, activating and destroying it
// never waits for the owner's thread, which may be blocked in a kernel wait.
#include "user/support/Recorder.h"

#include "kernel/handles.h"

#include <gtest/gtest.h>

#include <thread>

using test::MakeWindow;
using test::Recorder;

namespace {

TEST(OwnedAcrossThreads, ASecondThreadMakesShowsAndDestroysItWhileTheOwnerWaits)
{
    Recorder::Register("Recorder");
    Recorder::Get().Reset();
    HWND owner = MakeWindow("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), owner);
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND popup = nullptr;
    HWND parentSeen = nullptr;
    HWND activeSeen = nullptr;
    std::thread status([&] {
        popup = MakeWindow("status", WS_POPUP | WS_CAPTION, owner);
        parentSeen = GetParent(popup);
        ShowWindow(popup, SW_SHOW);
        SetForegroundWindow(popup);
        activeSeen = GetActiveWindow();
        test::Pump();
        DestroyWindow(popup);
        SetEvent(done);
    });
    // Not pumping: the second thread must get through on its own.
    EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
    status.join();
    EXPECT_EQ(parentSeen, owner);
    EXPECT_EQ(activeSeen, popup);
    EXPECT_FALSE(IsWindow(popup));

    // The owner's loss of activation was queued for its thread and arrives as it pumps.
    EXPECT_TRUE(Recorder::Get().Of("owner", WM_ACTIVATE).size() == 1);
    test::Pump();
    const auto activations = Recorder::Get().Of("owner", WM_ACTIVATE);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(LOWORD(activations[1].wParam), WA_INACTIVE);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    CloseHandle(done);
    DestroyWindow(owner);
}

} // namespace

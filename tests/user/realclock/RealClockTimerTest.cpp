// On the real clock nobody advances time: a thread blocked in GetMessage must wake by
// itself when its timer falls due.
#include "user/user.h"

#include "user/Clock.h"
#include "kernel/system.h"

#include <gtest/gtest.h>

namespace {

TEST(RealClockTimers, GetMessageWakesWhenATimerFallsDue)
{
    ASSERT_FALSE(vl::user::Clock::IsVirtual());
    const DWORD start = GetTickCount();
    const UINT_PTR id = SetTimer(nullptr, 0, 30, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, id);
    EXPECT_GE(GetTickCount() - start, 25u);
    KillTimer(nullptr, id);

    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT);
}

} // namespace

/*
 * Follows a thread handle from creation to its end: when it is signalled, which exit code it
 * gives, and how suspending, exiting and terminating change that. Thread bodies use locals of the
 * test through references or pointers, so a test waits for its thread before those locals go out
 * of scope. Events hold a thread at a known point while the test checks that its handle is still
 * unsignalled.
 */
#include "SyncTestSupport.h"

#include "kernel/KernelObject.h"
#include "kernel/Thread.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace synctest;
using vl::kernel::kCurrentProcessPseudoHandle;

namespace {

// Does not wait, so a thread that is still running gives STILL_ACTIVE.
DWORD ExitCodeOf(HANDLE thread)
{
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    return code;
}

} // namespace

TEST(Thread, HandleIsSignalledWithTheExitCodeWhenTheThreadReturns)
{
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> idInside{0};
    DWORD id = 0;
    HANDLE thread = StartThread([&] {
        idInside = GetCurrentThreadId();
        // Holds the thread here until the checks on a live thread are done; otherwise they would
        // race with its end.
        WaitForSingleObject(go, kLongMs);
        return DWORD{42};
    }, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, kShortMs), WAIT_TIMEOUT);
    EXPECT_EQ(ExitCodeOf(thread), static_cast<DWORD>(STILL_ACTIVE));
    // The id can be looked up while the thread lives; once it has ended, the same lookup below
    // gives null.
    ASSERT_NE(vl::kernel::Thread::Find(id), nullptr);

    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(thread, kLongMs), WAIT_OBJECT_0);
    EXPECT_EQ(ExitCodeOf(thread), 42u);
    EXPECT_EQ(idInside.load(), id);
    EXPECT_EQ(vl::kernel::Thread::Find(id), nullptr);
    CloseHandle(thread);
    CloseHandle(go);
}

TEST(Thread, ASuspendedThreadStartsWhenItsSuspendCountReachesZero)
{
    std::atomic<bool> ran{false};
    HANDLE thread = StartThread([&] {
        ran = true;
        return DWORD{0};
    }, CREATE_SUSPENDED);
    EXPECT_EQ(WaitForSingleObject(thread, kShortMs), WAIT_TIMEOUT);
    EXPECT_FALSE(ran.load());
    // Both calls return the count from before the call. Suspending goes from 1 to 2 and returns 1;
    // the first resume returns 2 and leaves 1, so nothing runs yet; the second returns 1, reaches
    // 0 and starts the thread.
    EXPECT_EQ(SuspendThread(thread), 1u);
    EXPECT_EQ(ResumeThread(thread), 2u);
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, kLongMs), WAIT_OBJECT_0);
    EXPECT_TRUE(ran.load());
    // The count is already 0, so there is nothing to resume and the call is not an error.
    EXPECT_EQ(ResumeThread(thread), 0u);
    SetLastError(0);
    EXPECT_EQ(SuspendThread(thread), static_cast<DWORD>(-1)) << "only a thread not yet started";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    CloseHandle(thread);
}

TEST(Thread, AThreadStartedOutsideTheLayerHasARealHandleSignalledAtItsEnd)
{
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE handed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE real = nullptr;
    DWORD id = 0;
    std::thread foreign([&] {
        // GetCurrentThread gives a pseudo-handle that means whichever thread uses it. Duplicating
        // it makes a real handle that the main thread can wait on.
        DuplicateHandle(kCurrentProcessPseudoHandle, GetCurrentThread(), kCurrentProcessPseudoHandle,
                        &real, 0, FALSE, DUPLICATE_SAME_ACCESS);
        id = GetCurrentThreadId();
        // Set after `real` and `id` are written. The main thread reads them only once this is
        // signalled, which is why they need not be atomic.
        SetEvent(handed);
        WaitForSingleObject(go, kLongMs);
    });
    ASSERT_EQ(WaitForSingleObject(handed, kLongMs), WAIT_OBJECT_0);
    ASSERT_NE(real, nullptr);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(real, kShortMs), WAIT_TIMEOUT);
    EXPECT_EQ(ExitCodeOf(real), static_cast<DWORD>(STILL_ACTIVE));
    SetEvent(go);
    // Waits on the handle before the join, so the signal is seen to come from the thread's own
    // end.
    EXPECT_EQ(WaitForSingleObject(real, kLongMs), WAIT_OBJECT_0);
    EXPECT_EQ(ExitCodeOf(real), 0u);
    foreign.join();
    for (HANDLE h : {go, handed, real})
        CloseHandle(h);
}

TEST(Thread, ExitThreadUnwindsTheThreadAndEndsItWithItsCode)
{
    std::atomic<bool> unwound{false}, after{false};
    HANDLE thread = StartThread([&] {
        // The destructor sets the flag, so the flag shows whether ExitThread unwound the stack.
        struct Guard {
            std::atomic<bool>& flag;
            ~Guard() { flag = true; }
        } guard{unwound};
        ExitThread(7);
        // Runs only if ExitThread came back; the flag and the exit code 1 would then both give it
        // away.
        after = true;
        return DWORD{1};
    });
    EXPECT_EQ(WaitForSingleObject(thread, kLongMs), WAIT_OBJECT_0);
    EXPECT_EQ(ExitCodeOf(thread), 7u);
    EXPECT_TRUE(unwound.load());
    EXPECT_FALSE(after.load());
    CloseHandle(thread);
}

namespace {

// Lives on the test's stack and reaches the thread as a raw pointer, so it must outlive the
// thread. `passed` turns true only if the blocking call returns.
struct Blocked {
    void (*block)(HANDLE never);
    HANDLE never;
    std::atomic<bool> passed{false};
};

// A plain start routine: a thread ended before it starts must leave nothing behind.
DWORD WINAPI RunBlocked(LPVOID parameter)
{
    auto* blocked = static_cast<Blocked*>(parameter);
    blocked->block(blocked->never);
    blocked->passed = true;
    return 1;
}

} // namespace

TEST(Thread, TerminateThreadEndsTheTargetInTheWaitItIsBlockedIn)
{
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The lambdas capture nothing, so they convert to the plain function pointers that the start
    // routine can use.
    struct Case { const char* blocker; DWORD flags; void (*block)(HANDLE); };
    const Case kCases[] = {
        {"wait", 0, [](HANDLE e) { WaitForSingleObject(e, INFINITE); }},
        {"sleep", 0, [](HANDLE) { Sleep(INFINITE); }},
        {"suspended start", CREATE_SUSPENDED, [](HANDLE) {}},
    };
    for (const Case& c : kCases) {
        Blocked blocked{c.block, never};
        HANDLE thread = CreateThread(nullptr, 0, RunBlocked, &blocked, c.flags, nullptr);
        // The timeout shows that the thread has not ended by itself before it is terminated.
        EXPECT_EQ(WaitForSingleObject(thread, kShortMs), WAIT_TIMEOUT) << c.blocker;
        EXPECT_TRUE(TerminateThread(thread, 99)) << c.blocker;
        EXPECT_EQ(WaitForSingleObject(thread, kLongMs), WAIT_OBJECT_0) << c.blocker;
        EXPECT_EQ(ExitCodeOf(thread), 99u) << c.blocker;
        // In the suspended case the blocking function is empty, so a false flag means that the
        // start routine never ran.
        EXPECT_FALSE(blocked.passed.load()) << c.blocker;
        EXPECT_TRUE(TerminateThread(thread, 5)) << "an ended thread keeps its code";
        EXPECT_EQ(ExitCodeOf(thread), 99u);
        CloseHandle(thread);
    }
    CloseHandle(never);
}

TEST(Thread, ThreadCallsRefuseHandlesOfOtherKinds)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD code = 0;
    SetLastError(0);
    EXPECT_FALSE(GetExitCodeThread(event, &code));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(TerminateThread(event, 1));
    // Failure is -1 because 0 is a valid previous count.
    EXPECT_EQ(ResumeThread(event), static_cast<DWORD>(-1));
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(event);
}

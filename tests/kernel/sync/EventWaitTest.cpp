/*
 * Checks events through the wait functions: timeouts, manual and automatic reset, waits on several
 * objects, rejected arguments and shared names. Helper threads wait on or set an event while the
 * main thread watches the outcome, then are waited for before the event is closed. kShortMs is the
 * time given to show that nothing happens, while kLongMs is an upper limit that a passing wait
 * does not use up.
 */
#include "SyncTestSupport.h"

#include "kernel/KernelObject.h"

#include <atomic>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

using namespace synctest;

namespace {

// Returns without a word when kLongMs runs out, so the caller must check the value itself. The
// unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
void WaitUntil(const std::atomic<int>& value, int expected)
{
    const DWORD start = GetTickCount();
    while (value.load() < expected && GetTickCount() - start < kLongMs)
        Sleep(1);
}

} // namespace

TEST(EventWait, TimesOutWhileUnsignalledAndReturnsOnceSetByAnotherThread)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, kShortMs), WAIT_TIMEOUT);
    // There is no upper bound here, since a busy machine may wake the thread late.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kShortMs));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

    // The delay lets the main thread usually be waiting before the set. If it is not, the test
    // still passes, because a manual-reset event stays set.
    HANDLE setter = StartThread([event] {
        Sleep(20);
        return static_cast<DWORD>(SetEvent(event));
    });
    EXPECT_EQ(WaitForSingleObject(event, kLongMs), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0) << "manual reset stays set";
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    // The setter has to be done with the event before its handle is closed.
    EXPECT_EQ(WaitForSingleObject(setter, kLongMs), WAIT_OBJECT_0);
    CloseHandle(setter);
    CloseHandle(event);
}

TEST(EventWait, OneSetReleasesOneWaiterOfAnAutoResetEventAndAllOfAManualOne)
{
    struct Case { BOOL manualReset; int releasedByOneSet; };
    const Case kCases[] = {{FALSE, 1}, {TRUE, 3}};
    for (const Case& c : kCases) {
        HANDLE event = CreateEventA(nullptr, c.manualReset, FALSE, nullptr);
        std::atomic<int> released{0};
        std::vector<HANDLE> waiters;
        for (int i = 0; i < 3; ++i) {
            // The thread uses `event` and `released` by reference, so it must end before this
            // round of the outer loop does.
            waiters.push_back(StartThread([&] {
                const DWORD result = WaitForSingleObject(event, kLongMs);
                ++released;
                return result;
            }));
        }
        // Waiters that have not reached their wait yet do no harm: the event stays set until a
        // waiter takes it or, with manual reset, until it is reset.
        ASSERT_TRUE(SetEvent(event));
        WaitUntil(released, c.releasedByOneSet);
        // The expected count has been reached or given up on by now; the pause gives a waiter
        // released by mistake time to show itself.
        Sleep(kShortMs);
        EXPECT_EQ(released.load(), c.releasedByOneSet) << "manual reset " << c.manualReset;
        // Setting an event that is already set adds nothing, so sets can merge. The loop therefore
        // goes by the count of released threads, not by a number of sets.
        while (released.load() < 3) {  // the auto-reset waiters left need a set each
            SetEvent(event);
            Sleep(1);
        }
        for (HANDLE waiter : waiters) {
            EXPECT_EQ(WaitForSingleObject(waiter, kLongMs), WAIT_OBJECT_0);
            DWORD code = 0;
            GetExitCodeThread(waiter, &code);
            EXPECT_EQ(code, WAIT_OBJECT_0);
            CloseHandle(waiter);
        }
        CloseHandle(event);
    }
}

TEST(EventWait, WaitAllTakesNothingUntilEveryObjectIsSignalled)
{
    // Both events reset automatically, and the first starts out set.
    HANDLE events[] = {CreateEventA(nullptr, FALSE, TRUE, nullptr),
                       CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, kShortMs), WAIT_TIMEOUT);
    // This wait also takes the first event, which is why it is set again below.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0)
        << "the failed wait-all left the first event set";
    SetEvent(events[0]);
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_TIMEOUT) << "both were reset";
    SetEvent(events[1]);
    // The result carries the index of the object that ended the wait, here 1.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, kLongMs), WAIT_OBJECT_0 + 1);
    for (HANDLE e : events)
        CloseHandle(e);
}

TEST(EventWait, BadHandlesAndCountsFailTheWait)
{
    HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    HANDLE closed = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    CloseHandle(closed);
    // A valid handle to an object that cannot be waited on, unlike the closed, null and made-up
    // ones it is tested with.
    HANDLE plain = vl::kernel::HandleTable::Insert(
        std::make_shared<vl::kernel::KernelObject>(vl::kernel::ObjectKind::File));
    for (HANDLE bad : {closed, plain, HANDLE(nullptr), reinterpret_cast<HANDLE>(0x7ffff000)}) {
        SetLastError(0);
        EXPECT_EQ(WaitForSingleObject(bad, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        // The first event is already set and could satisfy the wait at once, yet the bad handle
        // beside it still makes the call fail.
        HANDLE pair[] = {event, bad};
        EXPECT_EQ(WaitForMultipleObjects(2, pair, FALSE, 0), WAIT_FAILED);
    }

    HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
    std::fill(std::begin(many), std::end(many), event);
    struct Case { DWORD count; const HANDLE* handles; BOOL waitAll; };
    const Case kCases[] = {
        {0, many, FALSE}, {MAXIMUM_WAIT_OBJECTS + 1, many, FALSE}, {1, nullptr, FALSE},
        {2, many, TRUE},  // one object twice in a wait-all
    };
    for (const Case& c : kCases) {
        SetLastError(0);
        EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.waitAll, 0), WAIT_FAILED) << c.count;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.count;
    }
    // The same handle may be repeated when any object will do, and a count of exactly
    // MAXIMUM_WAIT_OBJECTS is accepted. The lowest signalled index is reported.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many, FALSE, 0), WAIT_OBJECT_0);

    SetLastError(0);
    EXPECT_FALSE(SetEvent(plain));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(plain);
    CloseHandle(event);
}

TEST(EventWait, ANameOpensTheSameObjectWhileAHandleToItIsOpen)
{
    HANDLE first = CreateEventA(nullptr, TRUE, FALSE, "SyncTestReady");
    ASSERT_NE(first, nullptr);
    // A successful creation sets the last error too, and that is how a caller tells a new object
    // from an existing one.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // Asks for an event that starts set, but the name exists, so the initial state is ignored.
    HANDLE second = CreateEventA(nullptr, FALSE, TRUE, "SyncTestReady");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT) << "the existing state is kept";
    HANDLE opened = OpenEventA(0, FALSE, "SyncTestReady");
    ASSERT_NE(opened, nullptr);
    SetEvent(opened);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);

    // Events and mutexes share one set of names, so a name held by an event cannot be created or
    // opened as a mutex.
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, "SyncTestReady"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(OpenMutexA(0, FALSE, "SyncTestReady"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // The name lasts as long as a handle to the object is open, so all three must go before it can
    // be found missing.
    for (HANDLE h : {first, second, opened})
        CloseHandle(h);
    EXPECT_EQ(OpenEventA(0, FALSE, "SyncTestReady"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    HANDLE fresh = CreateEventA(nullptr, TRUE, FALSE, "SyncTestReady");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(fresh);
}

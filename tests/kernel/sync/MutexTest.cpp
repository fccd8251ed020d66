/*
 * Checks who may take and release a mutex, and what a waiter is told when the owning thread ends.
 * Ownership belongs to a thread, so the competing calls run on a second thread, which reports its
 * result as its exit code.
 */
#include "SyncTestSupport.h"

#include <gtest/gtest.h>

using namespace synctest;

namespace {

// Runs `body` on a thread of its own and gives its exit code.
DWORD OnOtherThread(std::function<DWORD()> body)
{
    HANDLE thread = StartThread(std::move(body));
    // The wait comes first, since the exit code of a running thread would read as STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(thread, kLongMs), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return code;
}

} // namespace

TEST(Mutex, OwnerTakesItRecursivelyAndOnlyTheOwnerReleasesIt)
{
    HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);
    ASSERT_NE(mutex, nullptr);
    // Creation with TRUE took the mutex once already; this is the second acquisition, so two
    // releases are needed.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(OnOtherThread([mutex] {
                  SetLastError(0);
                  const BOOL released = ReleaseMutex(mutex);
                  const DWORD error = GetLastError();
                  // The thread goes on to wait only if the release failed with ERROR_NOT_OWNER.
                  // Anything else gives WAIT_FAILED, so the one expected WAIT_TIMEOUT covers both
                  // checks.
                  return !released && error == ERROR_NOT_OWNER ? WaitForSingleObject(mutex, kShortMs)
                                                               : WAIT_FAILED;
              }),
              WAIT_TIMEOUT);

    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(OnOtherThread([mutex] { return WaitForSingleObject(mutex, 0); }), WAIT_TIMEOUT)
        << "one of two acquisitions is still held";
    EXPECT_TRUE(ReleaseMutex(mutex));
    SetLastError(0);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    EXPECT_EQ(OnOtherThread([mutex] {
                  const DWORD result = WaitForSingleObject(mutex, 0);
                  // Without this release the mutex would be abandoned when the thread ends.
                  ReleaseMutex(mutex);
                  return result;
              }),
              WAIT_OBJECT_0);
    CloseHandle(mutex);
}

TEST(Mutex, AMutexLeftByAnEndedOwnerIsReportedAbandonedOnce)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE mutexes[] = {CreateMutexA(nullptr, FALSE, nullptr), CreateMutexA(nullptr, FALSE, nullptr)};
    HANDLE owned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE owner = StartThread([&] {
        WaitForMultipleObjects(2, mutexes, TRUE, kLongMs);
        SetEvent(owned);
        Sleep(kShortMs);  // ends while the main thread waits for the mutex
        return DWORD{0};
    });
    // Keeps the main thread from taking a mutex before the owner holds both.
    ASSERT_EQ(WaitForSingleObject(owned, kLongMs), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(mutexes[0], kLongMs), WAIT_ABANDONED);
    HANDLE eventThenMutex[] = {event, mutexes[1]};
    // The event is never set, so the mutex at index 1 ends the wait, and the index is added to
    // WAIT_ABANDONED_0.
    EXPECT_EQ(WaitForMultipleObjects(2, eventThenMutex, FALSE, kLongMs), WAIT_ABANDONED_0 + 1);

    EXPECT_TRUE(ReleaseMutex(mutexes[0])) << "an abandoned mutex is owned by its new taker";
    // The second wait by the same owner gives the ordinary result: the abandonment was reported
    // once.
    EXPECT_EQ(WaitForSingleObject(mutexes[0], 0), WAIT_OBJECT_0);
    for (HANDLE h : {event, mutexes[0], mutexes[1], owned, owner})
        CloseHandle(h);
}

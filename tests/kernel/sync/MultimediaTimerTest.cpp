/*
 * Exercises the multimedia timers with callbacks that write into a struct on the test's stack,
 * handed over as the user value. The test body blocks on an event in that struct with a long
 * limit, then reads the atomics the callback filled in. Because the callback works through a raw
 * pointer, a timer has to have fired or been killed before the struct goes out of scope. The last
 * test switches the tick clock to virtual time, where due times can be checked to the millisecond.
 */
#include "SyncTestSupport.h"

#include "kernel/TickClock.h"

#include <atomic>

#include <gtest/gtest.h>

using namespace synctest;

namespace {

// Written by the callback and read by the test body, hence the atomics. The event is manual-reset,
// so it stays signalled once set.
struct Record {
    std::atomic<int> calls{0};
    std::atomic<UINT> id{0};
    std::atomic<DWORD_PTR> user{0};
    HANDLE fired = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Number of the call that sets `fired`. It is a plain int read by the callback, so change it
    // before starting the timer.
    int firedAfter = 1;
    ~Record() { CloseHandle(fired); }
};

void CALLBACK Count(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* record = reinterpret_cast<Record*>(user);
    record->id = id;
    record->user = user;
    // Equality makes one call set the event: with firedAfter 3, calls one and two pass by and the
    // third signals. The id and user value are stored first, so a waiter released by the event
    // finds them filled in.
    if (++record->calls == record->firedAfter)
        SetEvent(record->fired);
}

} // namespace

TEST(MultimediaTimer, OneShotFiresOnceWithItsIdAndUserValue)
{
    Record record;
    const DWORD start = GetTickCount();
    const UINT id = timeSetEvent(5, 1000, Count, reinterpret_cast<DWORD_PTR>(&record), TIME_ONESHOT);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(WaitForSingleObject(record.fired, kLongMs), WAIT_OBJECT_0);
    // Allows one millisecond less than the 5 ms delay for rounding. The unsigned difference stays
    // right even if the tick count wraps.
    EXPECT_GE(GetTickCount() - start, 4u);
    // A timer that wrongly repeated every 5 ms would add several calls during this pause.
    Sleep(kShortMs);
    EXPECT_EQ(record.calls.load(), 1);
    EXPECT_EQ(record.id.load(), id);
    EXPECT_EQ(record.user.load(), reinterpret_cast<DWORD_PTR>(&record));
    EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(MMSYSERR_INVALPARAM)) << "it has fired";
}

TEST(MultimediaTimer, PeriodicFiresUntilKilledAndNeverAfter)
{
    Record record;
    record.firedAfter = 3;
    const UINT id = timeSetEvent(2, 0, Count, reinterpret_cast<DWORD_PTR>(&record), TIME_PERIODIC);
    ASSERT_EQ(WaitForSingleObject(record.fired, kLongMs), WAIT_OBJECT_0);
    EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    // Read only after the kill has returned; a call still to come would make the second reading
    // differ.
    const int calls = record.calls.load();
    Sleep(kShortMs);
    EXPECT_EQ(record.calls.load(), calls);
    EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

namespace {

struct Slow {
    HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> finished{false};
    ~Slow() { CloseHandle(entered); }
};

void CALLBACK SlowCallback(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* slow = reinterpret_cast<Slow*>(user);
    SetEvent(slow->entered);
    // Long enough that a kill which did not wait would return with `finished` still false.
    Sleep(100);
    slow->finished = true;
}

// Here the kill must not wait for the running callback, or it would wait for itself. The kill's
// result, not the timer's id, goes into `id`.
void CALLBACK KillSelf(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* record = reinterpret_cast<Record*>(user);
    record->id = timeKillEvent(id);
    if (++record->calls == 1)
        SetEvent(record->fired);
}

} // namespace

TEST(MultimediaTimer, KillWaitsForTheRunningCallbackSoItsDataMayBeFreed)
{
    Slow slow;
    const UINT id = timeSetEvent(1, 0, SlowCallback, reinterpret_cast<DWORD_PTR>(&slow), TIME_ONESHOT);
    // Makes sure the callback is already running, so the kill meets it halfway instead of
    // cancelling it beforehand.
    ASSERT_EQ(WaitForSingleObject(slow.entered, kLongMs), WAIT_OBJECT_0);
    EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_TRUE(slow.finished.load());
}

TEST(MultimediaTimer, ACallbackMayKillItsOwnTimer)
{
    Record record;
    const UINT id = timeSetEvent(1, 0, KillSelf, reinterpret_cast<DWORD_PTR>(&record), TIME_PERIODIC);
    ASSERT_EQ(WaitForSingleObject(record.fired, kLongMs), WAIT_OBJECT_0);
    // With a period of 1 ms, a timer that survived would fire many times in this pause.
    Sleep(kShortMs);
    EXPECT_EQ(record.calls.load(), 1);
    EXPECT_EQ(record.id.load(), static_cast<UINT>(MMSYSERR_NOERROR));
    EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

TEST(MultimediaTimer, RefusesBadArgumentsAndUnknownIds)
{
    Record record;
    const auto user = reinterpret_cast<DWORD_PTR>(&record);
    EXPECT_EQ(timeSetEvent(0, 0, Count, user, TIME_ONESHOT), 0u);
    EXPECT_EQ(timeSetEvent(5, 0, nullptr, user, TIME_ONESHOT), 0u);
    EXPECT_EQ(timeSetEvent(5, 0, Count, user, 0x10), 0u) << "only callbacks are supported";
    EXPECT_EQ(timeKillEvent(0), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(timeKillEvent(0xBAD), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
}

TEST(MultimediaTimer, OnTheVirtualClockTimersAndTickCountMoveOnlyWhenItAdvances)
{
    // Comes before the first tick reading and the timers, so that all of them use virtual time.
    vl::kernel::TickClock::UseVirtual();
    const DWORD start = GetTickCount();
    Record once;
    Record every;
    const UINT oneShot = timeSetEvent(50, 0, Count, reinterpret_cast<DWORD_PTR>(&once), TIME_ONESHOT);
    const UINT periodic = timeSetEvent(10, 0, Count, reinterpret_cast<DWORD_PTR>(&every), TIME_PERIODIC);
    Sleep(kShortMs);  // real time passes, virtual time does not
    EXPECT_EQ(GetTickCount(), start);
    EXPECT_EQ(timeGetTime(), start);
    EXPECT_EQ(once.calls.load() + every.calls.load(), 0);

    // Advance returns once the callbacks that came due have run.
    vl::kernel::TickClock::Advance(10);
    EXPECT_EQ(every.calls.load(), 1);
    // Virtual time is now 10 + 39 = 49, one short of the one-shot's 50; the next step of 1 makes
    // it due.
    vl::kernel::TickClock::Advance(39);
    EXPECT_EQ(once.calls.load(), 0);
    vl::kernel::TickClock::Advance(1);
    EXPECT_EQ(once.calls.load(), 1);
    EXPECT_EQ(GetTickCount(), start + 50);
    EXPECT_EQ(timeKillEvent(periodic), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(timeKillEvent(oneShot), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

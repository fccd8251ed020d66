/*
 * Checks critical sections, interlocked operations and thread-local slots. Contention comes from
 * running one body on several threads many times over, where a lost update leaves the total short.
 * With a count of one, the same helper plays the other thread, which must not get a held section
 * or see this thread's slot value.
 */
#include "SyncTestSupport.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

using namespace synctest;

namespace {

// Runs `body` on `count` threads at once and waits for all of them.
void OnThreads(int count, const std::function<void()>& body)
{
    std::vector<HANDLE> threads;
    // The threads share `body` by reference, which works because the wait below keeps it alive
    // until they finish. That wait takes 1 to MAXIMUM_WAIT_OBJECTS handles, so `count` must stay
    // in that range.
    for (int i = 0; i < count; ++i)
        threads.push_back(StartThread([&body] {
            body();
            return DWORD{0};
        }));
    ASSERT_EQ(WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, kLongMs),
              WAIT_OBJECT_0);
    for (HANDLE t : threads)
        CloseHandle(t);
}

constexpr int kThreads = 4;
constexpr int kRounds = 20000;

} // namespace

TEST(Locking, CriticalSectionIsRecursiveAndExcludesOtherThreads)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    long counter = 0;  // plain on purpose: only the section protects it
    OnThreads(kThreads, [&] {
        for (int i = 0; i < kRounds; ++i) {
            EnterCriticalSection(&section);
            // The owner may enter again without blocking, but each entry needs its own leave.
            EnterCriticalSection(&section);
            ++counter;
            LeaveCriticalSection(&section);
            LeaveCriticalSection(&section);
        }
    });
    // 4 threads of 20000 rounds make 80000.
    EXPECT_EQ(counter, long{kThreads} * kRounds);

    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    // Undoes the second entry only; the section is still held when the other thread tries it.
    LeaveCriticalSection(&section);
    // Starts as TRUE so that FALSE can come only from the other thread's attempt.
    std::atomic<BOOL> otherGot{TRUE};
    OnThreads(1, [&] { otherGot = TryEnterCriticalSection(&section); });
    EXPECT_FALSE(otherGot.load());
    LeaveCriticalSection(&section);
    OnThreads(1, [&] {
        otherGot = TryEnterCriticalSection(&section);
        // A section must be left by the thread that took it, and be free before it is deleted.
        if (otherGot)
            LeaveCriticalSection(&section);
    });
    EXPECT_TRUE(otherGot.load());
    DeleteCriticalSection(&section);
}

TEST(Locking, InterlockedOperationsReturnTheirDocumentedValuesAndLoseNoUpdate)
{
    LONG volatile value = 5;
    // Increment and decrement return the new value, while both exchanges return the old one.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    // The last argument is the value compared with: 8 is not 9, so the 1 is not stored.
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9) << "no match: unchanged";
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
    EXPECT_EQ(value, 1);

    LONG volatile shared = 0;
    OnThreads(kThreads, [&] {
        for (int i = 0; i < kRounds; ++i) {
            // Two steps up and one down add 1 a round, so the total is again 80000.
            InterlockedIncrement(&shared);
            InterlockedIncrement(&shared);
            InterlockedDecrement(&shared);
        }
    });
    EXPECT_EQ(shared, kThreads * kRounds);
}

TEST(Locking, ThreadLocalSlotsHoldAValuePerThreadAndStartAtZero)
{
    const DWORD slot = TlsAlloc();
    ASSERT_NE(slot, TLS_OUT_OF_INDEXES);
    int mine = 0, theirs = 0;
    ASSERT_TRUE(TlsSetValue(slot, &mine));
    // Starts non-null so that the null below proves the other thread read its own empty slot.
    std::atomic<LPVOID> seenByOther{&mine};
    OnThreads(1, [&] {
        seenByOther = TlsGetValue(slot);
        TlsSetValue(slot, &theirs);
    });
    EXPECT_EQ(seenByOther.load(), nullptr);
    EXPECT_EQ(TlsGetValue(slot), &mine);

    ASSERT_TRUE(TlsFree(slot));
    SetLastError(0);
    EXPECT_EQ(TlsGetValue(slot), nullptr);
    // Null is also what an unset slot gives, so the error code is what marks the slot as invalid.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(TlsSetValue(slot, &mine));
    EXPECT_FALSE(TlsFree(slot));
    EXPECT_FALSE(TlsFree(TLS_OUT_OF_INDEXES));

    const DWORD again = TlsAlloc();
    // Sets an error beforehand to show that a successful TlsGetValue clears it, which lets a
    // stored null be told from a failure.
    SetLastError(ERROR_INVALID_PARAMETER);
    EXPECT_EQ(TlsGetValue(again), nullptr) << "a value left in a freed slot does not show";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    TlsFree(again);
}

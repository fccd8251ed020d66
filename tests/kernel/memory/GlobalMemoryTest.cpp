/*
 * Exercises the global and local memory calls through their public functions: lock counts, exact
 * sizes, reallocation, error codes and use from several threads. The tests free what they
 * allocate, so they have only the allocator's own state in common. A moveable block is reached by
 * locking its handle, and the unlock that brings the count to zero returns FALSE with NO_ERROR, so
 * the last error is what tells it from a failure. Several tests plant a last error first, so a
 * value left by an earlier call cannot pass for the expected one.
 */
#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

bool AllZero(const void* p, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(GlobalMemory, MoveableBlockCountsLocks)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 13);
    ASSERT_NE(h, nullptr);
    void* p = GlobalLock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, h);
    EXPECT_TRUE(AllZero(p, 13));
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_EQ(GlobalLock(h), p);

    // Two locks are held here. The first unlock leaves one and returns TRUE; the second leaves
    // none and returns FALSE, with NO_ERROR replacing the planted error; the third has nothing to
    // undo and gives ERROR_NOT_LOCKED.
    EXPECT_TRUE(GlobalUnlock(h));
    SetLastError(ERROR_INVALID_DATA);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, FixedBlockHandleIsItsAddress)
{
    HGLOBAL h = GlobalAlloc(GPTR, 5);
    ASSERT_NE(h, nullptr);
    // For a fixed block, handle and address are one value and locks are not counted, so the unlock
    // below returns FALSE even right after a lock.
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_EQ(GlobalHandle(h), h);
    EXPECT_TRUE(AllZero(h, 5));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, SizeIsExactlyWhatWasAsked)
{
    // Sizes such as 13 and 4097 would expose an allocator that reports its rounded-up size, and
    // size 0 must still give a handle that can be freed.
    for (SIZE_T size : {SIZE_T(0), SIZE_T(1), SIZE_T(13), SIZE_T(4097)}) {
        for (UINT flags : {GMEM_FIXED, GMEM_MOVEABLE}) {
            HGLOBAL h = GlobalAlloc(flags, size);
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(GlobalSize(h), size) << flags;
            EXPECT_EQ(GlobalFree(h), nullptr);
        }
    }
}

TEST(GlobalMemory, ReAllocKeepsContentAndZeroesWhatItAdds)
{
    for (UINT flags : {GMEM_FIXED, GMEM_MOVEABLE}) {
        HGLOBAL h = GlobalAlloc(flags, 6);
        // The 6 bytes include the terminator, so the bytes added by the growth start at p + 6.
        std::memcpy(GlobalLock(h), "hello", 6);
        GlobalUnlock(h);

        // The result must replace h: a fixed block's handle is its address, which changes if the
        // growth moves the block.
        h = GlobalReAlloc(h, 100000, GMEM_ZEROINIT);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GlobalSize(h), 100000u);
        char* p = static_cast<char*>(GlobalLock(h));
        EXPECT_STREQ(p, "hello");
        EXPECT_TRUE(AllZero(p + 6, 100000 - 6));
        GlobalUnlock(h);

        h = GlobalReAlloc(h, 3, 0);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GlobalSize(h), 3u);
        EXPECT_EQ(std::memcmp(GlobalLock(h), "hel", 3), 0);
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), nullptr);
    }
}

TEST(GlobalMemory, LockedMoveableBlockStaysWhereItIs)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    char* p = static_cast<char*>(GlobalLock(h));
    std::memcpy(p, "pinned", 7);

    SetLastError(0);
    // p must stay valid while the lock is held, so growth to a megabyte is refused and the size
    // stays 16. Shrinking to 8 needs no move, and 8 bytes still hold the 7 of "pinned".
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(GlobalSize(h), 16u);
    EXPECT_EQ(GlobalReAlloc(h, 8, 0), h);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_STREQ(p, "pinned");
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, StaleAndForeignHandlesGiveInvalidHandle)
{
    HGLOBAL stale = GlobalAlloc(GHND, 4);
    ASSERT_EQ(GlobalFree(stale), nullptr);
    int local = 0;
    // Nothing in this test allocates after the free, so the stale value cannot have been given to
    // a new block. A failed GlobalFree returns the handle it was passed; null means success.
    for (HGLOBAL bad : {stale, reinterpret_cast<HGLOBAL>(0x1234), static_cast<HGLOBAL>(&local)}) {
        SetLastError(0);
        EXPECT_EQ(GlobalFree(bad), bad);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalReAlloc(bad, 8, 0), nullptr);
        SetLastError(0);
        EXPECT_EQ(GlobalHandle(bad), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, RefusalsSayWhy)
{
    SetLastError(0);
    // With the largest possible size, adding any header or rounding would wrap round to a small
    // number, which must not turn into a successful allocation.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, ~SIZE_T(0)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(GlobalAlloc(0x8000, 4), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(GlobalMemory, LocalBlocksAreTheSameBlocks)
{
    HLOCAL h = LocalAlloc(LHND, 4);
    ASSERT_NE(h, nullptr);
    void* p = LocalLock(h);
    EXPECT_TRUE(AllZero(p, 4));
    // GlobalHandle has to find a block that LocalAlloc made, so both families need the same
    // bookkeeping.
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_FALSE(LocalUnlock(h));
    h = LocalReAlloc(h, 9, LMEM_ZEROINIT);
    EXPECT_EQ(LocalSize(h), 9u);
    EXPECT_EQ(LocalFree(h), nullptr);

    HLOCAL fixed = LocalAlloc(LPTR, 2);
    EXPECT_EQ(LocalLock(fixed), fixed);
    EXPECT_EQ(LocalFree(fixed), nullptr);
}

TEST(GlobalMemory, ThreadsShareTheTableSafely)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                HGLOBAL h = GlobalAlloc(i % 2 ? GMEM_MOVEABLE : GMEM_FIXED, 8);
                // The stored number differs for each thread and round, up to 3 * 1000 + 499 =
                // 3499, so a block given to two threads at once or not copied by the reallocation
                // shows up as a wrong value.
                int* p = static_cast<int*>(GlobalLock(h));
                *p = t * 1000 + i;
                GlobalUnlock(h);
                h = GlobalReAlloc(h, 64, 0);
                EXPECT_EQ(*static_cast<int*>(GlobalLock(h)), t * 1000 + i);
                GlobalUnlock(h);
                EXPECT_EQ(GlobalFree(h), nullptr);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

/*
 * Checks the task allocator through both ways in, the CoTaskMem functions and the IMalloc object.
 * Blocks made through one are examined or freed through the other, so both must work from the same
 * record of live blocks.
 */
#include "ole/ole.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The caller gets a reference of its own and must release it.
IMalloc* ProcessMalloc()
{
    IMalloc* malloc = nullptr;
    EXPECT_EQ(CoGetMalloc(MEMCTX_TASK, &malloc), S_OK);
    return malloc;
}

TEST(TaskMemory, AllocatorKnowsExactSizesAcrossReallocation)
{
    IMalloc* malloc = ProcessMalloc();
    ASSERT_NE(malloc, nullptr);
    char* block = static_cast<char*>(CoTaskMemAlloc(10));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "0123456789", 10);
    EXPECT_EQ(malloc->GetSize(block), 10u);
    EXPECT_EQ(malloc->DidAlloc(block), 1);

    // Growing may move the block, so the old pointer is replaced, and the first ten bytes must
    // survive.
    block = static_cast<char*>(CoTaskMemRealloc(block, 4000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(malloc->GetSize(block), 4000u);
    EXPECT_EQ(std::memcmp(block, "0123456789", 10), 0);
    CoTaskMemFree(block);
    EXPECT_EQ(malloc->DidAlloc(block), 0);
    // Only the address is asked about, the memory is not read. A size of -1 means that the
    // allocator does not know the block.
    EXPECT_EQ(malloc->GetSize(block), SIZE_T(-1));

    // A request for zero bytes still gives a block that is tracked and has to be freed.
    void* empty = malloc->Alloc(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(malloc->GetSize(empty), 0u);
    EXPECT_EQ(CoTaskMemRealloc(empty, 0), nullptr);  // frees it
    EXPECT_EQ(malloc->DidAlloc(empty), 0);
    malloc->Release();
}

TEST(TaskMemory, ForeignAndNullPointersAreRefusedHarmlessly)
{
    IMalloc* malloc = ProcessMalloc();
    int local = 0;
    EXPECT_EQ(malloc->DidAlloc(&local), 0);
    // Null has an answer of its own, -1, apart from the 0 for an address that was not allocated
    // here.
    EXPECT_EQ(malloc->DidAlloc(nullptr), -1);
    EXPECT_EQ(malloc->GetSize(nullptr), SIZE_T(-1));
    EXPECT_EQ(CoTaskMemRealloc(&local, 8), nullptr);
    CoTaskMemFree(&local);
    CoTaskMemFree(nullptr);
    void* block = CoTaskMemAlloc(3);
    CoTaskMemFree(block);
    CoTaskMemFree(block);  // a second free of the same block is ignored
    malloc->Release();
}

TEST(TaskMemory, OneAllocatorServesTheProcess)
{
    IMalloc* first = ProcessMalloc();
    IMalloc* unknownWay = nullptr;
    ASSERT_EQ(first->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknownWay)), S_OK);
    // By COM's identity rule, asking one object for IUnknown gives the same pointer each time.
    EXPECT_EQ(static_cast<IUnknown*>(first), unknownWay);
    IMalloc* second = ProcessMalloc();
    EXPECT_EQ(first, second);
    // Starts non-null, so the check below proves that a failed query clears the output. `none`
    // does the same for CoGetMalloc.
    void* wrong = &first;
    EXPECT_EQ(first->QueryInterface(IID_IDataObject, &wrong), E_NOINTERFACE);
    EXPECT_EQ(wrong, nullptr);
    IMalloc* none = first;
    EXPECT_EQ(CoGetMalloc(0, &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
    unknownWay->Release();
    second->Release();
    first->Release();
}

} // namespace

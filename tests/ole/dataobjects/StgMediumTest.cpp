/*
 * Checks what ReleaseStgMedium frees. A medium without an owner loses its block or file name,
 * while one with an owner only has that owner released and its block left intact.
 */
#include "ole/dataobjects/DataObjectSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(StgMedium, ReleaseFreesTheBlockTheMediumOwns)
{
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = vl::test::TextBlock("data");
    // The release clears the medium, so the handle is copied first to look at the block
    // afterwards.
    HGLOBAL block = medium.hGlobal;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.tymed, DWORD(TYMED_NULL));
    EXPECT_EQ(medium.hGlobal, nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);  // no longer a block

    medium.tymed = TYMED_FILE;
    // The name comes from the task allocator because ReleaseStgMedium gives it back there.
    medium.lpszFileName = static_cast<LPOLESTR>(CoTaskMemAlloc(4 * sizeof(OLECHAR)));
    LPOLESTR name = medium.lpszFileName;
    ReleaseStgMedium(&medium);
    IMalloc* malloc = nullptr;
    ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &malloc), S_OK);
    // Only the pointer's value is passed on; the freed name is not read.
    EXPECT_EQ(malloc->DidAlloc(name), 0);
    malloc->Release();
    ReleaseStgMedium(nullptr);
}

TEST(StgMedium, ReleaseOfABorrowedMediumReleasesItsOwnerOnly)
{
    vl::test::CountedUnknown owner;
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = vl::test::TextBlock("theirs");
    medium.pUnkForRelease = &owner;
    HGLOBAL block = medium.hGlobal;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(owner.references, 0u);
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
    EXPECT_EQ(vl::test::BlockText(block), "theirs");
    // The release left the block alone, so the test still has to free it.
    GlobalFree(block);
}

} // namespace

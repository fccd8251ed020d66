// A module built with vl_add_resources carries the blob of its script.
#include "module/RcTestModule.h"
#include "module/rctest_ids.h"

#include "kernel/ResourceFormat.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

using kernel::ResourceKey;

TEST(ModuleBlobTest, BuiltModuleHoldsItsCompiledScript)
{
    size_t size = 0;
    const BYTE* blob = RcTestModuleResources(&size);
    // A plain byte array has no alignment of its own to rely on, so the 8-byte boundary is checked
    // before a reader is put on the blob.
    ASSERT_EQ(reinterpret_cast<uintptr_t>(blob) % 8, 0u);
    const kernel::ResourceBlobReader reader(blob, size);
    ASSERT_TRUE(reader.IsValid());

    // Strings are stored sixteen to a block: id 18 is in block 18 / 16 + 1 = 2, at slot 18 % 16 =
    // 2.
    const auto block = reader.Find(ResourceKey::FromId(6), ResourceKey::FromId(IDS_RCTEST_GREETING / 16 + 1));
    ASSERT_TRUE(block);
    // Each text is a WORD length and that many bytes with no terminator, so two texts are stepped
    // over to reach slot 2.
    size_t at = 0;
    for (int i = 0; i < IDS_RCTEST_GREETING % 16; ++i)
        at += 2 + GetWord(block->data, at);
    const WORD n = GetWord(block->data, at);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data) + at + 2, n), "Hello from the module");

    // The table is a count of 2 and then the ids 428 and 429, low byte first.
    const auto pages = reader.Find(ResourceKey::FromId(300), ResourceKey::FromId(IDD_RCTEST_PAGES));
    ASSERT_TRUE(pages);
    EXPECT_EQ(std::vector<BYTE>(pages->data, pages->data + pages->size),
              (std::vector<BYTE>{2, 0, 0xAC, 0x01, 0xAD, 0x01}));
}

} // namespace
} // namespace vl::test

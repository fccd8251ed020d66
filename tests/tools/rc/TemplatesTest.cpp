// The template readers refuse damaged data instead of reading past it.
#include "kernel/ResourceTemplates.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

using namespace vl::kernel;

template<typename Decode>
void ExpectEveryDamageRefused(const std::vector<BYTE>& good, Decode decode)
{
    ASSERT_TRUE(decode(good.data(), good.size()));
    for (size_t n = 0; n < good.size(); ++n) {
        // A copy of exactly n bytes, so a sanitizer sees any read past its end.
        const std::vector<BYTE> cut(good.begin(), good.begin() + n);
        EXPECT_FALSE(decode(cut.data(), cut.size())) << "cut at " << n;
    }
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(decode(longer.data(), longer.size()));
    std::vector<BYTE> otherVersion = good;
    otherVersion[0] ^= 0x80;
    EXPECT_FALSE(decode(otherVersion.data(), otherVersion.size()));
}

TEST(TemplatesTest, TruncatedLongerOrForeignTemplatesAreRefused)
{
    DialogTemplate dialog;
    dialog.caption = "c";
    dialog.menu = ResourceRef::Id(7);
    dialog.font = {8, 400, 0, 0, "Face"};
    dialog.items.push_back({1, 2, 3, 4, 5, 6, 7, "Button", ResourceRef::Text("ok"), {1, 2}});
    dialog.items.push_back({0, 0, 0, 0, 0, 0, 0xFFFF, "Static", ResourceRef::Id(300), {}});
    ExpectEveryDamageRefused(EncodeDialog(dialog), DecodeDialog);
    EXPECT_EQ(DecodeDialog(EncodeDialog(dialog).data(), EncodeDialog(dialog).size()), dialog);

    const MenuTemplate menu{{MenuItem{kMenuPopup, 0, "p", {MenuItem{0, 1, "a", {}}}}, MenuItem{0, 2, "b", {}}}};
    ExpectEveryDamageRefused(EncodeMenu(menu), DecodeMenu);

    ExpectEveryDamageRefused(EncodeAccelerators({{1, 2, 3}}), DecodeAccelerators);

    VersionInfo version;
    version.children = {{"k", false, {}, {{"v", true, {'x'}, {}}}}};
    ExpectEveryDamageRefused(EncodeVersionInfo(version), DecodeVersionInfo);
}

TEST(TemplatesTest, MenusNestedBeyondAnyRealDepthAreRefused)
{
    // Every level a popup of one item: a few bytes each, so size alone bounds nothing.
    std::vector<BYTE> data{1, 0};
    for (int level = 0; level < 1000; ++level)
        data.insert(data.end(), {1, 0, kMenuPopup, 0, 0, 0, 0, 0});
    data.insert(data.end(), {0, 0});
    EXPECT_FALSE(DecodeMenu(data.data(), data.size()));
}

} // namespace
} // namespace vl::test

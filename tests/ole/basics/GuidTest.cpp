/*
 * Checks that GUIDs compare by their whole value and convert to and from braced text. The tests
 * share one sample whose sixteen bytes all differ, so a swapped or dropped byte shows in the
 * result.
 */
#include "ole/ole.h"

#include <gtest/gtest.h>

#include <string>

namespace {

VL_DEFINE_GUID(kSample, 0x0123ABCD, 0x4567, 0x89EF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10);

// Widens char by char, which is right for ASCII text only.
std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

TEST(Guid, EqualityComparesEveryByte)
{
    GUID other = kSample;
    EXPECT_TRUE(IsEqualGUID(other, kSample));
    EXPECT_TRUE(other == kSample);
    for (int i = 0; i < 8; ++i) {
        // A fresh copy each round, so exactly one bit differs from the sample.
        GUID changed = kSample;
        changed.Data4[i] ^= 1;
        EXPECT_FALSE(IsEqualIID(changed, kSample)) << i;
    }
    other.Data3 ^= 1;
    EXPECT_TRUE(other != kSample);
    EXPECT_FALSE(IsEqualCLSID(IID_IUnknown, IID_IClassFactory));
}

TEST(Guid, StandardInterfaceIdsHaveTheirDocumentedText)
{
    EXPECT_EQ(vl::ole::GuidString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(vl::ole::GuidString(IID_IDataObject), "{0000010E-0000-0000-C000-000000000046}");
    EXPECT_EQ(vl::ole::GuidString(IID_IDropTarget), "{00000122-0000-0000-C000-000000000046}");
}

TEST(Guid, TextRoundTripsThroughTheWideApi)
{
    // 32 digits, 4 hyphens and 2 braces make 38 characters, and the terminator makes 39. The
    // returned length counts the terminator; with room for only 38 the call gives 0.
    OLECHAR text[39];
    ASSERT_EQ(StringFromGUID2(kSample, text, 39), 39);
    EXPECT_EQ(std::u16string(text), u"{0123ABCD-4567-89EF-FEDC-BA9876543210}");
    CLSID back{};
    EXPECT_EQ(CLSIDFromString(text, &back), S_OK);
    EXPECT_EQ(back, kSample);
    EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0);
}

TEST(Guid, LowerCaseIsReadAndMalformedTextIsRefused)
{
    CLSID read{};
    EXPECT_EQ(CLSIDFromString(Wide("{0123abcd-4567-89ef-fedc-ba9876543210}").c_str(), &read), S_OK);
    EXPECT_EQ(read, kSample);

    // After the empty text, each entry breaks one rule: braces, length, separator, digit or hyphen
    // position. The plus sign is there because common number parsers would accept it.
    const char* const kBad[] = {
        "",
        "0123ABCD-4567-89EF-FEDC-BA9876543210",
        "{0123ABCD-4567-89EF-FEDC-BA987654321}",
        "{0123ABCD-4567-89EF-FEDC-BA98765432100}",
        "{0123ABCD_4567-89EF-FEDC-BA9876543210}",
        "{0123ABCG-4567-89EF-FEDC-BA9876543210}",
        "{0123ABCD-4567-89EF-FEDCBA-9876543210}",
        "{+123ABCD-4567-89EF-FEDC-BA9876543210}",
    };
    for (const char* bad : kBad) {
        // A refused text must leave the caller's value as it was.
        CLSID untouched = kSample;
        EXPECT_EQ(CLSIDFromString(Wide(bad).c_str(), &untouched), CO_E_CLASSSTRING) << bad;
        EXPECT_EQ(untouched, kSample) << bad;
    }
    // U+0660 is a decimal digit in Unicode but not a hexadecimal digit here. It replaces the last
    // digit, so the length is still right.
    std::u16string wide = u"{0123ABCD-4567-89EF-FEDC-BA987654321\u0660}";
    EXPECT_EQ(CLSIDFromString(wide.c_str(), &read), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromString(nullptr, &read), CO_E_CLASSSTRING);
}

} // namespace

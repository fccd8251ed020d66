/*
 * Walks a list of three formats through the enumerator's COM interface and checks the position
 * after each step. One test takes, skips and resets; the other clones an enumerator halfway and
 * goes on with the clone after the first is released.
 */
#include "ole/FormatEnumerator.h"

#include <gtest/gtest.h>

namespace {

std::vector<FORMATETC> ThreeFormats()
{
    std::vector<FORMATETC> formats;
    for (CLIPFORMAT f : {1, 2, 3})
        formats.push_back({f, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return formats;
}

CLIPFORMAT NextFormat(IEnumFORMATETC* formats)
{
    FORMATETC one{};
    // Zero stands for the end of the list, which works because the formats used here start at 1. A
    // single item may be fetched without a count.
    return formats->Next(1, &one, nullptr) == S_OK ? one.cfFormat : 0;
}

TEST(FormatEnumerator, NextSkipAndResetWalkTheList)
{
    IEnumFORMATETC* formats = vl::ole::NewFormatEnumerator(ThreeFormats());
    FORMATETC two[2] = {};
    ULONG fetched = 0;
    EXPECT_EQ(formats->Next(2, two, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(two[1].cfFormat, 2);
    // Two of three entries are taken, so skipping five runs past the end. The position stays at
    // the end, and the next call fetches none.
    EXPECT_EQ(formats->Skip(5), S_FALSE);
    EXPECT_EQ(formats->Next(2, two, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(formats->Next(2, two, nullptr), E_INVALIDARG);  // more than one needs a count
    EXPECT_EQ(formats->Reset(), S_OK);
    EXPECT_EQ(NextFormat(formats), 1);
    EXPECT_EQ(formats->Release(), 0u);
}

TEST(FormatEnumerator, CloneStartsWhereTheOriginalStandsAndMovesApart)
{
    IEnumFORMATETC* formats = vl::ole::NewFormatEnumerator(ThreeFormats());
    EXPECT_EQ(formats->Skip(1), S_OK);
    IEnumFORMATETC* clone = nullptr;
    ASSERT_EQ(formats->Clone(&clone), S_OK);
    EXPECT_EQ(formats->Release(), 0u);  // the clone keeps the list alive
    // One entry was skipped before cloning, so the clone goes on with 2 and not with 1.
    EXPECT_EQ(NextFormat(clone), 2);
    EXPECT_EQ(NextFormat(clone), 3);
    EXPECT_EQ(NextFormat(clone), 0);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(clone->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(clone));
    // Gives back the reference from QueryInterface; otherwise the clone's last Release would not
    // reach zero.
    unknown->Release();
    EXPECT_EQ(clone->Release(), 0u);
}

} // namespace

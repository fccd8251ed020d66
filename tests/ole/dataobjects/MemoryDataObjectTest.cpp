/*
 * Checks the in-memory data object from the side of a consumer and of a source. The fixture fills
 * an object with two formats, and its tests then request, overwrite and enumerate them, with
 * attention to who owns each block and which error a refused call returns. The object starts with
 * one reference, held by the fixture, and TearDown expects its own Release to be the last, so a
 * test must give back each reference it takes. The final test builds an object of its own to look
 * at adding alone.
 */
#include "ole/MemoryDataObject.h"
#include "ole/dataobjects/DataObjectSupport.h"

#include <gtest/gtest.h>

namespace {

using vl::ole::MemoryDataObject;
using vl::test::BlockText;
using vl::test::Format;
using vl::test::TextBlock;

constexpr CLIPFORMAT kText = 1;
constexpr CLIPFORMAT kPrivate = 0xC123;
constexpr CLIPFORMAT kMissing = 0xC999;

// Offers kText as "hello" and kPrivate as three bytes.
class MemoryDataObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the enumeration test expects kText first and kPrivate second.
        for (auto [format, text] : {std::pair{kText, "hello"}, std::pair{kPrivate, "abc"}}) {
            HGLOBAL block = TextBlock(text);
            ASSERT_TRUE(m_object->AddData(format, block));
            GlobalFree(block);  // the object keeps a copy of its own
        }
    }
    // A count other than zero here means that a test or the object itself kept a reference too
    // many.
    void TearDown() override { EXPECT_EQ(m_object->Release(), 0u); }

    MemoryDataObject* m_object = new MemoryDataObject;
};

TEST_F(MemoryDataObjectTest, RequestsAreAnsweredOrRefusedWithTheReason)
{
    // A null text marks a request that must be refused, so there is no content to compare.
    struct Case { FORMATETC request; HRESULT expected; const char* text; };
    const Case kCases[] = {
        {Format(kText), S_OK, "hello"},
        {Format(kPrivate, TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_FILE), S_OK, "abc"},
        {Format(kMissing), DV_E_FORMATETC, nullptr},
        {Format(kText, TYMED_ISTREAM | TYMED_FILE), DV_E_TYMED, nullptr},
        {Format(kText, TYMED_NULL), DV_E_TYMED, nullptr},
        {Format(kText, TYMED_HGLOBAL, DVASPECT_ICON), DV_E_DVASPECT, nullptr},
        {Format(kText, TYMED_HGLOBAL, DVASPECT_CONTENT, 0), DV_E_LINDEX, nullptr},
    };
    // QueryGetData and GetData are held to the same answer, so a consumer can rely on the query
    // before it asks for the data. The rows after the first change one part of the request at a
    // time, which ties each error code to its cause. Asking for several media at once succeeds as
    // long as a memory block is among them.
    for (const Case& c : kCases) {
        FORMATETC request = c.request;
        EXPECT_EQ(m_object->QueryGetData(&request), c.expected) << request.cfFormat << "/" << request.tymed;
        STGMEDIUM medium{};
        // A wrong result ends the test here, because the lines below would read a medium that was
        // never filled.
        ASSERT_EQ(m_object->GetData(&request, &medium), c.expected) << request.cfFormat << "/" << request.tymed;
        if (!c.text)
            continue;
        EXPECT_EQ(medium.tymed, DWORD(TYMED_HGLOBAL));
        // Without an owner in the medium, releasing it frees the block itself, so the consumer
        // needs nothing but ReleaseStgMedium.
        EXPECT_EQ(medium.pUnkForRelease, nullptr);
        EXPECT_EQ(BlockText(medium.hGlobal), c.text);
        ReleaseStgMedium(&medium);
    }
    EXPECT_EQ(m_object->QueryGetData(nullptr), E_INVALIDARG);
}

TEST_F(MemoryDataObjectTest, EachAnswerIsACopyTheConsumerOwns)
{
    FORMATETC request = Format(kText);
    STGMEDIUM first{};
    ASSERT_EQ(m_object->GetData(&request, &first), S_OK);
    // Turns the consumer's "hello" into "Jello". If the object handed out its own block, the
    // second request would show the change.
    static_cast<char*>(GlobalLock(first.hGlobal))[0] = 'J';
    GlobalUnlock(first.hGlobal);
    ReleaseStgMedium(&first);

    STGMEDIUM second{};
    ASSERT_EQ(m_object->GetData(&request, &second), S_OK);
    EXPECT_EQ(BlockText(second.hGlobal), "hello");
    ReleaseStgMedium(&second);
}

TEST_F(MemoryDataObjectTest, GetDataHereFillsTheCallersBlockWhenLargeEnough)
{
    FORMATETC request = Format(kText);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    // Four bytes cannot hold the five of "hello". The call must fail without writing a part of it,
    // so the block still reads "1234".
    medium.hGlobal = TextBlock("1234");
    EXPECT_EQ(m_object->GetDataHere(&request, &medium), STG_E_MEDIUMFULL);
    EXPECT_EQ(BlockText(medium.hGlobal), "1234");
    GlobalFree(medium.hGlobal);

    // Six bytes are one more than needed. The first five are overwritten and the last stays, which
    // gives "hello6"; the block is not shrunk to the data.
    medium.hGlobal = TextBlock("123456");
    EXPECT_EQ(m_object->GetDataHere(&request, &medium), S_OK);
    EXPECT_EQ(BlockText(medium.hGlobal), "hello6");
    // Only the type changes, the handle stays in the medium. That is why the block is freed by
    // GlobalFree below: ReleaseStgMedium would take the handle for a stream.
    medium.tymed = TYMED_ISTREAM;
    EXPECT_EQ(m_object->GetDataHere(&request, &medium), DV_E_TYMED);
    GlobalFree(medium.hGlobal);
}

TEST_F(MemoryDataObjectTest, SetDataReplacesAFormatAndReleasesOnlyWhenAsked)
{
    vl::test::CountedUnknown owner;
    FORMATETC format = Format(kText);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = TextBlock("kept by its owner");
    medium.pUnkForRelease = &owner;
    // A successful SetData with TRUE clears the medium, so the handle is kept aside for the
    // GlobalFree further down.
    HGLOBAL ownersBlock = medium.hGlobal;
    // With FALSE the medium stays the caller's: the object takes a copy and the owner's count
    // remains 1.
    ASSERT_EQ(m_object->SetData(&format, &medium, FALSE), S_OK);
    EXPECT_EQ(owner.references, 1u);
    // With TRUE the object has to release the medium once it has the data. As the medium names an
    // owner, this calls the owner's Release, 1 to 0, and leaves the block itself alone.
    ASSERT_EQ(m_object->SetData(&format, &medium, TRUE), S_OK);
    EXPECT_EQ(owner.references, 0u);
    EXPECT_EQ(medium.tymed, DWORD(TYMED_NULL));

    STGMEDIUM read{};
    ASSERT_EQ(m_object->GetData(&format, &read), S_OK);
    // The text replaces the "hello" from SetUp, and it is still there after the medium was
    // released.
    EXPECT_EQ(BlockText(read.hGlobal), "kept by its owner");
    ReleaseStgMedium(&read);

    STGMEDIUM wrong{};
    wrong.tymed = TYMED_ISTREAM;
    EXPECT_EQ(m_object->SetData(&format, &wrong, TRUE), DV_E_TYMED);
    wrong.tymed = TYMED_HGLOBAL;
    wrong.hGlobal = TextBlock("stale");
    // The handle is now stale, so SetData has to notice that it names no block and refuse it.
    GlobalFree(wrong.hGlobal);
    wrong.pUnkForRelease = &owner;
    // The earlier release took the count to 0. It is set back to 1 so that an unwanted release
    // would show.
    owner.references = 1;
    EXPECT_EQ(m_object->SetData(&format, &wrong, TRUE), DV_E_STGMEDIUM);
    EXPECT_EQ(owner.references, 1u) << "a failed SetData releases nothing";
    GlobalFree(ownersBlock);
    FORMATETC part = Format(kText, TYMED_HGLOBAL, DVASPECT_CONTENT, 2);
    // The medium was already released and is empty, yet the error names the index: the format is
    // judged before the medium.
    EXPECT_EQ(m_object->SetData(&part, &read, TRUE), DV_E_LINDEX);
    EXPECT_EQ(m_object->SetData(nullptr, &read, TRUE), E_INVALIDARG);
}

TEST_F(MemoryDataObjectTest, EnumeratesItsFormatsInTheOrderAdded)
{
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(m_object->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC got[3] = {};
    ULONG fetched = 0;
    // Asking for three when two exist returns S_FALSE but still delivers both, so the count and
    // not the result tells how many entries are valid.
    EXPECT_EQ(formats->Next(3, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(got[0].cfFormat, kText);
    EXPECT_EQ(got[1].cfFormat, kPrivate);
    for (const FORMATETC& f : {got[0], got[1]}) {
        EXPECT_EQ(f.tymed, DWORD(TYMED_HGLOBAL));
        EXPECT_EQ(f.dwAspect, DWORD(DVASPECT_CONTENT));
        EXPECT_EQ(f.lindex, -1);
        EXPECT_EQ(f.ptd, nullptr);
    }
    formats->Release();

    // Serves only as a start value other than null, so that null afterwards proves the failed call
    // cleared it.
    IEnumFORMATETC* none = formats;
    EXPECT_EQ(m_object->EnumFormatEtc(DATADIR_SET, &none), E_NOTIMPL);
    EXPECT_EQ(none, nullptr);
}

TEST_F(MemoryDataObjectTest, AnswersToItsInterfacesOnlyWithOneIdentity)
{
    IUnknown* unknown = nullptr;
    IDataObject* data = nullptr;
    ASSERT_EQ(m_object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    ASSERT_EQ(unknown->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)), S_OK);
    IUnknown* again = nullptr;
    // COM identity rests on this: asking for IUnknown through whichever interface must give the
    // same pointer.
    ASSERT_EQ(data->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again)), S_OK);
    EXPECT_EQ(unknown, again);
    // Three queries on top of the fixture's reference make four, so the releases count down 3, 2,
    // 1.
    EXPECT_EQ(data->Release(), 3u);
    EXPECT_EQ(again->Release(), 2u);
    EXPECT_EQ(unknown->Release(), 1u);

    for (REFIID other : {IID_IEnumFORMATETC, IID_IClassFactory, IID_IDropTarget}) {
        // Starts as a valid pointer, so the null below can only come from the refused query.
        void* result = m_object;
        EXPECT_EQ(m_object->QueryInterface(other, &result), E_NOINTERFACE);
        EXPECT_EQ(result, nullptr);
    }
    EXPECT_EQ(m_object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(m_object->AddRef(), 2u);
    EXPECT_EQ(m_object->Release(), 1u);
}

TEST_F(MemoryDataObjectTest, CanonicalFormatIsTheSameAndAdviseIsNotOffered)
{
    FORMATETC in = Format(kText);
    FORMATETC out{};
    // The result says that the output equals the input, and the output must be filled in all the
    // same.
    EXPECT_EQ(m_object->GetCanonicalFormatEtc(&in, &out), DATA_S_SAMEFORMATETC);
    EXPECT_EQ(out.cfFormat, kText);
    DWORD connection = 0;
    EXPECT_EQ(m_object->DAdvise(&in, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(m_object->DUnadvise(1), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(m_object->EnumDAdvise(nullptr), OLE_E_ADVISENOTSUPPORTED);
}

TEST(MemoryDataObject, AddingAFormatAgainReplacesItsData)
{
    MemoryDataObject* object = new MemoryDataObject;
    HGLOBAL first = TextBlock("first");
    HGLOBAL second = TextBlock("second");
    ASSERT_TRUE(object->AddData(kText, first));
    ASSERT_TRUE(object->AddData(kText, second));
    // Neither a null block nor, below, a freed one may add an entry for kPrivate; the enumeration
    // at the end would show it.
    EXPECT_FALSE(object->AddData(kPrivate, nullptr));
    // Freeing the block takes nothing from the object, and leaves a stale handle for the next
    // check.
    GlobalFree(first);
    EXPECT_FALSE(object->AddData(kPrivate, first)) << "a freed block";
    GlobalFree(second);

    FORMATETC request = Format(kText);
    STGMEDIUM medium{};
    ASSERT_EQ(object->GetData(&request, &medium), S_OK);
    EXPECT_EQ(BlockText(medium.hGlobal), "second");
    ReleaseStgMedium(&medium);
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    // One skip succeeds and the second fails, so there is exactly one entry: kText was replaced
    // and not listed twice.
    EXPECT_EQ(formats->Skip(1), S_OK);
    EXPECT_EQ(formats->Skip(1), S_FALSE);
    formats->Release();
    object->Release();
}

} // namespace

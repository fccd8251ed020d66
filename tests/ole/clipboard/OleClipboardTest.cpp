// The OLE clipboard: a source rendered into the desktop's clipboard, read back as a data
// object, and let go when it is flushed or someone else takes the clipboard.
#include "ole/MemoryDataObject.h"
#include "ole/ole.h"
#include "ole/support/OleThread.h"
#include "ole/dataobjects/DataObjectSupport.h"
#include "user/ClipboardStore.h"
#include "user/support/ChildProcesses.h"
#include "user/user.h"

#include <gtest/gtest.h>

namespace {

using vl::ole::MemoryDataObject;
using vl::test::BlockText;
using vl::test::Format;
using vl::test::References;
using vl::test::TextBlock;

// Gives each test an initialized OLE thread and a source with two formats. The fixture holds one
// reference to the source, so a count of 2 means the clipboard keeps it and 1 means it has let go.
class OleClipboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        // The number of a registered format is assigned at run time, so the tests keep it here.
        // Another process reaches the same format by registering the same name.
        m_private = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("VlOlePrivate"));
        m_source = new MemoryDataObject;
        Offer(CF_TEXT, "plain");
        Offer(m_private, "private");
    }
    void TearDown() override
    {
        // The clipboard may still hold the source at this point; OleUninitialize then flushes it
        // and drops the last reference.
        m_source->Release();
        OleUninitialize();
    }

    void Offer(CLIPFORMAT format, const std::string& text)
    {
        // The block is freed as soon as it has been added, so the source must not rely on it
        // afterwards.
        HGLOBAL block = TextBlock(text);
        m_source->AddData(format, block);
        GlobalFree(block);
    }

    // The text the clipboard's data object gives for `format`, or the error.
    static std::string Read(IDataObject* data, CLIPFORMAT format)
    {
        FORMATETC request = Format(format);
        STGMEDIUM medium{};
        const HRESULT hr = data->GetData(&request, &medium);
        // The error comes back as text, so one string comparison in a test can expect either data
        // or a certain failure.
        if (FAILED(hr))
            return "error " + std::to_string(hr);
        // Copied out before the medium is released, since the release may free the memory behind
        // the handle.
        std::string text = BlockText(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return text;
    }

    // Asks for a new data object on each call, so the answer reflects what the clipboard holds
    // now.
    static std::string ReadClipboard(CLIPFORMAT format)
    {
        IDataObject* clipboard = nullptr;
        if (OleGetClipboard(&clipboard) != S_OK)
            return "no clipboard";
        std::string text = Read(clipboard, format);
        clipboard->Release();
        return text;
    }

    CLIPFORMAT m_private = 0;
    MemoryDataObject* m_source = nullptr;
};

TEST_F(OleClipboardTest, SourceIsRenderedIntoTheDesktopClipboardAndReadBack)
{
    ASSERT_EQ(OleSetClipboard(m_source), S_OK);
    EXPECT_EQ(OleIsCurrentClipboard(m_source), S_OK);
    EXPECT_EQ(References(m_source), 2u) << "the clipboard keeps the source";

    // What the desktop holds, for every process.
    const vl::user::ClipboardContent stored = vl::user::CurrentClipboardStore()->Read();
    // Read from the store itself, without OLE in between: the formats stand there already
    // rendered, in the order they were offered.
    ASSERT_EQ(stored.entries.size(), 2u);
    EXPECT_EQ(stored.entries[0].bytes, "plain");
    EXPECT_EQ(stored.entries[1].name, "VlOlePrivate");
    EXPECT_NE(GetClipboardOwner(), nullptr);

    IDataObject* clipboard = nullptr;
    ASSERT_EQ(OleGetClipboard(&clipboard), S_OK);
    EXPECT_EQ(Read(clipboard, m_private), "private");
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(clipboard->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    // Room for three where two exist: Next then returns S_FALSE, and the count tells how many
    // entries are filled.
    FORMATETC listed[3];
    ULONG count = 0;
    EXPECT_EQ(formats->Next(3, listed, &count), S_FALSE);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(listed[0].cfFormat, CF_TEXT);
    EXPECT_EQ(listed[1].cfFormat, m_private);
    formats->Release();

    // After the unknown format, each request keeps CF_TEXT and spoils one more field, so the error
    // tells which field was refused. The usual lindex is -1, which is why 0 fails.
    const struct {
        FORMATETC request;
        HRESULT result;
    } kQueries[] = {
        {Format(CF_TEXT), S_OK},
        {Format(CF_HDROP), DV_E_FORMATETC},
        {Format(CF_TEXT, TYMED_ISTREAM), DV_E_TYMED},
        {Format(CF_TEXT, TYMED_HGLOBAL, DVASPECT_ICON), DV_E_DVASPECT},
        {Format(CF_TEXT, TYMED_HGLOBAL, DVASPECT_CONTENT, 0), DV_E_LINDEX},
    };
    // Taken by value because the table is const while both calls want a pointer to a FORMATETC
    // they could change.
    for (auto c : kQueries) {
        EXPECT_EQ(clipboard->QueryGetData(&c.request), c.result) << c.request.cfFormat;
        // Zeroed, so that after a refused request the release below finds an empty medium and does
        // nothing.
        STGMEDIUM medium{};
        EXPECT_EQ(clipboard->GetData(&c.request, &medium), c.result) << c.request.cfFormat;
        ReleaseStgMedium(&medium);
    }
    clipboard->Release();
}

TEST_F(OleClipboardTest, FlushLetsGoOfTheSourceAndKeepsItsData)
{
    ASSERT_EQ(OleSetClipboard(m_source), S_OK);
    // The data was rendered when the source was set, so the read after the flush must still give
    // "plain".
    Offer(CF_TEXT, "changed after");  // the clipboard has its own copy
    ASSERT_EQ(OleFlushClipboard(), S_OK);
    EXPECT_EQ(References(m_source), 1u);
    EXPECT_EQ(OleIsCurrentClipboard(m_source), S_FALSE);
    EXPECT_EQ(ReadClipboard(CF_TEXT), "plain");
}

TEST_F(OleClipboardTest, AnotherSourceOrAnEmptyingLetsGoOfTheFirst)
{
    MemoryDataObject* second = new MemoryDataObject;
    HGLOBAL block = TextBlock("second");
    second->AddData(CF_TEXT, block);
    GlobalFree(block);

    ASSERT_EQ(OleSetClipboard(m_source), S_OK);
    ASSERT_EQ(OleSetClipboard(second), S_OK);
    EXPECT_EQ(References(m_source), 1u);
    EXPECT_EQ(OleIsCurrentClipboard(second), S_OK);
    // The new source replaces the whole content. The private format was offered only by the first,
    // so it is gone and not merged in.
    EXPECT_EQ(ReadClipboard(m_private), "error " + std::to_string(DV_E_FORMATETC)) << "the first one's formats went";

    // A plain opener of this process empties it: the owner hears at once.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(References(second), 1u);
    EXPECT_EQ(OleIsCurrentClipboard(second), S_FALSE);

    ASSERT_EQ(OleSetClipboard(second), S_OK);
    // A null source empties the clipboard: the reference is dropped and no format remains.
    ASSERT_EQ(OleSetClipboard(nullptr), S_OK);
    EXPECT_EQ(References(second), 1u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    second->Release();
}

TEST_F(OleClipboardTest, ACopyInAnotherProcessReplacesTheSourceAndIsReadHere)
{
    test::ChildProcesses children(VL_CLIPBOARD_CHILD);
    ASSERT_EQ(OleSetClipboard(m_source), S_OK);
    // The child puts its text under the same registered name, which is how it can be read here
    // through m_private.
    const PROCESS_INFORMATION child = children.Start("copy \"from afar\" VlOlePrivate");
    EXPECT_EQ(test::ChildProcesses::ExitCodeAfterEnd(child), 0u);
    // The other process's emptying arrives as a posted message.
    EXPECT_TRUE(test::WaitUntil([&] {
        // Messages are pumped on each attempt, because this thread learns of the emptying only by
        // dispatching them. Waiting without the pump would leave the reference count at 2.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        return References(m_source) == 1;
    }));
    EXPECT_EQ(OleIsCurrentClipboard(m_source), S_FALSE);
    // "from afar" has 9 characters and the NUL makes 10. The length is given because a string
    // built from the pointer alone would stop before the NUL.
    EXPECT_EQ(ReadClipboard(m_private), std::string("from afar", 10)) << "with the child's NUL";
}

TEST_F(OleClipboardTest, LeavingTheObjectModelFlushesTheThreadsSource)
{
    // The source is set on another thread, whose OLE initialization ends with it. That end must
    // release the source yet leave the data for this thread to read.
    vl::test::OnOleThread([&] { ASSERT_EQ(OleSetClipboard(m_source), S_OK); });
    EXPECT_EQ(References(m_source), 1u);
    EXPECT_EQ(ReadClipboard(CF_TEXT), "plain");
}

TEST(OleInitializationRequired, ClipboardAndDragDropRefuseAThreadWithoutIt)
{
    vl::test::OnOleThread(
        [] {
            ASSERT_EQ(CoInitialize(nullptr), S_OK);  // the object model alone is not enough
            MemoryDataObject* data = new MemoryDataObject;
            IDataObject* out = nullptr;
            DWORD effect = 7;
            // The calls run while the table is being built, in the order listed, so all the
            // results exist before the first check. RegisterDragDrop gets null arguments and still
            // answers with the missing initialization, so that is tested first.
            const struct {
                const char* call;
                HRESULT result;
            } kCalls[] = {
                {"OleSetClipboard", OleSetClipboard(data)},
                {"OleGetClipboard", OleGetClipboard(&out)},
                {"OleFlushClipboard", OleFlushClipboard()},
                {"RegisterDragDrop", RegisterDragDrop(nullptr, nullptr)},
                {"DoDragDrop", DoDragDrop(data, nullptr, DROPEFFECT_COPY, &effect)},
            };
            for (const auto& c : kCalls)
                EXPECT_EQ(c.result, CO_E_NOTINITIALIZED) << c.call;
            EXPECT_EQ(out, nullptr);
            // Only the creating reference is left: the refused calls kept none.
            EXPECT_EQ(References(data), 1u);
            data->Release();
            CoUninitialize();
        },
        false);
}

} // namespace

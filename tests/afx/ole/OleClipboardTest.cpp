// A data source handed to the clipboard, and the clipboard read back through COleDataObject.
#include "afx/afxole.h"

#include "kernel/globalmem.h"
#include "user/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Puts the bare characters into a movable block, without a closing NUL, so a reader must take the
// length from GlobalSize: "text" is 4 bytes. The block belongs to the caller until it is handed
// on.
HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

// Counts the sources the clipboard has deleted.
int g_deleted = 0;
class CCountedSource : public COleDataSource {
public:
    ~CCountedSource() override { ++g_deleted; }
};

TEST(AfxOleClipboard, TheClipboardOwnsTheSourceAndDeletesItWhenItLetsGo)
{
    ASSERT_TRUE(AfxOleInit());
    const CLIPFORMAT custom = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("VlAfxCustom"));
    // On the heap, because the clipboard decides when it is deleted. After SetClipboard the test
    // no longer touches this pointer.
    auto* source = new CCountedSource;
    source->CacheGlobalData(CF_TEXT, TextBlock("first"));
    source->CacheGlobalData(CF_TEXT, TextBlock("text"));  // in place of the first
    source->CacheGlobalData(custom, TextBlock("custom"));
    source->SetClipboard();
    EXPECT_EQ(g_deleted, 0);

    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    EXPECT_TRUE(clipboard.IsDataAvailable(custom));
    // A format that was not offered is reported as absent, and asking for it all the same gives
    // null.
    EXPECT_FALSE(clipboard.IsDataAvailable(CF_HDROP));
    EXPECT_EQ(clipboard.GetGlobalData(CF_HDROP), nullptr);
    HGLOBAL text = clipboard.GetGlobalData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(text)), GlobalSize(text)), "text");
    GlobalUnlock(text);
    // The block that GetGlobalData returned is the caller's to free.
    GlobalFree(text);

    auto* next = new CCountedSource;
    next->CacheGlobalData(CF_TEXT, TextBlock("next"));
    next->SetClipboard();
    EXPECT_EQ(g_deleted, 1) << "the first source went when the second took the clipboard";
    EXPECT_FALSE(clipboard.IsDataAvailable(custom)) << "the wrapper reads the clipboard as it is now";
    // Flushing leaves the rendered data on the clipboard and lets go of the source, so the second
    // deletion happens here.
    ASSERT_EQ(OleFlushClipboard(), S_OK);
    EXPECT_EQ(g_deleted, 2);
    EXPECT_TRUE(clipboard.IsDataAvailable(CF_TEXT)) << "flushed data stays";
}

TEST(AfxOleClipboard, ARefusedClipboardThrowsAndTheSourceStaysTheCallers)
{
    ASSERT_TRUE(AfxOleInit());
    ASSERT_TRUE(OpenClipboard(nullptr));  // someone else has it open
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, TextBlock("text"));
    // Starts as success, so a SetClipboard that throws nothing fails the comparison below.
    SCODE thrown = S_OK;
    try {
        source->SetClipboard();
    } catch (COleException* e) {
        thrown = e->m_sc;
        // Framework exceptions are thrown as pointers, and whoever catches one has to delete it.
        e->Delete();
    }
    // Closed before the checks, so the clipboard is free again however they turn out.
    CloseClipboard();
    EXPECT_EQ(thrown, CLIPBRD_E_CANT_OPEN);
    // InternalRelease returns the references that remain; 0 means the test held the last one and
    // the source is now gone.
    EXPECT_EQ(source->InternalRelease(), 0u) << "the creator's reference was still there";
}

} // namespace

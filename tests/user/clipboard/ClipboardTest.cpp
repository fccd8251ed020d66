// The clipboard within one process, on a private desktop and on none (a refused desktop).
#include "user/user.h"

#include "kernel/globalmem.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// An empty string skips the copy and yields a block of size zero. The caller owns the block until
// SetClipboardData accepts it; from then on the clipboard frees it.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// The length comes from GlobalSize and not from a terminator, so embedded and trailing NULs are
// part of the comparison.
std::string BytesOf(HGLOBAL block)
{
    const void* bytes = GlobalLock(block);
    std::string copy(static_cast<const char*>(bytes), GlobalSize(block));
    GlobalUnlock(block);
    return copy;
}

// Locking a freed handle gives null, so false means the block is gone. The comma expression undoes
// the lock of a live block, leaving its lock count as it was.
bool IsBlock(HGLOBAL block)
{
    return GlobalLock(block) && (GlobalUnlock(block), true);
}

// Runs `call` on a thread of its own, as another opener in this process would.
template <typename Call>
auto OnOtherThread(Call call)
{
    // The thread writes this local by reference, which is sound because join() comes before the
    // return.
    decltype(call()) result{};
    std::thread([&] { result = call(); }).join();
    return result;
}

enum class Where { Desktop, NoDesktop };

// Each test runs once for each value of Where, and the same expectations hold whether the content
// goes through the desktop's store or stays in the process.
class ClipboardTest : public testing::TestWithParam<Where> {
protected:
    // The mode must change before the test's first clipboard call, while the directory is still
    // unused.
    void SetUp() override
    {
        if (GetParam() == Where::NoDesktop)
            ::chmod(m_desktop.Path().c_str(), 0755);  // open to others: refused
    }
    // Closes until a close fails, so a test that stopped early does not hand an open clipboard to
    // the next one.
    void TearDown() override
    {
        while (CloseClipboard()) {
        }
    }

    // Tells the two parameters apart: the file appears only where the desktop directory was
    // accepted.
    bool DesktopStoreExists() const { return std::filesystem::exists(m_desktop / "clipboard"); }

    vl::test::TempDir m_desktop;
    vl::test::ScopedEnv m_env{"VL_DESKTOP", m_desktop.Path().c_str()};
};

TEST_P(ClipboardTest, EachFormatComesBackWithItsExactBytes)
{
    const UINT registered = RegisterClipboardFormatA("VlClipboardTestFormat");
    ASSERT_GE(registered, 0xC000u);
    // The bytes are chosen to catch text handling: embedded NULs, bytes above 0x7F, a drop list of
    // nothing but NULs, and a registered format with no bytes at all.
    const struct {
        UINT format;
        std::string bytes;
    } kCases[] = {
        {CF_TEXT, std::string("plain text", 11)},
        {CF_OEMTEXT, std::string("oem \x82", 6)},
        {CF_DIB, std::string("\x28\0\0\0\x10\0\0\0\0\xff", 10)},
        {CF_UNICODETEXT, std::string("h\0i\0\0\0", 6)},
        {CF_HDROP, std::string(21, '\0')},
        {CF_LOCALE, std::string("\x09\x04\0\0", 4)},
        {registered, std::string()},
    };
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    for (const auto& c : kCases)
        ASSERT_NE(SetClipboardData(c.format, BlockOf(c.bytes)), nullptr) << c.format;
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(DesktopStoreExists(), GetParam() == Where::Desktop);

    EXPECT_EQ(CountClipboardFormats(), static_cast<int>(std::size(kCases)));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Zero asks for the first format, and each answer is passed back in to get the next one.
    UINT listed = 0;
    for (const auto& c : kCases) {
        EXPECT_TRUE(IsClipboardFormatAvailable(c.format)) << c.format;
        HGLOBAL block = GetClipboardData(c.format);
        ASSERT_NE(block, nullptr) << c.format;
        EXPECT_EQ(BytesOf(block), c.bytes) << c.format;
        listed = EnumClipboardFormats(listed);
        EXPECT_EQ(listed, c.format) << "in the order they were set";
    }
    // Zero is also what a failed enumeration returns. NO_ERROR marks this one as the end of the
    // list.
    EXPECT_EQ(EnumClipboardFormats(listed), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(CloseClipboard());
}

TEST_P(ClipboardTest, OneOpenerAtATimeAndOnlyTheOpenerWrites)
{
    // Results are reduced to BOOL so that one loop can check calls of different types. Each of
    // these needs the calling thread to be the opener.
    const std::function<BOOL()> kOpenerCalls[] = {
        [] { return EmptyClipboard(); },
        [] { return SetClipboardData(CF_TEXT, BlockOf("x")) != nullptr; },
        [] { return GetClipboardData(CF_TEXT) != nullptr; },
        [] { return EnumClipboardFormats(0) != 0; },
        [] { return CloseClipboard(); },
    };
    for (const auto& call : kOpenerCalls) {
        // Cleared first, so an error left by the previous call cannot satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(call()) << "with the clipboard closed";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    }

    ASSERT_TRUE(OpenClipboard(nullptr));
    // Opens are not counted: the single CloseClipboard below is enough for another thread to open
    // it afterwards.
    EXPECT_TRUE(OpenClipboard(nullptr)) << "the opener may open again";
    // The last error belongs to a thread, so it is read on the thread that made the call and
    // handed back as the result.
    EXPECT_EQ(OnOtherThread([] { return OpenClipboard(nullptr) ? NO_ERROR : GetLastError(); }),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    for (const auto& call : kOpenerCalls)
        EXPECT_FALSE(OnOtherThread(call)) << "from a thread that did not open it";
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_TEXT, BlockOf("mine")), nullptr);
    EXPECT_TRUE(OnOtherThread([] { return IsClipboardFormatAvailable(CF_TEXT); })) << "seen before the close";
    ASSERT_TRUE(CloseClipboard());

    // The thread that opens must also close, so both happen inside the one lambda. The content
    // outlives the first opener's close.
    EXPECT_TRUE(OnOtherThread([] {
        const bool read = OpenClipboard(nullptr) && BytesOf(GetClipboardData(CF_TEXT)) == "mine";
        return CloseClipboard() && read;
    }));
}

TEST_P(ClipboardTest, BlocksLastUntilTheirFormatChangesOrTheClipboardCloses)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL given = BlockOf("first");
    // The same handle comes back on success, and from here the test may look at the block but no
    // longer frees it.
    ASSERT_EQ(SetClipboardData(CF_TEXT, given), given);
    EXPECT_EQ(GetClipboardData(CF_TEXT), given) << "the clipboard hands back what it was given";
    HGLOBAL replacement = BlockOf("second");
    ASSERT_EQ(SetClipboardData(CF_TEXT, replacement), replacement);
    EXPECT_FALSE(IsBlock(given)) << "the clipboard frees the block it no longer holds";
    ASSERT_TRUE(CloseClipboard());
    // Closing frees the block but not the content. The next GetClipboardData therefore makes a new
    // block holding the same bytes.
    EXPECT_FALSE(IsBlock(replacement));

    // Taken after the first write is complete, as the base for the two comparisons below:
    // unchanged by a read, one higher after an emptying.
    const DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL read = GetClipboardData(CF_TEXT);
    // Within one opening, a second read gives the same block and not another copy.
    EXPECT_EQ(GetClipboardData(CF_TEXT), read);
    EXPECT_EQ(BytesOf(read), "second");
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsBlock(read));
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "reading changes nothing";

    ASSERT_TRUE(OpenClipboard(nullptr));
    read = GetClipboardData(CF_TEXT);
    // Emptying also frees blocks that were handed out for reading, so a reader must copy what it
    // needs before this call.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsBlock(read));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence + 1);
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_P(ClipboardTest, RefusedDataLeavesTheClipboardAsItWas)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_TEXT, BlockOf("kept")), nullptr);
    // Freed at once, to give the table a handle that was valid once.
    HGLOBAL freed = BlockOf("gone");
    GlobalFree(freed);
    // The table is built while the clipboard is open, because its last row calls GetClipboardData.
    // That row offers a block already held as CF_TEXT; accepting it would put one block under two
    // formats, each with a claim to free it.
    const struct {
        const char* what;
        UINT format;
        HANDLE data;
        DWORD error;
    } kCases[] = {
        {"a bitmap handle", CF_BITMAP, BlockOf("bits"), ERROR_INVALID_PARAMETER},
        {"rendering later", CF_TEXT, nullptr, ERROR_INVALID_PARAMETER},
        {"no format", 0, BlockOf("x"), ERROR_INVALID_PARAMETER},
        {"a freed block", CF_TEXT, freed, ERROR_INVALID_HANDLE},
        {"the clipboard's own block", CF_DIB, GetClipboardData(CF_TEXT), ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : kCases) {
        SetLastError(0);
        EXPECT_EQ(SetClipboardData(c.format, c.data), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    ASSERT_TRUE(CloseClipboard());
    // None of the refused formats was added, and the refused CF_TEXT attempts did not displace the
    // first text.
    EXPECT_EQ(CountClipboardFormats(), 1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), "kept");
}

TEST_P(ClipboardTest, RegisteredFormatsAreNamedAsFirstSpelled)
{
    const UINT format = RegisterClipboardFormatA("Velmora Item List");
    ASSERT_GE(format, 0xC000u);
    // Names match without regard to case but only as a whole: the shorter "Velmora Item" gets
    // another number.
    EXPECT_EQ(RegisterClipboardFormatA("VELMORA item list"), format);
    EXPECT_NE(RegisterClipboardFormatA("Velmora Item"), format);
    EXPECT_EQ(RegisterWindowMessageA("velmora item list"), format) << "one table with messages";

    char name[64];
    EXPECT_EQ(GetClipboardFormatNameA(format, name, sizeof name), 17);
    EXPECT_STREQ(name, "Velmora Item List");
    // A buffer of 8 holds 7 characters and the NUL, so the name is cut to "Velmora" and the result
    // counts what was copied.
    EXPECT_EQ(GetClipboardFormatNameA(format, name, 8), 7);
    EXPECT_STREQ(name, "Velmora");
    // CF_TEXT is predefined and has no registered name. 0xFFFF lies in the registered range but
    // was not handed out here.
    for (UINT unnamed : {static_cast<UINT>(CF_TEXT), 0xFFFFu})
        EXPECT_EQ(GetClipboardFormatNameA(unnamed, name, sizeof name), 0) << unnamed;
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
}

TEST_P(ClipboardTest, OwnerIsTheEmptyingWindowAndHearsWhenItIsReplaced)
{
    WNDCLASSA wc{};
    // The caption is the record that the message arrived, since a lambda used as a window
    // procedure can capture nothing.
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROYCLIPBOARD)
            SetWindowTextA(hwnd, "destroyed");
        return DefWindowProcA(hwnd, message, wParam, lParam);
    };
    wc.lpszClassName = "VlClipboardOwner";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND owner = CreateWindowExA(0, "VlClipboardOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);

    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_EQ(GetClipboardOwner(), nullptr) << "opening alone does not make an owner";
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);

    // Emptying under a null window takes ownership away without giving it to another. The owner
    // belongs to this thread, so its caption is read straight away, with no waiting.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    char caption[32];
    GetWindowTextA(owner, caption, sizeof caption);
    EXPECT_STREQ(caption, "destroyed");
    EXPECT_EQ(GetClipboardOwner(), nullptr);

    // The window becomes owner again first; otherwise the null result after DestroyWindow would
    // prove nothing.
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    DestroyWindow(owner);
    EXPECT_EQ(GetClipboardOwner(), nullptr) << "a destroyed owner is none";
}

// The generator puts the name of the parameter into the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Stores, ClipboardTest, testing::Values(Where::Desktop, Where::NoDesktop),
                         [](const testing::TestParamInfo<Where>& info) {
                             return info.param == Where::Desktop ? "Desktop" : "NoDesktop";
                         });

} // namespace

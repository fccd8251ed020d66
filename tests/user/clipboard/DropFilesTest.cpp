// File lists by content: what MakeDropFiles builds DragQueryFileA reads, and a damaged
// block holds no file and is never read past its end.
#include "user/user.h"

#include "kernel/globalmem.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// As a file index, this value asks DragQueryFileA for the number of files.
constexpr UINT kCount = 0xFFFFFFFF;

// Wraps raw bytes without checking them, so that tests can pass lists MakeDropFiles would not
// build. DragFinish frees the block.
HDROP DropOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

// pFiles is the offset of the list from the start of the block. The header takes 20 bytes, so 20
// means a list that follows directly.
std::string Header(DWORD pFiles, BOOL wide)
{
    DROPFILES header{};
    header.pFiles = pFiles;
    header.pt = {12, 34};
    header.fWide = wide;
    return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

TEST(DropFilesTest, QueriesCountMeasureAndCopyWithinTheBuffer)
{
    const HDROP drop = static_cast<HDROP>(vl::user::MakeDropFiles({"C:\\a.txt", "C:\\dir\\longer name.itm"}));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DragQueryFileA(drop, kCount, nullptr, 0), 2u);
    // A null buffer asks for the length whatever the size says. With a buffer, the result is the
    // number of characters copied without the NUL, so 22 characters need a size of 23.
    const struct {
        UINT index;
        bool buffer;
        UINT size;
        UINT result;
        const char* copied;
    } kCases[] = {
        {0, false, 0, 8, nullptr},   // the length without the NUL
        {1, false, 99, 22, nullptr},
        {0, true, 9, 8, "C:\\a.txt"},
        {1, true, 23, 22, "C:\\dir\\longer name.itm"},
        {1, true, 7, 6, "C:\\dir"},  // cut to size-1 and terminated
        {0, true, 1, 0, ""},
        {0, true, 0, 0, "untouched"},
        {2, true, 99, 0, "untouched"},  // past the last file
    };
    for (const auto& c : kCases) {
        // Refilled for each case, so "untouched" shows that the call wrote nothing, while an empty
        // string shows that it wrote a lone NUL.
        char buffer[64] = "untouched";
        EXPECT_EQ(DragQueryFileA(drop, c.index, c.buffer ? buffer : nullptr, c.size), c.result)
            << c.index << " size " << c.size;
        if (c.copied) {
            EXPECT_STREQ(buffer, c.copied) << c.index << " size " << c.size;
        }
    }
    POINT pt{-1, -1};
    EXPECT_TRUE(DragQueryPoint(drop, &pt)) << "in the client area";
    EXPECT_EQ(pt.x, 0);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileA(drop, kCount, nullptr, 0), 0u) << "finished, the block is gone";
}

TEST(DropFilesTest, WideListsAreReadAsAnsi)
{
    // Eight two-byte units: four for the first path and one NUL, then "x" and its NUL, then the
    // NUL that ends the list.
    const std::string list("C\0:\0\\\0\xe9\0\0\0x\0\0\0\0\0", 16);
    const HDROP drop = DropOf(Header(sizeof(DROPFILES), TRUE) + list);
    ASSERT_EQ(DragQueryFileA(drop, kCount, nullptr, 0), 2u);
    char path[16];
    // Four wide characters become four bytes, with the unit 0x00E9 turning into the single byte
    // 0xE9.
    EXPECT_EQ(DragQueryFileA(drop, 0, path, sizeof path), 4u);
    EXPECT_STREQ(path, "C:\\\xe9");
    POINT pt;
    EXPECT_TRUE(DragQueryPoint(drop, &pt));
    EXPECT_EQ(pt.y, 34);
    DragFinish(drop);
}

TEST(DropFilesTest, DamagedBlocksHoldNoFile)
{
    // Offsets are measured against the block's real size. With 20 header bytes and 3 of list the
    // block ends at 23, so an offset of 23 leaves no list. In the wide case 5 bytes hold "a", its
    // NUL and only half of the final NUL.
    const struct {
        const char* what;
        std::string bytes;
    } kCases[] = {
        {"shorter than the header", Header(20, FALSE).substr(0, 19)},
        {"list past the end", Header(400, FALSE) + std::string("a\0\0", 3)},
        {"list at the very end", Header(23, FALSE) + std::string("a\0\0", 3)},
        {"no end at all", Header(20, FALSE) + "abc"},
        {"a path without the list's end", Header(20, FALSE) + std::string("abc\0", 4)},
        {"wide, an odd byte short", Header(20, TRUE) + std::string("a\0\0\0\0", 5)},
    };
    for (const auto& c : kCases) {
        const HDROP drop = DropOf(c.bytes);
        char path[8] = "x";
        EXPECT_EQ(DragQueryFileA(drop, kCount, nullptr, 0), 0u) << c.what;
        EXPECT_EQ(DragQueryFileA(drop, 0, path, sizeof path), 0u) << c.what;
        EXPECT_STREQ(path, "x") << c.what;
        DragFinish(drop);
    }
    EXPECT_EQ(DragQueryFileA(nullptr, kCount, nullptr, 0), 0u);
}

TEST(DropFilesTest, ListsWithAnEmptyOrCutPathAreNotBuilt)
{
    // An empty path would read as the end of the list, and an embedded NUL would split one path
    // into two. One bad path refuses the whole list, even next to a good one.
    for (const std::string& bad : {std::string(), std::string("a\0b", 3)}) {
        SetLastError(0);
        EXPECT_EQ(vl::user::MakeDropFiles({"C:\\fine", bad}), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

} // namespace

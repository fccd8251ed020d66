// The desktop folder: paths parsed into item identifier lists, and data objects over lists
// that carry them as a "Shell IDList Array" and as a file list.
#include "shell/shell.h"

#include "kernel/Paths.h"
#include "kernel/globalmem.h"
#include "support/TempDir.h"
#include "user/user.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Tests the desktop folder from path to data object and back. Parse turns a Windows path into an
// item identifier list, GetUIObjectOf wraps lists in a data object, and Bytes copies one format
// out of it so that the layout can be checked by hand. The fixture supplies a real file and its
// directory, since parsing looks at the disk. Lists belong to the caller, who frees them with
// ILFree; the folder and data objects are released through their own counts.
std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

class DesktopFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SHGetDesktopFolder(&m_desktop), S_OK);
        // The temporary stream closes at the end of the statement, so the file exists before any
        // test parses its path.
        std::ofstream(m_dir / "a.itm") << "item";
        m_file = vl::kernel::ToWindowsPath(m_dir / "a.itm");
        m_folder = vl::kernel::ToWindowsPath(m_dir.Path().string());
    }
    void TearDown() override { m_desktop->Release(); }

    HRESULT Parse(const std::string& path, LPITEMIDLIST* list, ULONG* attributes = nullptr, ULONG* eaten = nullptr)
    {
        // ParseDisplayName takes a writable string, so it gets a local copy and not the caller's
        // text.
        std::u16string name = Wide(path);
        return m_desktop->ParseDisplayName(nullptr, nullptr, name.data(), eaten, list, attributes);
    }

    // The bytes of the format in a data object.
    static std::string Bytes(IDataObject* data, CLIPFORMAT format)
    {
        FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        // Failure gives an empty string, which the size check in the caller then catches.
        if (FAILED(data->GetData(&request, &medium)))
            return {};
        const char* at = static_cast<const char*>(GlobalLock(medium.hGlobal));
        // The length comes from the block itself, as the bytes may hold nulls. They are copied
        // while the block is locked, since the medium is released just below.
        std::string bytes(at, GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return bytes;
    }

    vl::test::TempDir m_dir;
    std::string m_file, m_folder;
    IShellFolder* m_desktop = nullptr;
};

TEST_F(DesktopFolderTest, ParsedItemsGiveAnIdListArrayAndAFileList)
{
    LPITEMIDLIST lists[2] = {};
    // The attributes go both ways: going in they are the bits asked about, coming out the ones
    // that hold. For a file the folder bit and the extra 0x1 must be cleared.
    ULONG attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | 0x1, eaten = 0;
    ASSERT_EQ(Parse(m_file, &lists[0], &attributes, &eaten), S_OK);
    EXPECT_EQ(attributes, static_cast<ULONG>(SFGAO_FILESYSTEM)) << "only what was asked and is true";
    EXPECT_EQ(eaten, m_file.size());
    attributes = SFGAO_FOLDER;
    // The trailing backslash is accepted here and is absent from the path that comes back in the
    // file list.
    ASSERT_EQ(Parse(m_folder + "\\", &lists[1], &attributes), S_OK);
    EXPECT_EQ(attributes, static_cast<ULONG>(SFGAO_FOLDER));

    IDataObject* data = nullptr;
    ASSERT_EQ(m_desktop->GetUIObjectOf(nullptr, 2, const_cast<LPCITEMIDLIST*>(lists), IID_IDataObject, nullptr,
                                       reinterpret_cast<void**>(&data)),
              S_OK);
    const std::string array = Bytes(data, static_cast<CLIPFORMAT>(RegisterClipboardFormatA(CFSTR_SHELLIDLIST)));
    ASSERT_GE(array.size(), sizeof(UINT) * 4);
    // The array opens with the item count, then the offset of the parent list, then one offset for
    // each item, all counted from the start of the block. Two items therefore need four numbers:
    // 2, parent, first, second.
    UINT header[4];
    std::memcpy(header, array.data(), sizeof header);
    EXPECT_EQ(header[0], 2u);
    // Checked before the substr below, which throws if its start lies beyond the string.
    ASSERT_LT(header[1], array.size());
    // An empty list is nothing but its two-byte zero terminator.
    EXPECT_EQ(array.substr(header[1], 2), std::string(2, '\0')) << "the parent is the desktop, the empty list";
    for (int i = 0; i < 2; ++i) {
        const size_t size = vl::shell::IdListSize(lists[i]);
        ASSERT_LE(header[i + 2] + size, array.size());
        EXPECT_EQ(array.substr(header[i + 2], size), std::string(reinterpret_cast<const char*>(lists[i]), size)) << i;
    }

    const std::string files = Bytes(data, CF_HDROP);
    // DragQueryFileA works on a global memory handle, and Bytes has already released the original,
    // so the copy is put into a new block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, files.size());
    std::memcpy(GlobalLock(block), files.data(), files.size());
    GlobalUnlock(block);
    const HDROP drop = static_cast<HDROP>(block);
    ASSERT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    char path[MAX_PATH];
    DragQueryFileA(drop, 0, path, sizeof path);
    EXPECT_EQ(path, m_file);
    DragQueryFileA(drop, 1, path, sizeof path);
    EXPECT_EQ(path, m_folder);
    // Frees the block allocated above, so there is no GlobalFree.
    DragFinish(drop);
    data->Release();

    IMalloc* allocator = nullptr;
    ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
    EXPECT_EQ(allocator->DidAlloc(lists[0]), 1) << "lists are the shell allocator's";
    allocator->Release();
    for (LPITEMIDLIST list : lists)
        ILFree(list);
    // Freeing a null list must do no harm.
    ILFree(nullptr);
}

TEST_F(DesktopFolderTest, PathsThatAreNotAbsoluteOrDoNotExistAreRefused)
{
    const struct {
        std::string path;
        HRESULT result;
    } kCases[] = {
        {m_folder + "\\missing.itm", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"relative\\a.itm", E_INVALIDARG},
        {"\\no\\drive", E_INVALIDARG},
        {m_folder + "\\..\\a.itm", E_INVALIDARG},
        {m_folder + "\\\\a.itm", E_INVALIDARG},
        {"", E_INVALIDARG},
    };
    // The malformed paths must give E_INVALIDARG and not the missing-file error, even the doubled
    // backslash, which a lenient parser would resolve to the existing file.
    for (const auto& c : kCases) {
        // Starting from a junk pointer shows that a failed call clears the result; a null start
        // would prove nothing.
        LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(1);
        EXPECT_EQ(Parse(c.path, &list), c.result) << c.path;
        EXPECT_EQ(list, nullptr) << c.path;
    }
    EXPECT_EQ(m_desktop->ParseDisplayName(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(DesktopFolderTest, DataObjectsAreRefusedForForeignListsAndOtherInterfaces)
{
    LPITEMIDLIST ours = nullptr;
    ASSERT_EQ(Parse(m_file, &ours), S_OK);
    // An item begins with its own size in two bytes, low byte first. The 5 covers the size field
    // and three bytes of content, and the two zeros after it end the list, so this one is well
    // formed but not ours.
    const BYTE foreignBytes[] = {5, 0, 0x1F, 0x50, 0x60, 0, 0};  // an item of another encoding
    // A size of 1 is less than the two bytes of the size field, so the item cannot be valid.
    const BYTE damagedBytes[] = {1, 0, 0, 0};                     // a size below the item's own
    const auto foreign = reinterpret_cast<LPCITEMIDLIST>(foreignBytes);
    const auto damaged = reinterpret_cast<LPCITEMIDLIST>(damagedBytes);
    // The first case puts a good list before the foreign one: a single bad entry refuses the whole
    // call.
    const struct {
        const char* what;
        std::vector<LPCITEMIDLIST> lists;
        IID interface;
        HRESULT result;
    } kCases[] = {
        {"a foreign list", {ours, foreign}, IID_IDataObject, E_INVALIDARG},
        {"a damaged list", {damaged}, IID_IDataObject, E_INVALIDARG},
        {"no list", {}, IID_IDataObject, E_INVALIDARG},
        {"another interface", {ours}, IID_IDropTarget, E_NOINTERFACE},
    };
    // Each case is copied because the call wants a pointer to non-const list entries, which a
    // const vector does not give.
    for (auto c : kCases) {
        // Any non-null address will do, so that the check for null after the call means something.
        void* object = &c;
        EXPECT_EQ(m_desktop->GetUIObjectOf(nullptr, static_cast<UINT>(c.lists.size()), c.lists.data(), c.interface,
                                           nullptr, &object),
                  c.result)
            << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
    }
    ILFree(ours);
}

} // namespace

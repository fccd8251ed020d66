/*
 * Packs file paths into a global memory block headed by DROPFILES and answers the drag-and-drop
 * queries from such blocks. MakeDropFiles writes byte strings, while the reader also accepts
 * UTF-16 and converts it to the ANSI code page. Each file query locks the block, parses the whole
 * list and unlocks it, so nothing is kept between calls. DragFinish frees the block, so queries
 * have to come before it.
 */
#include "user/dropfiles.h"

#include "kernel/errors.h"
#include "kernel/globalmem.h"
#include "kernel/text.h"

#include <cstring>
#include <optional>

namespace {

constexpr UINT kCountQuery = 0xFFFFFFFF;

// The paths of a block, read within its size; empty when the block is damaged.
std::vector<std::string> PathsOf(const BYTE* block, size_t size)
{
    if (size < sizeof(DROPFILES))
        return {};
    DROPFILES header;
    std::memcpy(&header, block, sizeof header);
    std::vector<std::string> paths;
    const size_t unit = header.fWide ? 2 : 1;
    std::u16string wide;
    std::string path;
    // The size is at least that of the header, so the subtraction cannot wrap, and the bound keeps
    // the second byte of a wide unit inside the block.
    for (size_t at = header.pFiles; at <= size - unit; at += unit) {
        const char16_t c = header.fWide ? static_cast<char16_t>(block[at] | (block[at + 1] << 8)) : block[at];
        if (c != 0) {
            header.fWide ? wide.push_back(c) : path.push_back(static_cast<char>(c));
            continue;
        }
        if (!wide.empty()) {
            // The first call asks for the length, the second fills the string.
            const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                                   0, nullptr, nullptr);
            path.resize(static_cast<size_t>(length));
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), path.data(), length,
                                nullptr, nullptr);
            wide.clear();
        }
        // A zero with no characters before it closes the list: "a", 0, "bc", 0, 0 gives two paths.
        if (path.empty())
            return paths;  // the list's end
        paths.push_back(std::move(path));
        path.clear();
    }
    return {};  // no end within the block
}

std::optional<std::vector<std::string>> PathsOf(HDROP drop)
{
    HGLOBAL block = reinterpret_cast<HGLOBAL>(drop);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
    // No value means the lock failed; an empty list means no paths or a damaged block.
    if (!bytes)
        return std::nullopt;
    std::vector<std::string> paths = PathsOf(bytes, GlobalSize(block));
    GlobalUnlock(block);
    return paths;
}

} // namespace

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    const std::optional<std::vector<std::string>> paths = PathsOf(drop);
    if (!paths)
        return 0;
    if (index == kCountQuery)
        return static_cast<UINT>(paths->size());
    if (index >= paths->size())
        return 0;
    const std::string& path = (*paths)[index];
    // Without a buffer the answer is the length, not counting the terminator.
    if (!buffer)
        return static_cast<UINT>(path.size());
    if (size == 0)
        return 0;
    // One byte is reserved for the terminator: a size of 4 copies at most 3 characters and returns
    // that count.
    const size_t copied = std::min<size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point)
{
    HGLOBAL block = reinterpret_cast<HGLOBAL>(drop);
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const void* bytes = GlobalLock(block);
    if (!bytes)
        return FALSE;
    BOOL inClient = FALSE;
    // A block too small for the header leaves the point untouched. With fNC set the point is
    // filled in, but the result is FALSE.
    if (GlobalSize(block) >= sizeof(DROPFILES)) {
        DROPFILES header;
        std::memcpy(&header, bytes, sizeof header);
        *point = header.pt;
        inClient = header.fNC ? FALSE : TRUE;
    }
    GlobalUnlock(block);
    return inClient;
}

void DragFinish(HDROP drop)
{
    GlobalFree(reinterpret_cast<HGLOBAL>(drop));
}

namespace vl::user {

HGLOBAL MakeDropFiles(const std::vector<std::string>& paths)
{
    std::string list;
    for (const std::string& path : paths) {
        // An empty path would read as the end of the list, and an inner zero would split one path
        // into two.
        if (path.empty() || path.find('\0') != std::string::npos) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        list += path;
        list += '\0';
    }
    list += '\0';
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
    if (!block)
        return nullptr;
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
    // The zeroed header leaves fWide FALSE, so the list is read as bytes.
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, list.data(), list.size());
    GlobalUnlock(block);
    return block;
}

} // namespace vl::user

// Our items: the size, a tag byte, then the component's bytes. The tag tells our lists
// from anything else handed in, so a foreign or damaged list names no path.
#include "idlist.h"

#include <cstring>
#include <vector>

namespace {

constexpr BYTE kComponentTag = 0x56;
// The 16-bit size and the tag make 3 bytes, and the stored size counts them along with the
// component.
constexpr size_t kItemHeader = sizeof(USHORT) + 1;
constexpr size_t kMaxItemBytes = 0xFFFF;
constexpr size_t kMaxItems = 512;  // more than any path can have: a bound on damaged lists

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// "C:\dir/file" gives "C:", "dir" and "file"; "C:" and "C:\" both give "C:" alone. "C:dir" is
// refused, since a separator must follow the drive.
std::optional<std::vector<std::string>> ComponentsOf(const std::string& path)
{
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!drive || (path.size() > 2 && !IsSeparator(path[2])))
        return std::nullopt;
    std::vector<std::string> components{path.substr(0, 2)};
    size_t at = 3;  // a trailing separator ends the loop with no empty component
    while (at < path.size()) {
        size_t end = at;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string part = path.substr(at, end - at);
        // A doubled separator shows up as an empty part and is refused. The length limit makes
        // header plus part fit in 16 bits, which the cast in IdListOfPath relies on.
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos ||
            part.size() > kMaxItemBytes - kItemHeader)
            return std::nullopt;
        components.push_back(part);
        at = end + 1;
    }
    return components;
}

} // namespace

HRESULT SHGetMalloc(LPMALLOC* ppMalloc)
{
    return CoGetMalloc(MEMCTX_TASK, ppMalloc);
}

void ILFree(LPITEMIDLIST pidl)
{
    CoTaskMemFree(pidl);
}

namespace vl::shell {

// "C:\ab" becomes two items of 3 + 2 = 5 bytes each and the ending size of 0, 12 bytes in all. The
// caller frees the result with ILFree.
LPITEMIDLIST IdListOfPath(const std::string& path)
{
    const std::optional<std::vector<std::string>> components = ComponentsOf(path);
    if (!components)
        return nullptr;
    std::string bytes;
    for (const std::string& part : *components) {
        const USHORT size = static_cast<USHORT>(kItemHeader + part.size());
        bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
        bytes.push_back(static_cast<char>(kComponentTag));
        bytes += part;
    }
    bytes.append(sizeof(USHORT), '\0');
    void* list = CoTaskMemAlloc(bytes.size());
    if (list)
        std::memcpy(list, bytes.data(), bytes.size());
    return static_cast<LPITEMIDLIST>(list);
}

size_t IdListSize(LPCITEMIDLIST pidl)
{
    if (!pidl)
        return 0;
    const BYTE* at = reinterpret_cast<const BYTE*>(pidl);
    size_t total = 0;
    // The list carries no total length, so the walk follows the stored sizes until it meets 0. At
    // most 512 items may come before that ending.
    for (size_t items = 0; items <= kMaxItems; ++items) {
        USHORT size;
        std::memcpy(&size, at + total, sizeof size);
        if (size == 0)
            return total + sizeof size;
        // A size below 3 could not hold its own header. Rejecting it here also lets PathOfIdList
        // subtract kItemHeader without wrapping.
        if (size < kItemHeader || at[total + sizeof size] != kComponentTag)
            return 0;
        total += size;
    }
    return 0;
}

std::optional<std::string> PathOfIdList(LPCITEMIDLIST pidl)
{
    const size_t size = IdListSize(pidl);
    // This covers both 0, for a list that is not ours, and 2, for the empty list.
    if (size <= sizeof(USHORT))
        return std::nullopt;  // the desktop itself names no path
    const BYTE* at = reinterpret_cast<const BYTE*>(pidl);
    std::string path;
    // The loop stops at the ending size: in the 12-byte list of "C:\ab" it visits offsets 0 and 5,
    // and at 10 the condition fails.
    for (size_t offset = 0; offset + sizeof(USHORT) < size;) {
        USHORT item;
        std::memcpy(&item, at + offset, sizeof item);
        if (!path.empty() && path.back() != '\\')
            path += '\\';
        path.append(reinterpret_cast<const char*>(at + offset + kItemHeader), item - kItemHeader);
        // The drive gets its separator at once, so a list of "C:" alone names the root "C:\" and
        // not the drive's current directory. The check above then adds no second one before the
        // next component.
        if (offset == 0)
            path += '\\';
        offset += item;
    }
    return path;
}

} // namespace vl::shell

/*
 * Implements the resource lookup functions over the blob each loaded module carries. An HRSRC is
 * the address of an entry inside that blob, not an allocated object: FindEntry produces it, and
 * EntryData later turns it back into an index by finding the blob that contains it. LoadResource
 * and SizeofResource can therefore ignore their module argument. LoadStringA goes through
 * FindModuleResource, which reads the data directly without passing through a handle.
 */
#include "Loader.h"
#include "ModuleResources.h"
#include "errors.h"
#include "modules.h"

#include <algorithm>
#include <charconv>
#include <cstring>

using vl::kernel::Loader;
using vl::kernel::ResourceBlobReader;
using vl::kernel::ResourceData;
using vl::kernel::ResourceEntry;
using vl::kernel::ResourceKey;

namespace {

struct FoundEntry {
    ResourceBlobReader reader;
    DWORD index;
    const BYTE* entry;
};

std::optional<FoundEntry> FindEntry(HMODULE module, LPCSTR name, LPCSTR type)
{
    Loader& loader = Loader::Instance();
    const std::optional<std::span<const BYTE>> blob = loader.ResourcesOf(module ? module : loader.ExecutableHandle());
    if (!blob)
        return std::nullopt;
    const ResourceBlobReader reader(blob->data(), blob->size());
    if (!reader.IsValid()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return std::nullopt;
    }
    const ResourceKey typeKey = vl::kernel::ResourceKeyOf(type);
    const ResourceKey nameKey = vl::kernel::ResourceKeyOf(name);
    // Remembers whether the type occurred at all, which decides between the two not-found errors.
    // With duplicate entries the first match wins.
    bool typeFound = false;
    for (DWORD i = 0; i < reader.Count(); ++i) {
        if (!(reader.TypeAt(i) == typeKey))
            continue;
        typeFound = true;
        if (reader.NameAt(i) == nameKey)
            return FoundEntry{reader, i, blob->data() + ResourceBlobReader::EntryOffset(i)};
    }
    SetLastError(typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return std::nullopt;
}

// The data of the entry an HRSRC points at; any other pointer is not a resource.
std::optional<ResourceData> EntryData(HRSRC resource)
{
    const std::optional<std::span<const BYTE>> blob = Loader::Instance().BlobContaining(resource);
    if (blob) {
        const ResourceBlobReader reader(blob->data(), blob->size());
        const size_t offset = static_cast<size_t>(reinterpret_cast<const BYTE*>(resource) - blob->data());
        const size_t first = ResourceBlobReader::EntryOffset(0);
        // Only the exact start of an entry is accepted. With a 12-byte header and 24-byte entries,
        // offset 60 is entry 2, while 61 is refused. Testing against first beforehand keeps the
        // unsigned subtraction from wrapping.
        if (offset >= first && (offset - first) % sizeof(ResourceEntry) == 0) {
            const DWORD index = static_cast<DWORD>((offset - first) / sizeof(ResourceEntry));
            // Count is 0 for an invalid blob, so DataAt is not reached for one.
            if (index < reader.Count())
                if (std::optional<ResourceData> data = reader.DataAt(index))
                    return data;
        }
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return std::nullopt;
}

} // namespace

namespace vl::kernel {

ResourceKey ResourceKeyOf(LPCSTR nameOrId)
{
    // This test must come first, because an integer id is not an address that can be read as text.
    if (IS_INTRESOURCE(nameOrId))
        return ResourceKey::FromId(LOWORD(nameOrId));
    const std::string_view text(nameOrId);
    // "#101" means the id 101. "#", "#12x" and "#70000" stay names, as the digits must fill the
    // rest of the text and fit a WORD.
    if (text.size() > 1 && text[0] == '#') {
        unsigned id = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
        if (ec == std::errc() && end == text.data() + text.size() && id <= 0xFFFF)
            return ResourceKey::FromId(static_cast<WORD>(id));
    }
    return ResourceKey::FromName(text);
}

std::optional<ResourceData> FindModuleResource(HMODULE module, LPCSTR name, LPCSTR type)
{
    const std::optional<FoundEntry> found = FindEntry(module, name, type);
    if (!found)
        return std::nullopt;
    std::optional<ResourceData> data = found->reader.DataAt(found->index);
    if (!data)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return data;
}

} // namespace vl::kernel

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    // A null would otherwise pass for the integer id 0.
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::optional<FoundEntry> found = FindEntry(module, name, type);
    return found ? reinterpret_cast<HRSRC>(const_cast<BYTE*>(found->entry)) : nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    const std::optional<ResourceData> data = EntryData(resource);
    return data ? const_cast<BYTE*>(data->data) : nullptr;
}

LPVOID LockResource(HGLOBAL resourceData)
{
    // A loaded resource is its data in place.
    return resourceData;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    const std::optional<ResourceData> data = EntryData(resource);
    return data ? data->size : 0;
}

// The data stays in the module's blob, so there is nothing to release; FALSE is this function's
// success result on the platform.
BOOL FreeResource(HGLOBAL)
{
    return FALSE;
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Terminated before the lookup, so a failed call leaves an empty string.
    buffer[0] = '\0';
    // Strings are stored sixteen to a block, with blocks numbered from 1: id 37 is in block 3 at
    // index 5.
    const std::optional<ResourceData> block =
        vl::kernel::FindModuleResource(instance, MAKEINTRESOURCE((id >> 4) + 1), RT_STRING);
    if (!block)
        return 0;
    const std::string_view text = vl::kernel::StringInBlock(*block, id & 15);
    // One byte is kept for the terminator, so longer text is cut and a bufferMax of 1 copies
    // nothing. The returned count leaves the terminator out.
    const size_t count = std::min(text.size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

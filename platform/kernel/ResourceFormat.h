// The resource blob a module carries: what the resource compiler writes and what
// FindResource and its family read.
//
//   header   ResourceBlobHeader
//   entries  ResourceEntry[entryCount]
//   then     names and data; every data block starts on a 4-byte boundary
//
// A type or name is an integer id when its name offset is 0, otherwise the offset
// (from the start of the blob) of a NUL-terminated upper-case name. All fields are
// little-endian.
//
// Strings (type 6) are kept as the platform keeps them, sixteen to a block: block n + 1
// holds string ids 16n to 16n + 15, each as a WORD byte count followed by that many bytes
// of code-page 1252 text (no terminator); a missing string has count 0.
#pragma once

#include "LittleEndian.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::kernel {

#pragma pack(push, 1)
struct ResourceBlobHeader {
    char magic[4];  // "VLRS"
    DWORD version;  // kResourceBlobVersion
    DWORD entryCount;
};
struct ResourceEntry {
    DWORD typeId;
    DWORD typeNameOffset;
    DWORD nameId;
    DWORD nameNameOffset;
    DWORD dataOffset;
    DWORD dataSize;
};
#pragma pack(pop)
static_assert(sizeof(ResourceBlobHeader) == 12);
static_assert(sizeof(ResourceEntry) == 24);

constexpr DWORD kResourceBlobVersion = 1;

// A resource type or name: an integer id or an upper-case string.
struct ResourceKey {
    WORD id = 0;
    std::string name;  // empty for an integer id

    static ResourceKey FromId(WORD i) { return {i, {}}; }
    static ResourceKey FromName(std::string_view s);
    bool operator==(const ResourceKey&) const = default;
};

inline ResourceKey ResourceKey::FromName(std::string_view s)
{
    ResourceKey k;
    k.name.assign(s);
    for (char& c : k.name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return k;
}

class ResourceBlobWriter {
public:
    void Add(const ResourceKey& type, const ResourceKey& name, std::vector<BYTE> data)
    {
        m_items.push_back({type, name, std::move(data)});
    }

    std::vector<BYTE> Finish() const
    {
        std::vector<BYTE> out(sizeof(ResourceBlobHeader) + m_items.size() * sizeof(ResourceEntry));
        std::memcpy(out.data(), "VLRS", 4);
        SetDword(out.data(), 4, kResourceBlobVersion);
        SetDword(out.data(), 8, static_cast<DWORD>(m_items.size()));
        auto appendName = [&out](const ResourceKey& key) -> DWORD {
            if (key.name.empty())
                return 0;
            const DWORD at = static_cast<DWORD>(out.size());
            out.insert(out.end(), key.name.begin(), key.name.end());
            out.push_back(0);
            return at;
        };
        for (size_t i = 0; i < m_items.size(); ++i) {
            const Item& item = m_items[i];
            const size_t e = sizeof(ResourceBlobHeader) + i * sizeof(ResourceEntry);
            SetDword(out.data(), e + 0, item.type.id);
            SetDword(out.data(), e + 4, appendName(item.type));
            SetDword(out.data(), e + 8, item.name.id);
            SetDword(out.data(), e + 12, appendName(item.name));
            while (out.size() % 4)
                out.push_back(0);
            SetDword(out.data(), e + 16, static_cast<DWORD>(out.size()));
            SetDword(out.data(), e + 20, static_cast<DWORD>(item.data.size()));
            out.insert(out.end(), item.data.begin(), item.data.end());
        }
        return out;
    }

private:
    struct Item {
        ResourceKey type;
        ResourceKey name;
        std::vector<BYTE> data;
    };
    std::vector<Item> m_items;
};

struct ResourceData {
    const BYTE* data;
    DWORD size;
};

// Reads a blob in place; a damaged blob finds nothing rather than reading past its end.
class ResourceBlobReader {
public:
    ResourceBlobReader(const BYTE* blob, size_t size) : m_blob(blob), m_size(size) {}

    bool IsValid() const
    {
        return m_blob && m_size >= sizeof(ResourceBlobHeader) && std::memcmp(m_blob, "VLRS", 4) == 0 &&
               GetDword(m_blob, 4) == kResourceBlobVersion &&
               GetDword(m_blob, 8) <= (m_size - sizeof(ResourceBlobHeader)) / sizeof(ResourceEntry);
    }

    DWORD Count() const { return IsValid() ? GetDword(m_blob, 8) : 0; }

    ResourceKey TypeAt(DWORD i) const { return KeyAt(EntryOffset(i) + 0); }
    ResourceKey NameAt(DWORD i) const { return KeyAt(EntryOffset(i) + 8); }

    std::optional<ResourceData> DataAt(DWORD i) const
    {
        const size_t e = EntryOffset(i);
        const DWORD at = GetDword(m_blob, e + 16);
        const DWORD size = GetDword(m_blob, e + 20);
        if (at > m_size || size > m_size - at)
            return std::nullopt;
        return ResourceData{m_blob + at, size};
    }

    std::optional<ResourceData> Find(const ResourceKey& type, const ResourceKey& name) const
    {
        for (DWORD i = 0; i < Count(); ++i)
            if (TypeAt(i) == type && NameAt(i) == name)
                return DataAt(i);
        return std::nullopt;
    }

    static size_t EntryOffset(DWORD i) { return sizeof(ResourceBlobHeader) + size_t(i) * sizeof(ResourceEntry); }

private:
    ResourceKey KeyAt(size_t at) const
    {
        const DWORD id = GetDword(m_blob, at);
        const DWORD nameOffset = GetDword(m_blob, at + 4);
        if (nameOffset == 0)
            return ResourceKey::FromId(static_cast<WORD>(id));
        if (nameOffset >= m_size)
            return ResourceKey::FromName("");
        const char* s = reinterpret_cast<const char*>(m_blob + nameOffset);
        return ResourceKey::FromName(std::string_view(s, strnlen(s, m_size - nameOffset)));
    }

    const BYTE* m_blob;
    size_t m_size;
};

constexpr unsigned kStringsPerBlock = 16;

// The string block of ids 16n to 16n + 15 from their texts (missing ones empty).
inline std::vector<BYTE> MakeStringBlock(const std::string (&texts)[kStringsPerBlock])
{
    std::vector<BYTE> block;
    for (const std::string& text : texts) {
        const size_t at = block.size();
        const size_t count = text.size() < 0xFFFF ? text.size() : 0xFFFF;
        block.resize(at + 2);
        SetWord(block.data(), at, static_cast<WORD>(count));
        block.insert(block.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return block;
}

// String `index` (0 to 15) of a block; empty when missing or when the block is damaged.
inline std::string_view StringInBlock(const ResourceData& block, unsigned index)
{
    size_t at = 0;
    for (unsigned i = 0; i <= index && i < kStringsPerBlock; ++i) {
        if (at + 2 > block.size)
            return {};
        const WORD count = GetWord(block.data, at);
        if (count > block.size - at - 2)
            return {};
        if (i == index)
            return {reinterpret_cast<const char*>(block.data + at + 2), count};
        at += 2 + size_t(count);
    }
    return {};
}

} // namespace vl::kernel

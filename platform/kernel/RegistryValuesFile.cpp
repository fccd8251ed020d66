/*
 * Turns a key's values into one byte string and back. Encoding appends each field in turn and ends
 * with a checksum; decoding verifies magic and checksum first, then walks the body with Reader,
 * which consumes bytes from the front. The first field that does not fit rejects the whole input,
 * so a caller never gets a partial list.
 */
#include "RegistryValuesFile.h"

#include "LittleEndian.h"

namespace vl::kernel {

namespace {

// Layout, little-endian: magic, value count, then per value its type, name length, name,
// data length and data; last a checksum of everything before it.
constexpr std::string_view kMagic{"VLREGV1\n"};

DWORD Checksum(std::string_view bytes)
{
    DWORD hash = 2166136261u;  // 32-bit FNV-1a
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

void PutDword(std::string& out, DWORD value)
{
    char bytes[4];
    SetDword(bytes, 0, value);
    out.append(bytes, 4);
}

void PutText(std::string& out, std::string_view text)
{
    PutDword(out, static_cast<DWORD>(text.size()));
    out.append(text);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    bool Dword(DWORD& value)
    {
        if (m_rest.size() < 4)
            return false;
        value = GetDword(m_rest.data(), 0);
        m_rest.remove_prefix(4);
        return true;
    }
    bool Text(std::string& text)
    {
        DWORD size = 0;
        // The length is checked against what remains, since substr would otherwise silently return
        // a shorter text.
        if (!Dword(size) || m_rest.size() < size)
            return false;
        text.assign(m_rest.substr(0, size));
        m_rest.remove_prefix(size);
        return true;
    }
    bool AtEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

} // namespace

std::string EncodeRegistryValues(const std::vector<RegistryValue>& values)
{
    std::string out(kMagic);
    PutDword(out, static_cast<DWORD>(values.size()));
    for (const RegistryValue& v : values) {
        PutDword(out, v.type);
        PutText(out, v.name);
        PutText(out, v.data);
    }
    // The checksum is computed before PutDword appends, so it covers the magic, count and values
    // but not itself.
    PutDword(out, Checksum(out));
    return out;
}

std::optional<std::vector<RegistryValue>> DecodeRegistryValues(std::string_view bytes)
{
    // The 8 is the value count plus the checksum, so an empty list takes 16 bytes. This minimum
    // also keeps the subtraction below from wrapping.
    if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    if (GetDword(bytes.data(), body.size()) != Checksum(body))
        return std::nullopt;

    Reader reader(body.substr(kMagic.size()));
    DWORD count = 0;
    if (!reader.Dword(count))
        return std::nullopt;
    std::vector<RegistryValue> values;
    for (DWORD i = 0; i < count; ++i) {
        RegistryValue v;
        if (!reader.Dword(v.type) || !reader.Text(v.name) || !reader.Text(v.data))
            return std::nullopt;
        values.push_back(std::move(v));
    }
    // Bytes left over mean the count disagrees with the contents, so the file is refused.
    if (!reader.AtEnd())
        return std::nullopt;
    return values;
}

} // namespace vl::kernel

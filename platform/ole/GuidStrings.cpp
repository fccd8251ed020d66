// The braced text form of ids, narrow for registry key names and wide for the API.
#include "guids.h"

#include <charconv>
#include <cstdio>

namespace {

// 32 digits, 4 hyphens and 2 braces. The terminator is not counted, hence the + 1 wherever a
// buffer is sized.
constexpr size_t kGuidTextLength = 38;  // {8-4-4-4-12}

// The digits of text[first, first + count) as one value, or nothing for a non-digit.
std::optional<uint32_t> HexField(std::string_view text, size_t first, size_t count)
{
    uint32_t value = 0;
    const char* begin = text.data() + first;
    const auto [end, error] = std::from_chars(begin, begin + count, value, 16);
    // Parsing stops at the first character that is not a hex digit, so "12G4" ends after two of
    // its four characters and is refused. At most eight digits are asked for, which always fit 32
    // bits.
    if (error != std::errc() || end != begin + count)
        return std::nullopt;
    return value;
}

// ASCII text of at most the braced form's length, or nothing for wider characters.
std::optional<std::string> NarrowGuidText(LPCOLESTR text)
{
    std::string narrow;
    for (; *text; ++text) {
        // Bounds the copying of an overlong string: the 40th character ends it. A text of 39 still
        // gets through here and is refused by ParseGuidString, which wants exactly 38.
        if (*text > 0x7F || narrow.size() > kGuidTextLength)
            return std::nullopt;
        narrow.push_back(char(*text));
    }
    return narrow;
}

} // namespace

namespace vl::ole {

std::string GuidString(REFGUID guid)
{
    char text[kGuidTextLength + 1];
    // Zero padding gives each field a fixed width, so the text always fills the buffer exactly.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(guid.Data1), unsigned(guid.Data2), unsigned(guid.Data3),
                  guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                  guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

std::optional<GUID> ParseGuidString(std::string_view text)
{
    // The length is tested first, so the fixed positions read here and below are all inside the
    // text.
    if (text.size() != kGuidTextLength || text.front() != '{' || text.back() != '}' ||
        text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-')
        return std::nullopt;
    const auto data1 = HexField(text, 1, 8);
    const auto data2 = HexField(text, 10, 4);
    const auto data3 = HexField(text, 15, 4);
    if (!data1 || !data2 || !data3)
        return std::nullopt;
    GUID guid{*data1, WORD(*data2), WORD(*data3), {}};
    // Where each byte's two digits start: 20 and 22 are the fourth group, then the hyphen at 24 is
    // stepped over and the last group runs from 25.
    const size_t byteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        const auto byte = HexField(text, byteAt[i], 2);
        if (!byte)
            return std::nullopt;
        guid.Data4[i] = BYTE(*byte);
    }
    return guid;
}

} // namespace vl::ole

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax)
{
    if (!lpsz || cchMax < int(kGuidTextLength + 1))
        return 0;
    const std::string text = vl::ole::GuidString(rguid);
    // Runs one past the last character to copy the terminator too, so success returns 39.
    for (size_t i = 0; i <= text.size(); ++i)
        lpsz[i] = OLECHAR(text.c_str()[i]);
    return int(text.size() + 1);
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid)
{
    if (!pclsid)
        return E_INVALIDARG;
    // A null string ends up as CO_E_CLASSSTRING like a malformed one, and the caller's id is
    // written only after a full parse.
    const auto narrow = lpsz ? NarrowGuidText(lpsz) : std::nullopt;
    const auto guid = narrow ? vl::ole::ParseGuidString(*narrow) : std::nullopt;
    if (!guid)
        return CO_E_CLASSSTRING;
    *pclsid = *guid;
    return S_OK;
}

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid)
{
    return CLSIDFromString(lpsz, lpiid);
}

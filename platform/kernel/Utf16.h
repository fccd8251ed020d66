// Surrogate pairs of UTF-16, for every converter that walks WCHAR text.
#pragma once

#include <string_view>

namespace vl::kernel::utf16 {

inline bool IsSurrogate(char16_t c) { return c >= 0xD800 && c < 0xE000; }

// Whether text[i] and text[i + 1] form one character beyond U+FFFF.
inline bool IsPairAt(std::u16string_view text, size_t i)
{
    return text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() &&
           text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
}

inline char32_t PairValue(char16_t high, char16_t low)
{
    return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

} // namespace vl::kernel::utf16

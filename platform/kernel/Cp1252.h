// The ANSI code page of the platform, Western European 1252: its characters in
// UTF-16, their case and their classes. Every text function of the layer reads these.
#pragma once

#include "types.h"

#include <string>
#include <string_view>

namespace vl::kernel::cp1252 {

// The UTF-16 character of a byte. The five bytes the code page leaves undefined
// map to the C1 control of the same value, so every byte survives a round trip.
char16_t ToUnicode(BYTE c);
// The byte of a UTF-16 character, or false when the code page has none.
bool FromUnicode(char16_t u, BYTE* c);

BYTE ToUpper(BYTE c);
BYTE ToLower(BYTE c);
bool IsAlpha(BYTE c);
bool IsUpper(BYTE c);
bool IsLower(BYTE c);
bool IsDigit(BYTE c);

std::u16string Decode(std::string_view text);
// A character the code page lacks, or a surrogate pair, becomes `defaultChar` and
// sets *usedDefault when given.
std::string Encode(std::u16string_view text, char defaultChar, bool* usedDefault);

} // namespace vl::kernel::cp1252

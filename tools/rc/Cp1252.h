// Script files are UTF-8; every text a resource holds is code page 1252.
#pragma once

#include "Diagnostics.h"

#include <string>
#include <string_view>

namespace vl::rc {

// A character that code page 1252 lacks, or bad UTF-8, is an error at `at`.
std::string ToCp1252(std::string_view utf8, const SourceLocation& at);

// The UTF-8 form of a code-page 1252 byte (escapes such as \351 name one).
std::string Cp1252ByteToUtf8(unsigned char byte);

} // namespace vl::rc

// Splits one logical line of a script or header into tokens.
#pragma once

#include "Token.h"

namespace vl::rc {

// Appends the line's tokens to `out` (without an End token).
void Tokenize(std::string_view line, const SourceLocation& at, std::vector<Token>& out);

} // namespace vl::rc

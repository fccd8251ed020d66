// The platform's default ordering of ANSI text, shared by lstrcmp, lstrcmpi and
// CompareString so that every sorted list of the system agrees.
#pragma once

#include <string_view>

namespace vl::kernel {

// -1, 0 or 1 as `a` sorts before, with or after `b`. `ignoreCase` drops only the
// case level: accents and the ignored punctuation still break ties.
int CollateAnsi(std::string_view a, std::string_view b, bool ignoreCase);

} // namespace vl::kernel

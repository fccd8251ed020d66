// File name patterns as the platform matches them against long names.
#pragma once

#include <string_view>

namespace vl::kernel {

// `*` matches any run of characters, `?` exactly one, letters without regard to case.
// A pattern ending in ".*" also matches a name without a dot ("*.*" matches every name),
// and one ending in "." matches only names without an extension ("*." , "READ.").
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// Whether `text` holds `*` or `?`.
bool HasWildcard(std::string_view text);

} // namespace vl::kernel

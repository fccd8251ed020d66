// Blocks of NUL-terminated entries ended by one more NUL.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::cfgmgr {

// The entries up to the empty one that ends the block, or the end of `block`. nullopt
// when the last entry runs to the end without its NUL.
std::optional<std::vector<std::string>> SplitMultiString(std::string_view block);

// Every entry with its NUL, then the closing NUL.
std::string JoinMultiString(const std::vector<std::string>& entries);

} // namespace vl::cfgmgr

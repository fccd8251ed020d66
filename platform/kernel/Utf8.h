// UTF-8 to and from UTF-16, as the code page 65001 of the platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vl::kernel::utf8 {

// Malformed sequences become U+FFFD, or give nothing at all when `strict`.
std::optional<std::u16string> Decode(std::string_view text, bool strict);
// A lone surrogate becomes U+FFFD.
std::string Encode(std::u16string_view text);

} // namespace vl::kernel::utf8

// The platform's named constants that scripts use without a header: window, dialog
// and control styles, virtual keys, dialog button ids and version-block flags, with
// their documented values. The windowing layer is to share this table later.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vl::rc {

std::optional<uint32_t> PlatformConstant(std::string_view name);

} // namespace vl::rc

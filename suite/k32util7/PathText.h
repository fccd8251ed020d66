// How every function of the library takes a path argument.
#pragma once

#include <optional>
#include <string_view>

namespace vl::k32util7 {

// The text of `path`, read up to MAX_PATH characters; nullopt with the error set for a
// NULL pointer (ERROR_INVALID_PARAMETER) or no NUL within MAX_PATH (ERROR_FILENAME_EXCED_RANGE).
std::optional<std::string_view> PathArgument(const char* path);

} // namespace vl::k32util7

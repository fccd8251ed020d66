// This process's environment, read and changed under one lock, and the environment a
// child is started with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::kernel {

// The variable's value: the name as written first, then in any case, as the platform's
// names are.
std::optional<std::string> ReadEnvironmentVariable(std::string_view name);

// "NAME=value" entries for a child: the entries of `block` (NUL-separated, ending in an
// empty one) or, when it is null, this process's environment; `name` set to `value`.
// VL_UISCRIPT is never passed on: each program runs its own UI script.
std::vector<std::string> ChildEnvironment(const char* block, std::string_view name, std::string_view value);

} // namespace vl::kernel

// The telephony lines of TELPREP.INI.
#pragma once

#include "kernel/types.h"

#include <optional>
#include <string>
#include <vector>

namespace vl::telprep {

struct TelephonyLine {
    std::string name; // at most kLineNameLength characters
    DWORD permanent = 0;
};

inline constexpr size_t kLineNameLength = 63;

// The lines of the INI file at `path` (a Windows path), in line order; nullopt when there
// is no such file.
std::optional<std::vector<TelephonyLine>> ReadLines(const std::string& path);

// TELPREP.INI beside the module `module`; empty when the module's path is not known.
std::string LinesFileOf(HMODULE module);

} // namespace vl::telprep

// The libraries a loaded ELF object names as its direct dependencies.
#pragma once

#include <string>
#include <vector>

struct link_map;

namespace vl::kernel {

std::vector<std::string> NeededLibraries(const link_map* map);

} // namespace vl::kernel

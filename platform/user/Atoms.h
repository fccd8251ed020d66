// Inside the window manager: the atom table that class names and registered messages share.
#pragma once

#include "user/types.h"

#include <string>
#include <string_view>

namespace vl::user {

// The atom of `name` (case-insensitive), made when it is new; 0 for an empty name.
ATOM AddAtomName(std::string_view name);
// 0 when the name has no atom.
ATOM FindAtomName(std::string_view name);
// The name of `atom` as it was first spelled, here or elsewhere on the desktop; empty when
// it has none.
std::string AtomName(ATOM atom);

} // namespace vl::user

// Atoms shared by every process of a desktop, so that a message registered under one name
// has the same number everywhere: the names, one a line in the order they came, are in
// the desktop's "atoms" file; a name's atom is 0xC000 plus its line.
#pragma once

#include "user/types.h"

#include <string>
#include <string_view>

namespace vl::user::desktop {

// The atom of `name` (lower-cased by the caller) on the desktop in `dir`, added when it is
// new. 0 when the desktop cannot be used or has no atom left.
ATOM DesktopAtom(const std::string& dir, std::string_view name);

} // namespace vl::user::desktop

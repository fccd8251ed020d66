// Atoms shared by every process of a desktop, so that a message or clipboard format
// registered under one name has the same number everywhere: the names, one a line in the
// order they came and spelled as they first came, are in the desktop's "atoms" file; a
// name's atom is 0xC000 plus its line.
#pragma once

#include "user/types.h"

#include <string>
#include <string_view>

namespace vl::user::desktop {

// The atom of `name` (case-insensitive) on the desktop in `dir`, added when it is new.
// 0 when the desktop cannot be used or has no atom left.
ATOM DesktopAtom(const std::string& dir, std::string_view name);

// The name of `atom` on the desktop in `dir`; empty when it has none.
std::string DesktopAtomName(const std::string& dir, ATOM atom);

} // namespace vl::user::desktop

// The icons a message box shows.
#pragma once

#include "user/user.h"

namespace vl::user {

// The icon for an MB_ICON value (MB_ICONHAND ... MB_ICONASTERISK), NULL for any other;
// shared, never to be destroyed.
HICON MessageBoxIcon(UINT icon);

} // namespace vl::user

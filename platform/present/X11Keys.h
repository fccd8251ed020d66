// X keysyms as the platform's virtual-key codes.
#pragma once

#include "kernel/types.h"

namespace vl::present {

// 0 for a keysym with no key of its own (typed characters go through their character).
UINT VirtualKeyForKeysym(unsigned long keysym);

} // namespace vl::present

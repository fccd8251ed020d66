// The hidden windows the object model keeps for itself: the clipboard's owner and the
// drag loop's capture.
#pragma once

#include "user/user.h"

namespace vl::ole {

// A hidden top-level window of the calling thread, its class registered on first use;
// NULL when it cannot be made.
HWND NewHelperWindow(const char* className, WNDPROC proc);

} // namespace vl::ole

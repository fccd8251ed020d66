// UDS_ARROWKEYS: the buddy window is subclassed so that its Up and Down keys reach the
// up-down control instead.
#pragma once

#include "user/user.h"

namespace vl::comctl {

void HookBuddyKeys(HWND buddy, HWND updown);
// Undoes HookBuddyKeys; a buddy subclassed again since keeps passing its messages on.
void UnhookBuddyKeys(HWND buddy);

} // namespace vl::comctl

// Menu tracking: the one menu a process shows at a time, and the seam automation uses to
// answer it without pixel positions.
#pragma once

#include "user/menu.h"

namespace vl::user {

// The outermost pop-up being shown now (the one TrackPopupMenu shows, or the one a menu
// bar item opened), or NULL when no menu is open. Any thread may ask.
HMENU TrackedMenu();
// Ends the tracking as if the user had chosen command `id` from the open menus; false
// when no menu is tracked or no enabled command item has that id. Any thread may call.
bool ChooseTrackedItem(UINT id);
// Ends the tracking as Esc would at the outermost menu; false when none is tracked.
bool CancelTracking();

} // namespace vl::user

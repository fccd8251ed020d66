// The modal loop that dialogs, message boxes, menus, property sheets, drag and drop and the
// framework all run, and a way to run work on a window's own thread.
#pragma once

#include "user/user.h"

#include <functional>

namespace vl::user {

// Pumps messages while `keepRunning()` holds. Each message goes first to the message
// filter (CallMsgFilter with `filterCode`), then to `preTranslate` (IsDialogMessage, a
// menu's keys ...), which returns true when it has handled the message, and otherwise is
// translated and dispatched. WM_QUIT ends the loop and is posted again, so every enclosing
// loop ends too; the result is false then, true when `keepRunning` ended it.
bool RunModalLoop(const std::function<bool()>& keepRunning, int filterCode = MSGF_DIALOGBOX,
                  const std::function<bool(MSG&)>& preTranslate = {});

// Runs `task` on the thread that owns `hwnd`, the next time that thread looks at its queue
// (before posted messages). False when the window is gone.
bool RunOnWindowThread(HWND hwnd, std::function<void()> task);

} // namespace vl::user

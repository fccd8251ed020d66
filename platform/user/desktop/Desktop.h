// The desktop a process shares with the other programs of its user's session. A process
// joins it as it makes its first top-level window: it takes a place (ProcessPlaces.h),
// publishes its top-level windows (WindowRecords.h) and answers requests about them on
// its socket (ControlSocket.h). Other processes' windows are then seen through
// RemoteWindow.h. A process that cannot use the desktop keeps its windows to itself.
#pragma once

#include "user/types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vl::user::desktop {

// This process's place on its desktop; 0 while it has joined none.
uint32_t OwnPlace();

// Joins the desktop the environment names, on the first call only; the place taken, or 0
// when the desktop is refused. Call without Lock() held.
uint32_t Join();

// The desktop this process uses: the one it joined, else the one the environment names
// now; nullopt when that directory is refused.
std::optional<std::string> CurrentDirectory();

// Whether a handle has the shape of another process's window (it may be stale).
bool IsRemoteHandle(HWND hwnd);

} // namespace vl::user::desktop

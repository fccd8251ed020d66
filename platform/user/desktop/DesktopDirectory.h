// Where a user session's desktop lives: a directory only its user can reach. It holds
//   proc-<n>.lock, proc-<n>.windows, proc-<n>.sock   each process's place (ProcessPlaces.h),
//                                                   window records and control socket
//   atoms, atoms.lock                               the desktop's atom names (DesktopAtoms.h)
// The desktop's clipboard store is to join them, kept as the atoms are: a file replaced
// whole under a lock file of its own.
#pragma once

#include "kernel/types.h"

#include <cstdint>
#include <string>

namespace vl::user::desktop {

// VL_DESKTOP when set (a test gives itself a desktop of its own), else
// $XDG_RUNTIME_DIR/velmora-desktop, else /tmp/velmora-desktop-<uid>.
std::string DesktopPathFromEnvironment();

// Makes the directory (0700) when it is missing. 0 when it is a real directory of this
// user that no one else may enter or list; otherwise ERROR_ACCESS_DENIED (another owner, a
// wider mode, a link) or the error of making it, and nothing of the desktop is used.
DWORD OpenDesktopDirectory(const std::string& path);

// A file of the process at `place`: "<dir>/proc-<place>.<kind>".
std::string PlaceFile(const std::string& dir, uint32_t place, const char* kind);

// Puts `content` under `path` whole (a temporary file renamed over it). Runtime state, not
// user data: it need not survive a crash of the machine, so nothing is flushed.
bool PublishFile(const std::string& path, const std::string& content);

// The whole file, or false when it cannot be read or is larger than `limit`.
bool ReadSmallFile(const std::string& path, size_t limit, std::string* content);

} // namespace vl::user::desktop

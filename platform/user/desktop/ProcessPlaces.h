// A process's place on the desktop is the lock file it holds: proc-<n>.lock, locked with
// flock for as long as the process lives. The kernel drops the lock however the process
// ends, even by SIGKILL, so a free lock means a process that is gone, and what it left
// (its window records, its socket) is removed by whoever notices first.
#pragma once

#include <cstdint>
#include <string>

namespace vl::user::desktop {

// Takes the lowest free place of the desktop in `dir` and keeps its lock on `*lockFd`
// (close-on-exec, so a started program never inherits it). 0 when every place is taken.
uint32_t ClaimPlace(const std::string& dir, int* lockFd);

// Whether the process at `place` still holds its lock. When it does not, its files are
// removed before this returns.
bool PlaceIsLive(const std::string& dir, uint32_t place);

} // namespace vl::user::desktop

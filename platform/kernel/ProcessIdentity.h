// A process told apart from any later one that gets the same pid: the pid and the time it
// started, as the host's process table gives them.
#pragma once

#include <cstdint>
#include <optional>

#include <sys/types.h>

namespace vl::kernel {

struct ProcessIdentity {
    pid_t pid = 0;
    std::uint64_t startTime = 0;  // clock ticks after boot
};

// The identity of the live process `pid`; nullopt when there is none or it has ended and
// only waits to be reaped.
std::optional<ProcessIdentity> LiveProcessIdentity(pid_t pid);

// Whether the process `identity` names still runs: same pid, same start, not ended.
bool IsRunning(const ProcessIdentity& identity);

} // namespace vl::kernel

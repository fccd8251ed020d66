// Sharing between the open handles of this process: each open file records what its
// handle may do and what it lets other handles do; an open that conflicts is refused.
#pragma once

#include "types.h"

#include <cstdint>
#include <sys/types.h>

namespace vl::kernel {

// A host file, whichever name it was opened by.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FileIdentity&) const = default;
};

// What a handle may do, in the bit positions of FILE_SHARE_READ, _WRITE and _DELETE, so
// that an access and a share mode compare directly.
DWORD AccessAsShareBits(DWORD desiredAccess);

class ShareRegistry {
public:
    // Records an open with `access` (share bits) and `shareMode`; returns its ticket, or 0
    // when an open handle of the file forbids it (or this open forbids one of theirs).
    static uint64_t TryRegister(FileIdentity file, DWORD access, DWORD shareMode);
    static void Unregister(FileIdentity file, uint64_t ticket);

    // Whether an open with `access` and `shareMode` would be refused now.
    static bool WouldConflict(FileIdentity file, DWORD access, DWORD shareMode);
};

} // namespace vl::kernel

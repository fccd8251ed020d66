// The platform error code that stands for a host errno.
#pragma once

#include "types.h"

#include <cerrno>

namespace vl::kernel {

DWORD ErrorFromErrno(int err);

// Sets the last error from `err` (errno by default); returns false for the caller to pass on.
bool FailWithErrno(int err = errno);

} // namespace vl::kernel

// Who may hold which rights on the service control manager and its services (the rule
// is stated in services.h), and the generic rights in the specific ones they stand for.
#pragma once

#include "types.h"

namespace vl::kernel {

enum class ServiceObject { Manager, Service };

// `desired` with its generic rights replaced by the object's specific ones.
DWORD MapServiceRights(ServiceObject object, DWORD desired);

// Whether this process may be granted the (mapped) rights `rights` on such an object.
bool MayBeGranted(ServiceObject object, DWORD rights);

} // namespace vl::kernel

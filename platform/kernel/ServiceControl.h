// Starting, stopping and watching a service's process. Starts, stops and deletions hold
// the services' lock file, so two processes never both start one service.
#pragma once

#include "ServiceRecord.h"

#include <span>
#include <string>
#include <string_view>

namespace vl::kernel {

// The status the record and the real process give together.
SERVICE_STATUS StatusOf(const ServiceRecord& record);

// Each returns ERROR_SUCCESS or the platform's error.
DWORD StartServiceProcess(std::string_view name, std::span<const std::string> arguments);
// Asks the process to end and waits a little for it; `status` tells how far it came.
DWORD StopServiceProcess(std::string_view name, SERVICE_STATUS& status);
// Deletes a stopped service at once; a running one goes once it is seen to have ended.
DWORD RemoveService(std::string_view name);
// Ends the deletion of a service marked for it whose process has ended.
void FinishRemoval(std::string_view name);

} // namespace vl::kernel

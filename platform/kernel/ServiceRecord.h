// A service as the registry keeps it: its configuration under
// HKLM\SYSTEM\CurrentControlSet\Services\<name>, and while it runs the identity of its
// process as extra values of the same key, so every process sees the same service.
#pragma once

#include "ProcessIdentity.h"
#include "services.h"

#include <optional>
#include <string>
#include <string_view>

namespace vl::kernel {

struct ServiceConfig {
    DWORD type = SERVICE_WIN32_OWN_PROCESS;
    DWORD startType = SERVICE_DEMAND_START;
    DWORD errorControl = SERVICE_ERROR_NORMAL;
    std::string imagePath;  // a command line
    std::string displayName;
};

struct ServiceRecord {
    ServiceConfig config;
    std::optional<ProcessIdentity> process;  // the last one started and not seen to end
    bool stopRequested = false;              // that process was asked to end
    bool markedForDelete = false;            // goes once its process has ended
};

// Names are at most 256 characters, not empty, and hold no '\' or '/'.
bool IsValidServiceName(std::string_view name);

// The name as the service was created, for `name` in any case: ERROR_SUCCESS,
// ERROR_SERVICE_DOES_NOT_EXIST, or the registry's error.
LONG RegisteredServiceName(std::string_view name, std::string& registered);
// ERROR_SUCCESS, ERROR_SERVICE_DOES_NOT_EXIST, or the registry's error. Values of the wrong
// type read as absent, which leaves the defaults above.
LONG ReadServiceRecord(std::string_view name, ServiceRecord& record);
// A new key with `config`: ERROR_SERVICE_EXISTS when the name is taken in any case.
LONG CreateServiceRecord(std::string_view name, const ServiceConfig& config);
LONG WriteServiceConfig(std::string_view name, const ServiceConfig& config);
// Keeps `process` (or forgets the one kept, with nullopt) and whether it was asked to end.
LONG WriteServiceProcess(std::string_view name, const std::optional<ProcessIdentity>& process,
                         bool stopRequested);
LONG MarkServiceForDelete(std::string_view name);
// Removes the key with everything under it.
LONG DeleteServiceRecord(std::string_view name);

} // namespace vl::kernel

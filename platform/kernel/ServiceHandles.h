// SC_HANDLEs: a table of their own, apart from kernel handles, so that neither kind can be
// taken for the other.
#pragma once

#include "ServiceRights.h"
#include "services.h"

#include <optional>
#include <string>

namespace vl::kernel {

struct ServiceHandleEntry {
    ServiceObject object = ServiceObject::Manager;
    DWORD granted = 0;
    std::string name;  // a service's name as the caller opened it; empty for the manager
};

SC_HANDLE InsertServiceHandle(ServiceHandleEntry entry);
// The entry of an open handle of that object; nullopt with ERROR_INVALID_HANDLE otherwise.
std::optional<ServiceHandleEntry> ResolveServiceHandle(SC_HANDLE handle, ServiceObject object);
// Removes the handle and gives back what it stood for; nullopt with ERROR_INVALID_HANDLE
// when it is not open.
std::optional<ServiceHandleEntry> RemoveServiceHandle(SC_HANDLE handle);

} // namespace vl::kernel

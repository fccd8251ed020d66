// Services of a test's own registry, registered for the test child program.
#pragma once

#include "support/ScopedEnv.h"
#include "support/ServiceCleanup.h"

#include "kernel/CommandLine.h"
#include "kernel/Paths.h"
#include "kernel/kernel.h"

#include <memory>
#include <string>
#include <vector>

namespace vl::test {

struct ScHandleCloser {
    void operator()(SC_HANDLE h) const { CloseServiceHandle(h); }
};
using ScHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ScHandleCloser>;

// The child program with `mode`, as a service's image path.
inline std::string ChildImagePath(const std::string& mode)
{
    return vl::kernel::JoinCommandLine(std::vector<std::string>{vl::kernel::ToWindowsPath(VL_SERVICE_CHILD), mode});
}

// Registers `name` as an administrator would; the test itself goes on without the right.
inline void RegisterService(const char* name, const std::string& imagePath, DWORD startType = SERVICE_DEMAND_START,
                            const char* displayName = nullptr)
{
    ScopedEnv admin("VL_SCM_ADMIN", "1");
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    ScHandle service(CreateServiceA(manager.get(), name, displayName, SERVICE_QUERY_STATUS, SERVICE_WIN32_OWN_PROCESS,
                                    startType, SERVICE_ERROR_NORMAL, imagePath.c_str(), nullptr, nullptr, nullptr,
                                    nullptr, nullptr));
    if (!service)
        throw std::runtime_error("cannot register service " + std::string(name));
}

// The service opened with `access` by a process that is no administrator.
inline ScHandle OpenTestService(const char* name, DWORD access)
{
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    return ScHandle(manager ? OpenServiceA(manager.get(), name, access) : nullptr);
}

inline DWORD StateOf(SC_HANDLE service)
{
    SERVICE_STATUS status{};
    return QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
}

} // namespace vl::test

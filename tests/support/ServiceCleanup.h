// Ends, at the end of a scope, the process a service's key says runs for it, so that no
// test leaves a service behind however it ends. Only a process that is still the one the
// key names is killed.
#pragma once

#include "kernel/ProcessIdentity.h"
#include "kernel/ServiceRecord.h"

#include <string>

#include <signal.h>

namespace vl::test {

class ServiceCleanup {
public:
    explicit ServiceCleanup(std::string name) : m_name(std::move(name)) {}
    ~ServiceCleanup() { KillNow(); }
    ServiceCleanup(const ServiceCleanup&) = delete;
    ServiceCleanup& operator=(const ServiceCleanup&) = delete;

    void KillNow() const
    {
        vl::kernel::ServiceRecord record;
        if (vl::kernel::ReadServiceRecord(m_name, record) == ERROR_SUCCESS && record.process &&
            vl::kernel::IsRunning(*record.process))
            ::kill(record.process->pid, SIGKILL);
    }

private:
    std::string m_name;
};

} // namespace vl::test

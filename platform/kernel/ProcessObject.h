// The kernel objects behind process handles: children started here and this process.
#pragma once

#include "KernelObject.h"

#include <sys/types.h>

namespace vl::kernel {

// A process a handle stands for. Signalled once the process has ended.
class ProcessObject : public Waitable {
public:
    ProcessObject() : Waitable(ObjectKind::Process) {}

    virtual DWORD Id() const = 0;
    // STILL_ACTIVE while the process runs, then the code it ended with.
    virtual DWORD ExitCode() const = 0;
    // Ends the process, which then reports `exitCode`; false with ERROR_ACCESS_DENIED
    // when it has ended already.
    virtual bool Terminate(DWORD exitCode) = 0;
};

// Watches the child `pid`: a thread of its own waits for it to end, keeps its exit code in
// the object and reaps it. Nullptr (the child killed and reaped) when no thread can start.
std::shared_ptr<ProcessObject> WatchChild(pid_t pid);

// The object a child's primary thread handle stands for: signalled with the process.
std::shared_ptr<Waitable> PrimaryThreadOf(std::shared_ptr<ProcessObject> process);

// This process, as GetCurrentProcess's pseudo handle resolves: never signalled, and
// terminating it ends this process at once.
std::shared_ptr<KernelObject> CurrentProcessObject();

} // namespace vl::kernel

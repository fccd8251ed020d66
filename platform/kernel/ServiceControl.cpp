/*
 * Starts, stops and removes services by matching the stored record of each one with the live
 * process it names. Starts, stops and removals go through UnderLock, which takes a file lock and
 * then reads the record afresh, so the decision and the change that follows rest on the same
 * state. A start leaves the process identity in the record, and later calls, from other processes
 * too, use it to tell whether the service still runs. StatusOf takes no lock and judges only the
 * record it is handed.
 */
#include "ServiceControl.h"

#include "CommandLine.h"
#include "Environment.h"
#include "ImageSearch.h"
#include "LockFile.h"
#include "ProcessObject.h"
#include "Spawn.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

// A started service's process finds its own name here; a program started otherwise has none.
constexpr std::string_view kServiceNameVariable = "VL_SERVICE_NAME";

constexpr auto kStopWait = std::chrono::seconds(3);
constexpr auto kStopPoll = std::chrono::milliseconds(10);
constexpr DWORD kStopPendingHint = 500;

// Processes exclude each other only when they arrive at the same path. The fallback carries the
// user id, so users sharing /tmp get separate files: uid 1000 gives
// /tmp/velmora-services-1000.lock. An empty XDG_RUNTIME_DIR counts as unset.
std::string LockPath()
{
    if (std::optional<std::string> runtime = ReadEnvironmentVariable("XDG_RUNTIME_DIR"); runtime && !runtime->empty())
        return *runtime + "/velmora-services.lock";
    return "/tmp/velmora-services-" + std::to_string(::getuid()) + ".lock";
}

bool Runs(const ServiceRecord& record)
{
    return record.process && IsRunning(*record.process);
}

std::vector<std::string> ServiceEnvironment(std::string_view name, const std::string& commandLine)
{
    std::vector<std::string> entries = ChildEnvironment(nullptr, kCommandLineVariable, commandLine);
    const std::string prefix = std::string(kServiceNameVariable) + '=';
    // A service that starts another has this variable in its own environment. The inherited entry
    // has to go first, or the child would hold two and might read its parent's name.
    std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(prefix); });
    entries.push_back(prefix + std::string(name));
    return entries;
}

DWORD Spawned(std::string_view name, const ServiceConfig& config, std::span<const std::string> arguments)
{
    ImageLookup image = FindImage(nullptr, config.imagePath);
    if (image.hostPath.empty())
        return image.error;
    SpawnRequest request;
    // Arguments in the image path come before the caller's: "svc -k" started with "x" gives svc,
    // -k, x.
    request.arguments = SplitCommandLine(config.imagePath);
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.environment = ServiceEnvironment(name, JoinCommandLine(request.arguments));
    // Must come before the move below, which takes the path out of `image`.
    request.directory = std::filesystem::path(image.hostPath).parent_path().string();
    request.program = std::move(image.hostPath);
    request.newSession = true;
    request.nullStandardStreams = true;

    const pid_t pid = Spawn(request);
    if (pid == 0)
        return GetLastError();
    // Read before anyone can reap the child, so the pid is still surely its own.
    const std::optional<ProcessIdentity> identity = LiveProcessIdentity(pid);
    // Reaped while this process lives; once it ends, the service outlives it on its own.
    if (!WatchChild(pid))
        return ERROR_NOT_ENOUGH_MEMORY;
    // A process that ended at once is a service that started and stopped.
    if (!identity)
        return ERROR_SUCCESS;
    // Passing false also clears a stop request left from an earlier run. If the identity can't be
    // stored, no later call could find this process to stop it, so it is killed.
    const LONG err = WriteServiceProcess(name, identity, false);
    if (err != ERROR_SUCCESS)
        ::kill(pid, SIGKILL);
    return static_cast<DWORD>(err);
}

// Runs `body` on the service's record with the services' lock held.
template <typename Body>
DWORD UnderLock(std::string_view name, Body body)
{
    // The lock is released only after `body` has returned, and the record is read after it is
    // taken, so `body` never decides on a state from before the wait.
    ExclusiveLockFile lock(LockPath());
    if (!lock.Held())
        return ERROR_ACCESS_DENIED;
    ServiceRecord record;
    if (LONG err = ReadServiceRecord(name, record); err != ERROR_SUCCESS)
        return static_cast<DWORD>(err);
    return body(record);
}

} // namespace

SERVICE_STATUS StatusOf(const ServiceRecord& record)
{
    SERVICE_STATUS status{};
    status.dwServiceType = record.config.type;
    // The process is looked at before the stop flag, so one that ended after a stop request reads
    // as stopped, not as pending.
    if (!Runs(record)) {
        status.dwCurrentState = SERVICE_STOPPED;
    } else if (record.stopRequested) {
        status.dwCurrentState = SERVICE_STOP_PENDING;
        status.dwWaitHint = kStopPendingHint;
    } else {
        status.dwCurrentState = SERVICE_RUNNING;
        status.dwControlsAccepted = SERVICE_ACCEPT_STOP;
    }
    return status;
}

DWORD StartServiceProcess(std::string_view name, std::span<const std::string> arguments)
{
    return UnderLock(name, [&](const ServiceRecord& record) -> DWORD {
        if (record.markedForDelete)
            return ERROR_SERVICE_MARKED_FOR_DELETE;
        if (record.config.startType == SERVICE_DISABLED)
            return ERROR_SERVICE_DISABLED;
        // Whoever gets the lock second reads the process the first one stored, and stops here.
        if (Runs(record))
            return ERROR_SERVICE_ALREADY_RUNNING;
        return Spawned(name, record.config, arguments);
    });
}

DWORD StopServiceProcess(std::string_view name, SERVICE_STATUS& status)
{
    return UnderLock(name, [&](ServiceRecord& record) -> DWORD {
        status = StatusOf(record);
        if (!Runs(record))
            return ERROR_SERVICE_NOT_ACTIVE;
        ::kill(record.process->pid, SIGTERM);
        if (LONG err = WriteServiceProcess(name, record.process, true); err != ERROR_SUCCESS)
            return static_cast<DWORD>(err);
        // The final StatusOf reads this copy, not the stored record, so it needs the flag too:
        // when the wait runs out, it gives SERVICE_STOP_PENDING.
        record.stopRequested = true;
        const auto deadline = std::chrono::steady_clock::now() + kStopWait;
        while (IsRunning(*record.process) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(kStopPoll);
        if (!IsRunning(*record.process)) {
            // Makes the final status SERVICE_STOPPED. A deletion that was waiting for the process
            // is completed now; otherwise only the process values are cleared and the
            // configuration stays.
            record.process.reset();
            if (record.markedForDelete)
                DeleteServiceRecord(name);
            else
                WriteServiceProcess(name, std::nullopt, false);
        }
        status = StatusOf(record);
        return ERROR_SUCCESS;
    });
}

DWORD RemoveService(std::string_view name)
{
    return UnderLock(name, [&](const ServiceRecord& record) -> DWORD {
        if (record.markedForDelete)
            return ERROR_SERVICE_MARKED_FOR_DELETE;
        // A running service keeps its record, because that is where its process identity is stored
        // and a later stop needs it.
        return static_cast<DWORD>(Runs(record) ? MarkServiceForDelete(name) : DeleteServiceRecord(name));
    });
}

void FinishRemoval(std::string_view name)
{
    UnderLock(name, [&](const ServiceRecord& record) -> DWORD {
        return record.markedForDelete && !Runs(record) ? static_cast<DWORD>(DeleteServiceRecord(name))
                                                        : ERROR_SUCCESS;
    });
}

} // namespace vl::kernel

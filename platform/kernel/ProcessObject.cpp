#include "ProcessObject.h"

#include "process.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

class ChildProcess final : public ProcessObject {
public:
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}

    DWORD Id() const override { return static_cast<DWORD>(m_pid); }

    DWORD ExitCode() const override
    {
        std::lock_guard<std::mutex> guard(Dispatcher::Lock());
        return m_ended ? m_exitCode : STILL_ACTIVE;
    }

    bool Terminate(DWORD exitCode) override
    {
        std::lock_guard<std::mutex> guard(Dispatcher::Lock());
        if (m_ended) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        // Not reaped while the lock is held, so the pid cannot belong to another process yet.
        if (!m_terminateCode)
            m_terminateCode = exitCode;
        ::kill(m_pid, SIGKILL);
        return true;
    }

    bool IsSignaledFor(DWORD) const override { return m_ended; }

    // The reaper's body: runs on a thread of its own until the child has ended.
    void WaitForEnd()
    {
        siginfo_t info{};
        int rc;
        do {
            // WNOWAIT leaves the child a zombie, so its pid stays ours until it is reaped below.
            rc = ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT);
        } while (rc == -1 && errno == EINTR);
        {
            std::lock_guard<std::mutex> guard(Dispatcher::Lock());
            m_exitCode = rc == 0 ? CodeOf(info) : m_terminateCode.value_or(0);
            m_ended = true;
            ::waitpid(m_pid, nullptr, WNOHANG);
        }
        Dispatcher::Notify();
    }

private:
    DWORD CodeOf(const siginfo_t& info) const
    {
        if (info.si_code == CLD_EXITED)
            return static_cast<DWORD>(info.si_status);
        if (m_terminateCode && info.si_status == SIGKILL)
            return *m_terminateCode;
        // Killed by someone else: the code a shell would report.
        return 128 + static_cast<DWORD>(info.si_status);
    }

    const pid_t m_pid;
    // Guarded by Dispatcher::Lock().
    bool m_ended = false;
    DWORD m_exitCode = STILL_ACTIVE;
    std::optional<DWORD> m_terminateCode;
};

class PrimaryThread final : public Waitable {
public:
    explicit PrimaryThread(std::shared_ptr<ProcessObject> process)
        : Waitable(ObjectKind::Thread), m_process(std::move(process)) {}

    bool IsSignaledFor(DWORD tid) const override { return m_process->IsSignaledFor(tid); }

private:
    const std::shared_ptr<ProcessObject> m_process;
};

class CurrentProcess final : public ProcessObject {
public:
    DWORD Id() const override { return static_cast<DWORD>(::getpid()); }
    DWORD ExitCode() const override { return STILL_ACTIVE; }
    bool Terminate(DWORD exitCode) override { ::_exit(static_cast<int>(exitCode)); }
    bool IsSignaledFor(DWORD) const override { return false; }
};

} // namespace

std::shared_ptr<ProcessObject> WatchChild(pid_t pid)
{
    auto child = std::make_shared<ChildProcess>(pid);
    try {
        std::thread([child] { child->WaitForEnd(); }).detach();
    } catch (const std::system_error&) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return nullptr;
    }
    return child;
}

std::shared_ptr<Waitable> PrimaryThreadOf(std::shared_ptr<ProcessObject> process)
{
    return std::make_shared<PrimaryThread>(std::move(process));
}

std::shared_ptr<KernelObject> CurrentProcessObject()
{
    // Never destroyed: the pseudo handle may be resolved from static destructors.
    static auto* self = new std::shared_ptr<CurrentProcess>(std::make_shared<CurrentProcess>());
    return *self;
}

} // namespace vl::kernel

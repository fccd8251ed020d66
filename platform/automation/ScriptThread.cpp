// VL_UISCRIPT: a program linked with this library runs the script on a thread of its own,
// started once the program's first UI thread waits for messages.
#include "AnswerBook.h"
#include "ScriptClock.h"
#include "ScriptEnvironment.h"
#include "ScriptLog.h"
#include "ScriptRunner.h"
#include "ScriptStartup.h"
#include "WindowTarget.h"
#include "kernel/Environment.h"
#include "user/WindowSeams.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace vl::automation {

namespace {

// Set while the script has not reached its end.
std::atomic<bool> scriptRunning{false};

// Past the script's own time limit, for a command that does not come back at all.
constexpr uint32_t kWatchdogGraceMs = 2000;

void EndAtOnce(int code)
{
    std::fflush(nullptr);
    _exit(code);
}

void Watch(std::shared_ptr<ScriptLog> log, uint32_t limitMs)
{
    std::thread([log, limitMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(uint64_t{limitMs} + kWatchdogGraceMs));
        if (!scriptRunning)
            return;
        log->WriteLine("FAIL: the script did not end within " + std::to_string(limitMs) + " ms");
        EndAtOnce(kScriptFailedExitCode);
    }).detach();
}

// Clears the running mark before the end's quit, so the program's exit that follows is
// the script's.
class StartupTarget final : public WindowTarget {
public:
    void Quit(std::optional<uint32_t> exitCode) override
    {
        scriptRunning = false;
        WindowTarget::Quit(exitCode);
    }
};

void RunScript()
{
    std::shared_ptr<ScriptLog> log = OpenScriptLog();
    const StartupScript startup = LoadStartupScript(*log);
    if (startup.state == StartupScript::State::Refused)
        EndAtOnce(kScriptFailedExitCode);
    if (startup.state != StartupScript::State::Ready) {
        scriptRunning = false;
        return;
    }
    StartupTarget target;
    AnswerBook answers;
    RealScriptClock clock;
    ScriptRunner runner(target, answers, *log, clock);
    if (startup.timeLimitMs) {
        runner.SetTimeLimit(*startup.timeLimitMs);
        Watch(log, *startup.timeLimitMs);
    }
    runner.Run(startup.script);
    scriptRunning = false;
}

void StartScript()
{
    if (!vl::kernel::ReadEnvironmentVariable(kScriptVariable))
        return;
    scriptRunning = true;
    std::thread(RunScript).detach();
}

// A program that ends while its script runs has not let the script reach its end; one
// that ends after `quit CODE` ends with that code.
void AtExit()
{
    if (scriptRunning)
        EndAtOnce(kScriptFailedExitCode);
    if (const std::optional<int> code = WindowTarget::RequestedExitCode())
        EndAtOnce(*code);
}

struct Registration {
    Registration()
    {
        vl::user::SetFirstIdleHook(&StartScript);
        std::atexit(&AtExit);
    }
} registration;

} // namespace

} // namespace vl::automation

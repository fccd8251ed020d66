// A started service is a process of its own session whose identity its key keeps: every
// process sees its status follow the real process, and any may stop it.
#include "ServiceTestSupport.h"

#include "kernel/ProcessIdentity.h"
#include "kernel/ServiceRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn so that the starter process gets this test's environment.
extern char** environ;

namespace {

using vl::test::ScHandle;
using vl::test::ScopedEnv;
using vl::test::StateOf;

// Leaves out DELETE, so the deletion test opens a second handle for that.
constexpr DWORD kRunRights = SERVICE_QUERY_STATUS | SERVICE_START | SERVICE_STOP | SERVICE_INTERROGATE;

// Takes the identity from the service's stored record and not from a handle. With no process
// recorded it returns an empty identity.
vl::kernel::ProcessIdentity ProcessOf(const char* name)
{
    vl::kernel::ServiceRecord record;
    EXPECT_EQ(vl::kernel::ReadServiceRecord(name, record), ERROR_SUCCESS);
    return record.process.value_or(vl::kernel::ProcessIdentity{});
}

// Linux lists the arguments in this file one after the other, each ended by a zero byte. For
// "a\0bc\0" the loop takes "a" at 0 and "bc" at 2, then reaches 5, the size, and stops.
std::vector<std::string> CommandLineOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (size_t at = 0; at < all.size(); at = all.find('\0', at) + 1)
        args.push_back(all.substr(at, all.find('\0', at) - at));
    return args;
}

// Whether `pid` has come as far as ignoring the stop signal.
bool IgnoresStopSignal(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        // The line holds a hexadecimal mask in which signal n is bit n-1. SIGTERM is 15, so bit 14
        // counts, and a mask of 0000000000004000 means it is ignored.
        if (line.starts_with("SigIgn:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    // Also the answer when the process is gone and there is no file to read.
    return false;
}

class ServiceRun : public testing::Test {
protected:
    // Registers under "Runner" but opens "runner", so the tests built on it also depend on names
    // matching in any case.
    void Register(const std::string& mode, DWORD startType = SERVICE_DEMAND_START)
    {
        vl::test::RegisterService("Runner", vl::test::ChildImagePath(mode), startType);
        m_service = vl::test::OpenTestService("runner", kRunRights);
        ASSERT_TRUE(m_service);
    }

    // Members are destroyed in reverse order, so the service handle is closed before the cleanup
    // object goes.
    vl::test::ServiceCleanup m_cleanup{"Runner"};
    ScHandle m_service;
};

TEST_F(ServiceRun, StartRunsTheImageInASessionOfItsOwnAndStopEndsIt)
{
    Register("wait");
    LPCSTR arguments[] = {"one two", "three"};
    ASSERT_TRUE(StartServiceA(m_service.get(), 2, arguments)) << GetLastError();
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_RUNNING));
    // Kept from before the stop, so that the same process can be checked afterwards.
    const vl::kernel::ProcessIdentity process = ProcessOf("Runner");
    ASSERT_TRUE(vl::kernel::IsRunning(process));
    // A process whose session id equals its own pid leads that session, so it is not tied to the
    // session of its starter.
    EXPECT_EQ(::getsid(process.pid), process.pid);
    const std::vector<std::string> argv = CommandLineOf(process.pid);
    // The image, "wait" from the registered command line, then the two start arguments. "one two"
    // has to stay one argument despite its space.
    ASSERT_EQ(argv.size(), 4u);
    EXPECT_EQ(argv[1], "wait");
    EXPECT_EQ(argv[2], "one two");
    EXPECT_EQ(argv[3], "three");

    EXPECT_FALSE(StartServiceA(m_service.get(), 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_ALREADY_RUNNING));
    SERVICE_STATUS status{};
    EXPECT_TRUE(ControlService(m_service.get(), SERVICE_CONTROL_INTERROGATE, &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(status.dwControlsAccepted, static_cast<DWORD>(SERVICE_ACCEPT_STOP));

    // The stop returns only when the process has ended: the status is already stopped, and the
    // next check finds no process without any waiting.
    ASSERT_TRUE(ControlService(m_service.get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_FALSE(vl::kernel::IsRunning(process));
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_STOPPED));

    EXPECT_FALSE(ControlService(m_service.get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_NOT_ACTIVE));
    EXPECT_FALSE(ControlService(m_service.get(), SERVICE_CONTROL_INTERROGATE, &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_NOT_ACTIVE));
    // The service is stopped, but an unknown control gets its own error, so the control code is
    // checked before the state.
    EXPECT_FALSE(ControlService(m_service.get(), 2 /* pause */, &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_SERVICE_CONTROL));
}

TEST_F(ServiceRun, OutlivesTheProcessThatStartedItAndAnotherStopsIt)
{
    Register("wait");
    const std::string child = VL_SERVICE_CHILD;
    // The child starts the service under a third spelling of its name.
    std::vector<std::string> args = {child, "start", "RUNNER"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t starter = 0;
    ASSERT_EQ(posix_spawn(&starter, child.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    int wstatus = 0;
    // Once this returns the starter is gone, so a service found running below has outlived it.
    ASSERT_EQ(::waitpid(starter, &wstatus, 0), starter);
    ASSERT_TRUE(WIFEXITED(wstatus));
    // The child's exit code is the error of its start call, 0 when that worked.
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);

    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_RUNNING));
    const vl::kernel::ProcessIdentity process = ProcessOf("Runner");
    EXPECT_TRUE(vl::kernel::IsRunning(process));
    SERVICE_STATUS status{};
    // This process did not start the service; it finds it through the stored identity alone.
    ASSERT_TRUE(ControlService(m_service.get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_FALSE(vl::kernel::IsRunning(process));
}

TEST_F(ServiceRun, StatusFollowsTheRealProcessAndNeverAReusedPid)
{
    Register("wait");
    ASSERT_TRUE(StartServiceA(m_service.get(), 0, nullptr));
    // Read before the kill, as the loop below needs to know which process to wait for.
    const vl::kernel::ProcessIdentity process = ProcessOf("Runner");
    ::kill(process.pid, SIGKILL);
    // Waits up to about a second, 500 times 2 ms, since a killed process does not vanish at once.
    for (int i = 0; i < 500 && vl::kernel::IsRunning(process); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // No stop was asked for, so this state can only come from looking at the process itself.
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_STOPPED));

    // The key names a live pid, but one that started at another time: not the service.
    const vl::kernel::ProcessIdentity self = *vl::kernel::LiveProcessIdentity(::getpid());
    ASSERT_EQ(vl::kernel::WriteServiceProcess("Runner", vl::kernel::ProcessIdentity{self.pid, self.startTime + 1},
                                              false),
              ERROR_SUCCESS);
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_STOPPED));
    // The stale record must not count as a running service, or this would fail with
    // ERROR_SERVICE_ALREADY_RUNNING.
    ASSERT_TRUE(StartServiceA(m_service.get(), 0, nullptr)) << GetLastError();
    EXPECT_NE(ProcessOf("Runner").pid, self.pid);
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_RUNNING));
}

TEST_F(ServiceRun, AProcessThatWillNotEndStaysStopPending)
{
    Register("deaf");
    ASSERT_TRUE(StartServiceA(m_service.get(), 0, nullptr));
    const pid_t pid = ProcessOf("Runner").pid;
    // The child needs a moment before it ignores the signal. A stop sent earlier would simply end
    // it, and the test would see SERVICE_STOPPED.
    for (int i = 0; i < 2000 && !IgnoresStopSignal(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    SERVICE_STATUS status{};
    ASSERT_TRUE(ControlService(m_service.get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOP_PENDING));
    // While a stop is pending, the hint tells the caller how many milliseconds to wait, here above
    // 0 and at most 5000.
    EXPECT_GT(status.dwWaitHint, 0u);
    EXPECT_LE(status.dwWaitHint, 5000u);
    // A fresh query must agree, so the pending stop is remembered beyond the call that asked for
    // it.
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_STOP_PENDING));
    m_cleanup.KillNow();
    // Polls the state itself: once the process is gone, pending has to turn into stopped without
    // another control call.
    for (int i = 0; i < 500 && StateOf(m_service.get()) != SERVICE_STOPPED; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_STOPPED));
}

TEST_F(ServiceRun, TwoStartersAtOnceStartOneProcess)
{
    Register("wait");
    // Each thread has its own handle, so the two starts have only the service in common.
    ScHandle second = vl::test::OpenTestService("RUNNER", SERVICE_START);
    std::atomic<int> started{0}, refused{0};
    // The last error belongs to the thread, so it is read in the thread that made the call. Any
    // other error raises neither counter and shows up below as a missing refusal.
    auto start = [&](SC_HANDLE service) {
        if (StartServiceA(service, 0, nullptr))
            ++started;
        else if (GetLastError() == ERROR_SERVICE_ALREADY_RUNNING)
            ++refused;
    };
    std::thread a(start, m_service.get()), b(start, second.get());
    a.join();
    b.join();
    EXPECT_EQ(started.load(), 1);
    EXPECT_EQ(refused.load(), 1);
}

TEST_F(ServiceRun, StartFailuresLeaveNothingRunning)
{
    Register("wait", SERVICE_DISABLED);
    EXPECT_FALSE(StartServiceA(m_service.get(), 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DISABLED));

    // The image does not exist. Which error comes back is left open; it only has to be one, with
    // the state still stopped.
    vl::test::RegisterService("Nowhere", "C:\\no such dir\\none.exe");
    ScHandle nowhere = vl::test::OpenTestService("Nowhere", kRunRights);
    EXPECT_FALSE(StartServiceA(nowhere.get(), 0, nullptr));
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(StateOf(nowhere.get()), static_cast<DWORD>(SERVICE_STOPPED));
    // The count promises an argument that is null. "Runner" is still disabled, so this error also
    // shows that the arguments are checked before the start type.
    LPCSTR nullArgument[] = {nullptr};
    EXPECT_FALSE(StartServiceA(m_service.get(), 1, nullArgument));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ServiceRun, DeletingARunningServiceWaitsForItsEnd)
{
    Register("wait");
    ASSERT_TRUE(StartServiceA(m_service.get(), 0, nullptr));
    ScopedEnv admin("VL_SCM_ADMIN", "1");
    ScHandle deleter = vl::test::OpenTestService("Runner", DELETE);
    // With the process still running, the deletion is only noted: a second one reports the mark,
    // and the service goes on running.
    ASSERT_TRUE(DeleteService(deleter.get()));
    EXPECT_FALSE(DeleteService(deleter.get()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_MARKED_FOR_DELETE));
    EXPECT_EQ(StateOf(m_service.get()), static_cast<DWORD>(SERVICE_RUNNING));

    SERVICE_STATUS status{};
    ASSERT_TRUE(ControlService(m_service.get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    // The stop completes the deletion. The name is gone although m_service and deleter are still
    // open, so open handles do not hold it back.
    EXPECT_FALSE(vl::test::OpenTestService("Runner", SERVICE_QUERY_STATUS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
}

} // namespace

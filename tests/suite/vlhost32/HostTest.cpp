// VLHOST32.EXE as the host service and as a plain program: it stays up until stopped and
// logs its arguments and option (10, 0).
#include "support/HostService.h"
#include "support/ServiceCleanup.h"

#include "vlcfgmgr.h"
#include "vloptions.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace {

using vl::test::HostRun;

class HostAsService : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vl::test::RegisterHostService());
        manager.reset(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
        // Only the rights that the tests use: query, start and stop.
        service.reset(OpenServiceA(manager.get(), "VLHOST32", SERVICE_QUERY_STATUS | SERVICE_START | SERVICE_STOP));
        ASSERT_TRUE(service) << GetLastError();
    }

    struct Closer {
        void operator()(SC_HANDLE h) const { CloseServiceHandle(h); }
    };
    // Members are destroyed in reverse order, so both handles are closed before the cleanup,
    // declared first, runs.
    vl::test::ServiceCleanup cleanup{vl::test::kHostServiceName};
    std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, Closer> manager, service;
};

TEST_F(HostAsService, RunsUntilStoppedAndLogsItsOptionEachStart)
{
    // The spaces and quotes must come back unchanged: the option is one string and is not split
    // into arguments.
    const std::string item = "/A \"C:\\Items\\My host.vlh\"";
    ASSERT_TRUE(VLRegSetOptionString(OPT_HOST_SERVICE_ARGUMENTS.group, OPT_HOST_SERVICE_ARGUMENTS.id, item.c_str()));
    // Started without arguments, so the item can reach the host only through the stored option.
    ASSERT_TRUE(StartServiceA(service.get(), 0, nullptr)) << GetLastError();
    std::vector<HostRun> runs = vl::test::WaitForHostRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].running);
    EXPECT_EQ(runs[0].startedAs, "service:vlhost32");
    EXPECT_TRUE(runs[0].arguments.empty());
    EXPECT_EQ(runs[0].option, item);

    SERVICE_STATUS status{};
    EXPECT_TRUE(QueryServiceStatus(service.get(), &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    ASSERT_TRUE(ControlService(service.get(), SERVICE_CONTROL_STOP, &status));
    // The status filled in by the stop request itself must already say stopped; the test does not
    // poll for it.
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_TRUE(vl::test::ReadHostLog().back().stopped);

    // What the launcher does: a new option, then the service again.
    ASSERT_TRUE(VLRegSetOptionString(OPT_HOST_SERVICE_ARGUMENTS.group, OPT_HOST_SERVICE_ARGUMENTS.id, "/B"));
    // Start arguments and the option are separate channels, and this start uses both. The option
    // must be the new "/B", so it is read at each start and not kept from the first.
    LPCSTR arguments[] = {"extra one"};
    ASSERT_TRUE(StartServiceA(service.get(), 1, arguments));
    runs = vl::test::WaitForHostRuns(2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].option, "/B");
    EXPECT_EQ(runs[1].arguments, std::vector<std::string>{"extra one"});
    // Each start is a process of its own.
    EXPECT_NE(runs[1].pid, runs[0].pid);
    ASSERT_TRUE(ControlService(service.get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
}

TEST(HostAsProgram, LogsItsArgumentsAndNoOptionAndEndsWhenAsked)
{
    const std::string image = std::string(std::getenv("VL_PROG_DIR")) + "/VLHOST32.EXE";
    // JoinCommandLine has to quote so that the space in the path and the quotes in the last
    // argument survive; the log is compared with the original strings below.
    std::string commandLine = vl::kernel::JoinCommandLine(
        std::vector<std::string>{vl::kernel::ToWindowsPath(image), "/A", "C:\\Items\\a b.vlh", "say \"hi\""});
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &info));
    const std::vector<HostRun> runs = vl::test::WaitForHostRuns(1);
    // A host that came up is asked to end with SIGTERM and can then log its stop and exit with 0.
    // One that did not is killed, so that the wait below does not run its full ten seconds.
    const bool up = runs.size() == 1 && runs[0].running;
    ::kill(static_cast<pid_t>(info.dwProcessId), up ? SIGTERM : SIGKILL);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    // Starts as a failure, so an exit code that could not be fetched does not pass for 0.
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    // Asserted only now, because an earlier return would have left the process running and its
    // handles open.
    ASSERT_TRUE(up);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(runs[0].startedAs, "program");
    EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"/A", "C:\\Items\\a b.vlh", "say \"hi\""}));
    // The stored option belongs to the service; a plain program logs none at all, which is not the
    // same as an empty one.
    EXPECT_FALSE(runs[0].option);
    EXPECT_TRUE(vl::test::ReadHostLog().back().stopped);
}

} // namespace

// The host service of a test's own registry, and the log its program VLHOST32.EXE writes
// (suite/vlhost32/HostLog.h has the format).
#pragma once

#include "support/ScopedEnv.h"

#include "kernel/CommandLine.h"
#include "kernel/Paths.h"
#include "kernel/kernel.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vl::test {

inline constexpr char kHostServiceName[] = "vlhost32";

// Registers "vlhost32" for VLHOST32.EXE of the program directory ($VL_PROG_DIR), as the
// set-up would; false when it cannot.
inline bool RegisterHostService(DWORD startType = SERVICE_DEMAND_START)
{
    const char* programDir = std::getenv("VL_PROG_DIR");
    if (!programDir)
        return false;
    const std::string image = vl::kernel::ToWindowsPath(std::string(programDir) + "/VLHOST32.EXE");
    const std::string imagePath = vl::kernel::JoinCommandLine(std::vector<std::string>{image});
    ScopedEnv admin("VL_SCM_ADMIN", "1");
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return false;
    SC_HANDLE service = CreateServiceA(manager, kHostServiceName, "Velmora Host", SERVICE_ALL_ACCESS,
                                       SERVICE_WIN32_OWN_PROCESS, startType, SERVICE_ERROR_NORMAL,
                                       imagePath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    if (service)
        CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return service != nullptr;
}

// One start of the host, as its log tells it.
struct HostRun {
    std::string pid;
    std::string startedAs;  // "service:vlhost32" or "program"
    std::vector<std::string> arguments;
    std::optional<std::string> option;  // option (10, 0)
    bool running = false;
    bool stopped = false;
};

inline std::string HostLogPath()
{
    return std::string(std::getenv("XDG_RUNTIME_DIR")) + "/vlhost32.log";
}

inline std::vector<HostRun> ReadHostLog()
{
    std::vector<HostRun> runs;
    std::ifstream in(HostLogPath());
    auto after = [](const std::string& line, std::string_view prefix) -> std::optional<std::string> {
        if (!line.starts_with(prefix))
            return std::nullopt;
        return line.substr(prefix.size());
    };
    for (std::string line; std::getline(in, line);) {
        if (auto start = after(line, "start pid=")) {
            HostRun run;
            const size_t as = start->find(" as=");
            run.pid = start->substr(0, as);
            run.startedAs = as == std::string::npos ? "" : start->substr(as + 4);
            runs.push_back(run);
        } else if (runs.empty()) {
            continue;
        } else if (auto argument = after(line, "argument=")) {
            runs.back().arguments.push_back(*argument);
        } else if (auto option = after(line, "option(10,0)=")) {
            runs.back().option = *option;
        } else if (line.starts_with("running pid=")) {
            runs.back().running = true;
        } else if (line.starts_with("stopped pid=")) {
            runs.back().stopped = true;
        }
    }
    return runs;
}

// Waits until the log holds `count` runs and the last one is up (or has ended).
inline std::vector<HostRun> WaitForHostRuns(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<HostRun> runs = ReadHostLog();
    while ((runs.size() < count || !runs.back().running) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runs = ReadHostLog();
    }
    return runs;
}

} // namespace vl::test

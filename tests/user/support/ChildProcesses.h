// Programs a test starts as other processes of its desktop: each is ended, if it still
// runs, and its handles closed when the test ends.
#pragma once

#include "kernel/handles.h"
#include "kernel/process.h"
#include "kernel/sync.h"
#include "user/user.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace test {

constexpr DWORD kChildPatience = 10000;  // ms; a child that takes longer has hung

// Polls `done` until it holds; false when patience ran out first.
inline bool WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kChildPatience);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// What a window, of this process or another, shows as its text.
inline std::string TextOf(HWND hwnd)
{
    char text[256];
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

class ChildProcesses {
public:
    explicit ChildProcesses(std::string program) : m_program(std::move(program)) {}
    ~ChildProcesses()
    {
        for (const PROCESS_INFORMATION& child : m_children) {
            if (WaitForSingleObject(child.hProcess, 0) != WAIT_OBJECT_0)
                TerminateProcess(child.hProcess, 9);
            CloseHandle(child.hThread);
            CloseHandle(child.hProcess);
        }
    }
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // With `environment` (a block of NUL-separated entries) in place of this process's.
    PROCESS_INFORMATION Start(const std::string& arguments, const char* environment = nullptr)
    {
        std::string line = "\"" + m_program + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0,
                                   const_cast<char*>(environment), nullptr, &startup, &info))
            << GetLastError();
        if (info.hProcess)
            m_children.push_back(info);
        return info;
    }

    static DWORD ExitCodeAfterEnd(const PROCESS_INFORMATION& info)
    {
        EXPECT_EQ(WaitForSingleObject(info.hProcess, kChildPatience), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        return code;
    }

private:
    std::string m_program;
    std::vector<PROCESS_INFORMATION> m_children;
};

} // namespace test

// Sheet tests work a modal sheet from a second thread, as a user would, while the test's
// thread runs it; both threads write to one log of lines.
#pragma once

#include "automation/WindowTarget.h"
#include "user/user.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {

using Lines = std::vector<std::string>;

class LineLog {
public:
    void Add(std::string line)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back(std::move(line));
    }
    Lines Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_lock;  // guards m_lines
    Lines m_lines;
};

// The test program's one log, shared by its pages, sheets and drivers.
inline LineLog& TheLog()
{
    static LineLog log;
    return log;
}
inline void Log(std::string line)
{
    TheLog().Add(std::move(line));
}
inline Lines TakeLog()
{
    return TheLog().Take();
}

class SheetDriver {
public:
    ~SheetDriver() { Finish(); }

    // Waits on a thread of its own for the dialog-class window with this caption to show,
    // then runs `steps` on it; quits the test's loop if the window is left open.
    void Drive(const char* caption, std::function<void(vl::automation::WindowTarget&, HWND)> steps)
    {
        const DWORD ui = GetCurrentThreadId();
        m_thread = std::thread([caption, ui, steps] {
            vl::automation::WindowTarget target;
            HWND sheet = nullptr;
            for (int i = 0; i < 5000 && !(sheet && IsWindowVisible(sheet)); ++i) {
                sheet = FindWindowA(WC_DIALOG, caption);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            target.WaitIdle();
            if (sheet)
                steps(target, sheet);
            target.WaitIdle();
            if (IsWindow(sheet))
                PostThreadMessageA(ui, WM_QUIT, 0, 0);  // a failing test must not hang
        });
    }
    void Finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

} // namespace test

// Runs a UI script on a thread of its own while a common dialog runs modally on the
// test's thread, as a person would work the dialog. When the script ends with the dialog
// still up, the dialog is cancelled, so a failing script never hangs the test.
#pragma once

#include "user/support/WindowTest.h"

#include "automation/automation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class CapturingLog final : public vl::automation::ScriptLog {
public:
    void WriteLine(std::string_view line) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.emplace_back(line);
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lines;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

// A failed script leaves the test to report it instead of ending the process.
class TestTarget final : public vl::automation::WindowTarget {
public:
    void Terminate(int) override {}
};

struct ScriptOutcome {
    vl::automation::RunSummary summary;
    std::vector<std::string> log;
    // Every line of the log, for a failure message.
    std::string Text() const
    {
        std::string out;
        for (const std::string& l : log)
            out += l + "\n";
        return out;
    }
    bool Passed() const { return summary.reachedEnd && summary.failed == 0; }
};

class ScriptedDialogTest : public WindowTest {
protected:
    // Runs `dialog` here while `script` drives it; the script outcome is returned.
    template <typename F>
    ScriptOutcome WhileScripted(const std::string& script, F dialog)
    {
        const vl::automation::ParseResult parsed = vl::automation::ParseScript(script);
        EXPECT_TRUE(parsed.Ok());
        ScriptOutcome outcome;
        std::atomic<bool> done{false};
        const DWORD uiThread = GetCurrentThreadId();
        CapturingLog log;
        std::thread runner([&] {
            TestTarget target;
            vl::automation::AnswerBook answers;
            vl::automation::RealScriptClock clock;
            vl::automation::ScriptRunner run(target, answers, log, clock);
            outcome.summary = run.Run(parsed.script);
            while (!done) {
                EnumThreadWindows(uiThread, [](HWND w, LPARAM) {
                    PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
                    return TRUE;
                }, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        dialog();
        done = true;
        runner.join();
        outcome.log = log.Lines();
        return outcome;
    }
};

} // namespace test

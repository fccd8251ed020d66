// Runs a parsed script against a target: one command after another once the program is
// idle, each passing or failing with a line in the log, and the end the script language
// gives (a summary; on any failure a dump of every window and exit code 3).
#pragma once

#include "AnswerBook.h"
#include "Script.h"
#include "ScriptClock.h"
#include "ScriptLog.h"
#include "ScriptTarget.h"
#include "WindowSearch.h"

#include <optional>

namespace vl::automation {

struct RunSummary {
    uint32_t passed = 0;
    uint32_t failed = 0;
    bool reachedEnd = false;  // false after a failed wait or when time ran out
};

class ScriptRunner {
public:
    ScriptRunner(ScriptTarget& target, AnswerBook& answers, ScriptLog& log, ScriptClock& clock)
        : m_target(target), m_answers(answers), m_log(log), m_clock(clock)
    {
        m_target.ServeAnswers(&m_answers);
    }
    ~ScriptRunner() { m_target.ServeAnswers(nullptr); }
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // VL_UITIMEOUT: a script still running this long after it began ends as a failed one.
    void SetTimeLimit(uint32_t ms) { m_timeLimitMs = ms; }

    RunSummary Run(const Script& script);

private:
    Outcome Execute(const Command& command);
    Outcome Wait(const Command& command, bool gone);
    Outcome Dump(HWND window, const DumpArgs& dump);
    Outcome Expect(const Command& command);
    std::optional<Outcome> ExpectOfProgram(const Command& command);  // nothing: it names a window
    Reading<HWND> Find(const Selector& selector) { return LocateWindow(m_target, selector, m_context); }
    bool PastTimeLimit() const;

    ScriptTarget& m_target;
    AnswerBook& m_answers;
    ScriptLog& m_log;
    ScriptClock& m_clock;
    std::optional<uint32_t> m_timeLimitMs;

    // One run's state.
    SearchContext m_context;
    uint64_t m_startMs = 0;
    bool m_quit = false;
    std::optional<uint32_t> m_exitCode;
};

} // namespace vl::automation

/*
 * Checks how a script and its log are set up from environment variables: VL_UISCRIPT names the
 * script, VL_UITIMEOUT its limit in seconds and VL_UILOG the log file. The variables are set
 * before LoadStartupScript or OpenScriptLog is called, since those calls read them. Problems show
 * up as a state and as log lines.
 */
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "automation/ScriptEnvironment.h"
#include "automation/ScriptStartup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vl::automation;
using vl::test::ScopedEnv;
using vl::test::TempDir;

namespace {

class LinesLog : public ScriptLog {
public:
    // Copies the text, because a string_view may not outlive the call.
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. Binary mode keeps each newline a single byte.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(Startup, NoVariableNoScript)
{
    ScopedEnv script("VL_UISCRIPT", nullptr);
    LinesLog log;
    EXPECT_EQ(LoadStartupScript(log).state, StartupScript::State::None);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Startup, AScriptWithErrorsIsRefusedWholeWithEveryErrorInTheLog)
{
    TempDir dir;
    const std::string path = dir / "bad.uis";
    WriteFile(path, "wait @\"A\"\nclick\nidle\nfrob #1\n");
    ScopedEnv script("VL_UISCRIPT", path.c_str());
    LinesLog log;
    const StartupScript startup = LoadStartupScript(log);
    EXPECT_EQ(startup.state, StartupScript::State::Refused);
    EXPECT_TRUE(startup.script.commands.empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "line 2, column 6: expected a selector after 'click'",
                             "line 4, column 1: unknown command 'frob'",
                             "script " + path + " refused: 2 errors, nothing was run",
                         }));
}

TEST(Startup, UnreadableScriptIsRefused)
{
    TempDir dir;
    const std::string path = dir / "absent.uis";
    ScopedEnv script("VL_UISCRIPT", path.c_str());
    LinesLog log;
    EXPECT_EQ(LoadStartupScript(log).state, StartupScript::State::Refused);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cannot read the script " + path + ": No such file or directory"}));
}

TEST(Startup, ReadyScriptCarriesTheTimeLimitInMilliseconds)
{
    TempDir dir;
    const std::string path = dir / "ok.uis";
    WriteFile(path, "idle\nquit\n");
    ScopedEnv script("VL_UISCRIPT", path.c_str());
    ScopedEnv timeout("VL_UITIMEOUT", "30");
    LinesLog log;
    const StartupScript startup = LoadStartupScript(log);
    ASSERT_EQ(startup.state, StartupScript::State::Ready);
    EXPECT_EQ(startup.script.commands.size(), 2u);
    EXPECT_EQ(startup.timeLimitMs, 30000u);

    // A value that is no number leaves the limit empty, rather than zero, and is quoted in the
    // log.
    ScopedEnv badTimeout("VL_UITIMEOUT", "soon");
    EXPECT_EQ(LoadStartupScript(log).timeLimitMs, std::nullopt);
    EXPECT_EQ(log.lines.back(), "VL_UITIMEOUT is not a number of seconds: soon");
}

TEST(ScriptLog, UiLogFileIsAppendedToLineByLine)
{
    TempDir dir;
    const std::string path = dir / "ui.log";
    WriteFile(path, "earlier\n");
    ScopedEnv logVariable("VL_UILOG", path.c_str());
    {
        // The inner block destroys the log before the file is read back, so buffered text would be
        // written by then.
        std::unique_ptr<ScriptLog> log = OpenScriptLog();
        log->WriteLine("1 passed, 0 failed");
        log->WriteLine("FAIL line 2: expected x, found y");
    }
    EXPECT_EQ(ReadFile(path), "earlier\n1 passed, 0 failed\nFAIL line 2: expected x, found y\n");
}

TEST(ScriptLog, UnopenableUiLogFallsBackToStandardErrorAndSaysSo)
{
    TempDir dir;
    const std::string path = dir / "no/such/ui.log";
    ScopedEnv logVariable("VL_UILOG", path.c_str());
    // Capturing starts before OpenScriptLog, so that the notice about the failed open is caught
    // along with the line written afterwards.
    testing::internal::CaptureStderr();
    OpenScriptLog()->WriteLine("print");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cannot open the script log " + path + ": No such file or directory\nprint\n");
}


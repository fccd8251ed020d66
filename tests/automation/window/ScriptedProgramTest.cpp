// A program started with VL_UISCRIPT runs the script against its own windows: the dump it
// writes, the summary in its log and its exit code.
#include "support/ScriptedProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using vl::test::ReadTextFile;
using vl::test::ScriptedRun;

// Script and log both lie in the caller's directory, so the caller must keep dir alive while it
// uses files there. The qualified call reaches the shared helper, not this function again.
ScriptedRun RunScripted(const vl::test::TempDir& dir, const std::string& script)
{
    return vl::test::RunScripted({VL_SCRIPTED_PROGRAM}, script, dir / "script.txt", dir / "log.txt");
}

// All seven lines count as passed, quit among them, and the exit code is the number given to quit.
// The control lines name no window, because "use" has set it.
TEST(ScriptedProgram, AScriptTypesSelectsDumpsAndQuitsWithItsCode)
{
    vl::test::TempDir dir;
    // The path is written into the script itself, so the program and the test agree on where the
    // dump goes.
    const std::string dump = dir / "window.dump";
    const ScriptedRun run = RunScripted(dir, "wait @\"Scripted\"\n"
                                             "use @\"Scripted\"\n"
                                             "type #100 \"hello world\"\n"
                                             "select #101 \"two\"\n"
                                             "expect #101 selected \"two\"\n"
                                             "dump @\"Scripted\" \"" + dump + "\"\n"
                                             "quit 7\n");
    EXPECT_EQ(run.exitCode, 7) << run.log;
    EXPECT_NE(run.log.find("7 passed, 0 failed"), std::string::npos) << run.log;
    // The whole dump is compared, so a change to the window's controls, texts or rows needs a new
    // golden file too.
    EXPECT_EQ(ReadTextFile(dump), ReadTextFile(VL_SCRIPTED_GOLDEN));
}

TEST(ScriptedProgram, MenusAreReadAndChosenAndModalWindowsAnsweredByRule)
{
    vl::test::TempDir dir;
    const ScriptedRun run = RunScripted(dir, "wait @\"Scripted\"\n"
                                             "use @\"Scripted\"\n"
                                             "expect menu @\"Scripted\" \"File/Name...\" enabled\n"
                                             "expect menu @\"Scripted\" \"File/Never\" disabled\n"
                                             "expect menu @\"Scripted\" \"File/Open\" absent\n"
                                             "menu @\"Scripted\" \"File/Never\"\n"  // fails: disabled
                                             "answer messagebox \"Save changes?\" press No\n"
                                             "menu @\"Scripted\" \"File/Ask...\"\n"
                                             "expect #100 text \"No\"\n"
                                             "answer messagebox ~\"changes\" press Yes\n"  // the newest rule wins
                                             "menu @\"Scripted\" \"File/Ask...\"\n"
                                             "expect #100 text \"Yes\"\n"
                                             "expect messageboxes 2\n"
                                             "expect messagebox icon question\n"
                                             "expect beeps 2\n"
                                             "answer @\"Name\" type #200 \"Ada\" press OK\n"
                                             "menu @\"Scripted\" \"File/Name...\"\n"
                                             "expect #100 text \"Ada\"\n"
                                             "unanswer\n"
                                             "menu @\"Scripted\" \"File/Name...\"\n"  // waits for a person
                                             "expect @\"Scripted\" disabled\n"
                                             "type @\"Name\" #200 \"Bo\"\n"
                                             "key @\"Name\" #200 Enter\n"
                                             "waitgone @\"Name\"\n"
                                             "expect @\"Scripted\" #100 text \"Bo\"\n"
                                             "menu @\"Scripted\" \"File/Help\"\n"
                                             "expect help \"SCRIPTED.HLP\" 1 42\n");
    // The script has no quit line, so the failure decides the code. Later lines still run after
    // it.
    EXPECT_EQ(run.exitCode, 3) << run.log;  // the one failed line
    EXPECT_NE(run.log.find("FAIL line 6: "), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("it disabled"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("26 passed, 1 failed"), std::string::npos) << run.log;
}

// The edit starts empty, so the second line fails and the log shows both the expected text and the
// "" that was found.
TEST(ScriptedProgram, AFailedLineDumpsEveryWindowAndEndsWithCode3)
{
    vl::test::TempDir dir;
    const ScriptedRun run = RunScripted(dir, "wait @\"Scripted\"\n"
                                             "expect @\"Scripted\" #100 text \"typed\"\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.log.find("FAIL line 2: expected @\"Scripted\" #100 text \"typed\", found \"\""), std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("1 passed, 1 failed"), std::string::npos) << run.log;
    // The top-level window stands in the log's dump with its class, id 0 and title, so a failure
    // can be studied from the log alone.
    EXPECT_NE(run.log.find("ScriptedMain #0 \"Scripted\""), std::string::npos) << run.log;
}

TEST(ScriptedProgram, ARefusedScriptRunsNothingAndEndsWithCode3)
{
    vl::test::TempDir dir;
    const ScriptedRun run = RunScripted(dir, "wait @\"Scripted\"\nfly away\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.log.find("refused"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("passed"), std::string::npos) << run.log;
}

} // namespace

// The test program driven by scripts as a user would: routing through the pane first, menu
// items and buttons kept by update handlers, fly-by prompts, and the bar state kept in the
// application profile from one run to the next.
#include "support/ScriptedProcess.h"
#include "support/TempDir.h"

#include "kernel/registry.h"

#include <gtest/gtest.h>

namespace {

using ProgramRun = vl::test::ScriptedRun;

ProgramRun RunProgram(const std::string& script)
{
    vl::test::TempDir dir;
    return vl::test::RunScripted({VL_FRAME_PROGRAM}, script, dir / "script.txt", dir / "log.txt",
                                 {"VL_CLOCK=virtual"});
}

// The toolbar's saved visibility, or -1 when none was saved.
int SavedToolbarVisible()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Velmora Tests\\afx_frame_program\\Frame-Bar1", 0, KEY_READ,
                      &hKey) != ERROR_SUCCESS)
        return -1;
    DWORD value = 0, type = 0, size = sizeof value;
    const LONG result = RegQueryValueExA(hKey, "Visible", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(hKey);
    return result == ERROR_SUCCESS ? static_cast<int>(value) : -1;
}

TEST(ScriptedFrame, CommandsRouteThroughThePaneAndUpdateHandlersKeepMenusAndButtons)
{
    const ProgramRun run = RunProgram("wait @\"Frame Test\"\n"
                               "use @\"Frame Test\"\n"
                               "expect menu @\"Frame Test\" \"Item/Nobody\" disabled\n"
                               "expect menu @\"Frame Test\" \"View/Large\" radio\n"
                               "expect menu @\"Frame Test\" \"View/Toolbar\" checked\n"
                               "expect .ToolbarWindow32 buttons \"32801 32802 | 32811 32812\"\n"
                               // The pane is offered the command first and opens.
                               "click .ToolbarWindow32 button 32801\n"
                               "expect #59648 text \"opened\"\n"
                               "expect #59393 text \"Opens the item\"\n"
                               // Off the bar, the prompt goes back to the idle message.
                               "click #59648\n"
                               "advance 300\n"
                               "expect #59393 text \"Ready\"\n"
                               "menu @\"Frame Test\" \"View/Small\"\n"
                               "expect menu @\"Frame Test\" \"View/Small\" radio\n"
                               "menu @\"Frame Test\" \"Item/Lock\"\n"
                               "expect menu @\"Frame Test\" \"Item/Lock\" checked\n"
                               "expect menu @\"Frame Test\" \"Item/Delete\" disabled\n"
                               "menu @\"Frame Test\" \"View/Toolbar\"\n"
                               "expect .ToolbarWindow32 hidden\n"
                               "quit 5\n");
    EXPECT_EQ(run.exitCode, 5) << run.log;
    EXPECT_NE(run.log.find("20 passed, 0 failed"), std::string::npos) << run.log;
    // The hidden toolbar was written to the profile when the main window closed ...
    EXPECT_EQ(SavedToolbarVisible(), 0);

    // ... and the next run starts with it hidden.
    const ProgramRun again = RunProgram("wait @\"Frame Test\"\n"
                                 "expect @\"Frame Test\" .ToolbarWindow32 hidden\n"
                                 "expect menu @\"Frame Test\" \"View/Toolbar\" enabled\n"
                                 "quit 6\n");
    EXPECT_EQ(again.exitCode, 6) << again.log;
    EXPECT_NE(again.log.find("4 passed, 0 failed"), std::string::npos) << again.log;
}

} // namespace

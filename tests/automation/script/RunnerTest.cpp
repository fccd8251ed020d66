/*
 * Runs UI scripts against a fake window tree and checks the log lines, the recorded actions and
 * the returned summary. The fixture builds the tree; Run parses a text and hands it to a new
 * ScriptRunner working on the fixture's target, answer rules, log and clock. Those four outlive a
 * Run, so a later script in the same test sees destroyed windows, earlier lines and given rules,
 * and tests clear the lists where they index from the front. Waits pass on the fake clock, so they
 * can be checked to the millisecond.
 */
#include "FakeTarget.h"
#include "support/TempDir.h"

#include "automation/AnswerBook.h"
#include "automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vl::automation;
using vl::test::FakeClock;
using vl::test::FakeTarget;
using vl::test::FakeWindow;
using vl::test::MemoryLog;

namespace {

// Two top-level windows named "Options", the hidden one topmost, and a dialog whose
// hidden page reuses its visible page's control id.
class Runner : public ::testing::Test {
protected:
    // Searches and dumps follow the order of the Add calls, so #1 finds main's button before the
    // dialog's. Visible matches are put first, though: hiddenDialog is added before dialog, yet it
    // is @"Options"[1].
    Runner()
    {
        hiddenDialog = target.Add(nullptr, "hiddenDialog", "#32770", 0, "Options");
        hiddenDialog->shown = false;
        main = target.Add(nullptr, "main", "VlFrame", 0, "Velmora - Items");
        target.Add(main, "go", "Button", 1, "Go");
        dialog = target.Add(nullptr, "dialog", "#32770", 0, "Options");
        ok = target.Add(dialog, "ok", "Button", 1, "OK");
        FakeWindow* beep = target.Add(dialog, "beep", "Button", 1003, "Beep");
        beep->checked = true;
        beep->enabled = false;
        FakeWindow* list = target.Add(dialog, "list", "SysListView32", 1002);
        // A row holds its column texts, its state and whether it is selected. Scripts number rows
        // and columns from 0, so "LPT1" is row 1 col 1.
        list->rows = std::vector<ListRow>{{{"Modem", "COM1"}, 2, true}, {{"Printer", "LPT1"}, 0, false}};
        FakeWindow* page1 = target.Add(dialog, "page1", "#32770", 0);
        target.Add(page1, "edit1", "Edit", 1001, "one");
        FakeWindow* page2 = target.Add(dialog, "page2", "#32770", 0);
        // edit2's own flag is left alone, yet it counts as hidden through its parent and so comes
        // as #1001[1], behind edit1.
        page2->shown = false;
        target.Add(page2, "edit2", "Edit", 1001, "a\"b");
        target.focus = ok;
        target.active = dialog;
    }

    RunSummary Run(const std::string& text)
    {
        const ParseResult parsed = ParseScript(text);
        // EXPECT rather than ASSERT, because ASSERT_TRUE returns without a value and so fits only
        // void functions.
        EXPECT_TRUE(parsed.Ok()) << (parsed.Ok() ? "" : parsed.errors[0].ToString());
        ScriptRunner runner(target, answers, log, clock);
        if (timeLimitMs)
            runner.SetTimeLimit(timeLimitMs);
        return runner.Run(parsed.script);
    }

    // "pass", or the FAIL line a one-line script wrote.
    std::string Result(const std::string& line)
    {
        log.lines.clear();
        const RunSummary summary = Run(line);
        return summary.failed ? log.lines.at(0) : "pass";
    }

    FakeTarget target;
    AnswerBook answers;
    MemoryLog log;
    FakeClock clock;
    uint32_t timeLimitMs = 0;
    FakeWindow* hiddenDialog;
    FakeWindow* main;
    FakeWindow* dialog;
    FakeWindow* ok;
};

} // namespace

TEST_F(Runner, SelectorsNarrowLeftToRightVisibleWindowsFirst)
{
    struct Case { const char* selector; const char* found; };
    // Each part searches from what the parts before it found: #1001[1] < #1 takes edit2, climbs to
    // its top-level window dialog and finds ok in there. An index counts from 0, so #1001[2] fails
    // with two edits. The FAIL line names the part that found nothing and the parts before it,
    // which is why @"Nothing" #1 is reported without #1.
    const Case kCases[] = {
        {"@\"Options\"", "click dialog"},
        {"@\"Options\"[1]", "click hiddenDialog"},
        {"@~\"Items\"", "click main"},
        {"#1001", "click edit1"},
        {"#1001[1]", "click edit2"},
        {"#1", "click go"},
        {"@\"Options\" #1", "click ok"},
        {".EDIT", "click edit1"},
        {".#32770", "click dialog"},
        {"#1001 <", "click dialog"},
        {"#1001[1] < #1", "click ok"},
        {"focus", "click ok"},
        {"active .Button[1]", "click beep"},
        {"#1001[2]", "FAIL line 1: expected a window #1001[2], found only 2"},
        {"@\"Options\" #1002 .Button", "FAIL line 1: expected a window .Button inside @\"Options\" #1002, found none"},
        {"@\"Nothing\" #1", "FAIL line 1: expected a window @\"Nothing\", found none"},
    };
    for (const Case& c : kCases) {
        target.actions.clear();
        const std::string result = Result(std::string("click ") + c.selector);
        EXPECT_EQ(result == "pass" ? target.actions.at(0) : result, c.found) << c.selector;
    }
}

TEST_F(Runner, UseScopesLaterSelectorsAndAsNamesLastWhileTheWindowLives)
{
    Run("use @\"Options\"\n"
        "click #1\n"                // the dialog's OK, not the frame's button
        "click .#32770\n"           // inside the scope: the page, not the dialog itself
        "click @~\"Velmora\"\n"     // a caption ignores the scope
        "as edit #1001\n"
        "use\n"
        "click #1\n"
        "click $edit\n"
        "close $edit\n"
        "click $edit\n");
    EXPECT_EQ(target.actions, (std::vector<std::string>{"click ok", "click page1", "click main", "click go",
                                                        "click edit1", "close edit1", "terminate 3"}));
    EXPECT_EQ(log.lines.at(0), "FAIL line 10: expected the window $edit, found it destroyed");

    log.lines.clear();
    Run("use @\"Options\"\nclose @\"Options\"\nclick #1\n");
    EXPECT_EQ(log.lines.at(0), "FAIL line 3: expected the window of 'use', found it destroyed");
}

TEST_F(Runner, ExpectationsPassOrSayWhatWasFound)
{
    target.menuItem = {true, false, false, false};
    // Boxes are listed oldest first and scripts number them from 1; without a number the newest is
    // meant. The flags are those of MessageBox: 0x30 within 0x33 is the exclamation icon, 0x10 the
    // stop icon.
    target.boxes = {{FakeTarget::H(main), "Velmora", "Save changes?", 0x33},
                    {FakeTarget::H(dialog), "Options", "Bad value", 0x10}};
    target.beeps = 1;
    target.help = HelpCall{"C:\\VELMORA\\VL.HLP", 1, 42};
    struct Case { const char* line; const char* result; };
    // A row without col compares column 0, and a row or column past the end fails with the count
    // there is. The owner check goes by top-level window, so #1003 passes because it lies in
    // dialog. Help files match by name without regard to case, but the FAIL line prints the full
    // path with its backslashes doubled.
    const Case kCases[] = {
        {"expect #1003 text ~\"ee\"", "pass"},
        {"expect #1003 text \"Bee\"", "FAIL line 1: expected #1003 text \"Bee\", found \"Beep\""},
        {"expect #1001[1] text \"a\\\"b\"", "pass"},
        {"expect #1003 disabled", "pass"},
        {"expect #1003 enabled", "FAIL line 1: expected #1003 enabled, found disabled"},
        {"expect #1003 checked", "pass"},
        {"expect #1001[1] hidden", "pass"},
        {"expect #1001 hidden", "FAIL line 1: expected #1001 hidden, found visible"},
        {"expect @\"Options\" #1 focused", "pass"},
        {"expect #1003 focused", "FAIL line 1: expected #1003 focused, found not focused"},
        {"expect #1002 count 2", "pass"},
        {"expect #1003 count 2", "FAIL line 1: expected a list, found Button"},
        {"expect #1002 row 1 col 1 \"LPT1\"", "pass"},
        {"expect #1002 row 0 \"Printer\"", "FAIL line 1: expected #1002 row 0 \"Printer\", found \"Modem\""},
        {"expect #1002 row 2 \"x\"", "FAIL line 1: expected #1002 row 2 \"x\", found 2 rows"},
        {"expect #1002 row 0 col 2 \"x\"", "FAIL line 1: expected #1002 row 0 col 2 \"x\", found 2 columns"},
        {"expect #1002 row 0 state 2", "pass"},
        {"expect #1002 row 1 state 2", "FAIL line 1: expected #1002 row 1 state 2, found state 0"},
        {"expect #1002 selected \"Modem\"", "pass"},
        {"expect menu @~\"Velmora\" \"File/Open\" disabled", "pass"},
        {"expect menu @~\"Velmora\" \"File/Open\" enabled",
         "FAIL line 1: expected menu @~\"Velmora\" \"File/Open\" enabled, found disabled"},
        {"expect gone #77", "pass"},
        {"expect gone #1", "FAIL line 1: expected gone #1, found a window"},
        {"expect messagebox \"Bad value\"", "pass"},
        {"expect messagebox 1 ~\"Save\"", "pass"},
        {"expect messagebox 3 \"x\"", "FAIL line 1: expected messagebox 3 \"x\", found only 2 message boxes"},
        {"expect messagebox 1 caption \"Velmora\"", "pass"},
        {"expect messagebox 1 icon exclamation", "pass"},
        {"expect messagebox icon question", "FAIL line 1: expected messagebox icon question, found icon stop"},
        {"expect messagebox owner #1003", "pass"},
        {"expect messagebox 1 owner @\"Options\"", "FAIL line 1: expected messagebox 1 owner @\"Options\", found another owner"},
        {"expect messageboxes 2", "pass"},
        {"expect beeps 0", "FAIL line 1: expected beeps 0, found 1"},
        {"expect help \"vl.hlp\" 1 42", "pass"},
        {"expect help \"vl.hlp\" 1 43",
         "FAIL line 1: expected help \"vl.hlp\" 1 43, found \"C:\\\\VELMORA\\\\VL.HLP\" 1 42"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Result(c.line), c.result) << c.line;
}

TEST_F(Runner, ToolbarButtonsCompareInOrderWithSeparators)
{
    // The empty entry is a separator, written as |. It takes part in the comparison, so the same
    // ids without it do not match.
    target.Add(main, "bar", "ToolbarWindow32", 59392)->toolbar = {40003, std::nullopt, 32773};
    EXPECT_EQ(Result("expect #59392 buttons \"40003 | 32773\""), "pass");
    EXPECT_EQ(Result("expect #59392 buttons \"40003 32773\""),
              "FAIL line 1: expected #59392 buttons \"40003 32773\", found \"40003 | 32773\"");
}

TEST_F(Runner, FailuresAreCountedTheScriptGoesOnThenDumpsEverythingAndEndsWithThree)
{
    target.failing = "close";
    const RunSummary summary = Run("close #1\n"
                                   "print \"still here\"\n"
                                   "expect @~\"Velmora\" text \"x\"\n"
                                   "check #1003\n");
    // print counts as a passed command just as check does, and reachedEnd is true because neither
    // failure stopped the script.
    EXPECT_EQ(summary.passed, 2u);
    EXPECT_EQ(summary.failed, 2u);
    EXPECT_TRUE(summary.reachedEnd);
    // The order is fixed: lines written as the commands run, then the count, then the dump, which
    // starts with hiddenDialog because hidden windows are dumped too.
    const std::vector<std::string> head(log.lines.begin(), log.lines.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "FAIL line 1: expected it to work, found it broken",
                        "still here",
                        "FAIL line 3: expected @~\"Velmora\" text \"x\", found \"Velmora - Items\"",
                        "2 passed, 2 failed",
                        "#32770 #0 \"Options\" hidden",
                    }));
    EXPECT_EQ(log.lines.back(), "    Edit #1001 \"a\\\"b\" hidden");
    EXPECT_EQ(target.actions.back(), "terminate 3");
}

TEST_F(Runner, AllPassingGoesOnRunningUnlessTheScriptQuits)
{
    Run("click #1\nidle\nadvance 250\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"3 passed, 0 failed"}));
    EXPECT_EQ(target.actions, (std::vector<std::string>{"click go", "idle", "advance 250"}));
    EXPECT_EQ(target.idleWaits, 3);

    target.actions.clear();
    Run("click #1\nquit 4\nclick #1\n");
    // quit counts as passed and ends the script, so the second click is neither run nor counted.
    EXPECT_EQ(target.actions, (std::vector<std::string>{"click go", "quit 4"}));
    EXPECT_EQ(log.lines.back(), "2 passed, 0 failed");

    target.actions.clear();
    Run("expect #1 text \"no\"\nquit\n");
    // After a failure the script ends in terminate 3 even when it reaches a quit.
    EXPECT_EQ(target.actions.back(), "terminate 3");
}

TEST_F(Runner, WaitPollsUntilTheWindowComesAndAFailedWaitEndsTheScript)
{
    const uint64_t start = clock.now;
    // The hook runs when the fake clock sleeps. The tree starts with three top-level windows, so
    // the size test lets it add late once, however often the runner polls afterwards.
    clock.onSleep = [&](uint64_t now) {
        if (now >= start + 300 && target.TopLevelWindows().size() == 3)
            target.Add(nullptr, "late", "#32770", 0, "Late");
    };
    EXPECT_EQ(Result("wait @\"Late\""), "pass");
    EXPECT_GE(clock.now - start, 300u);
    EXPECT_LT(clock.now - start, 340u);

    const uint64_t before = clock.now;
    log.lines.clear();
    const RunSummary summary = Run("wait @\"Never\" 1000\nclick #1\n");
    // The failed wait ends exactly at its timeout, so its last sleep must not overshoot. The click
    // after it is not run, and terminate 3 stands alone because waiting records no action.
    EXPECT_EQ(clock.now - before, 1000u);
    EXPECT_FALSE(summary.reachedEnd);
    EXPECT_EQ(log.lines.at(0), "FAIL line 1: expected @\"Never\" within 1000 ms, found none");
    EXPECT_EQ(log.lines.at(1), "0 passed, 1 failed");
    EXPECT_EQ(target.actions, (std::vector<std::string>{"terminate 3"}));
}

TEST_F(Runner, WaitGoneFailsAfterItsTimeoutAndTheScriptGoesOn)
{
    const uint64_t start = clock.now;
    clock.onSleep = [&](uint64_t now) {
        if (now >= start + 200)
            ok->destroyed = true;
    };
    EXPECT_EQ(Result("waitgone @\"Options\" #1 800"), "pass");
    // Unlike wait, a waitgone that times out lets the script go on, so "next" follows the FAIL
    // line.
    EXPECT_EQ(Result("waitgone #1003 100\nprint \"next\""),
              "FAIL line 1: expected #1003 gone within 100 ms, found it still there");
    EXPECT_EQ(log.lines.at(1), "next");
}

TEST_F(Runner, TimeLimitEndsAScriptThatRunsTooLong)
{
    timeLimitMs = 500;
    const RunSummary summary = Run("sleep 300\nsleep 300\nclick #1\n");
    EXPECT_FALSE(summary.reachedEnd);
    EXPECT_EQ(log.lines.at(0), "FAIL line 3: expected the script to end within 500 ms, found it still running");
    EXPECT_EQ(log.lines.at(1), "2 passed, 0 failed");
    EXPECT_EQ(target.actions, (std::vector<std::string>{"terminate 3"}));

    // A wait gives up when the limit comes, before its own timeout.
    const uint64_t before = clock.now;
    // The limit counts from the start of its own Run, so a full 500 ms passes here although the
    // first script already used up as much.
    Run("wait #77 5000\n");
    EXPECT_EQ(clock.now - before, 500u);
}

TEST_F(Runner, AnswerRulesAreTriedNewestFirstWithTheScopeTheyWereGivenIn)
{
    Run("answer messagebox press Yes\n"
        "answer messagebox ~\"Save\" press No\n"
        "answer owner @~\"Velmora\" press Cancel\n"
        "use @\"Options\"\n"
        "answer #1001 < type #1001 \"x\" press OK\n"
        "use\n");
    const HWND mainWindow = FakeTarget::H(main);
    const HWND dialogWindow = FakeTarget::H(dialog);
    struct Case { ModalWindow modal; uint32_t button; };
    // A modal gives its window, its owner, whether it is a message box, and its text. "Other"
    // falls through to the oldest rule and gets Yes. The third box contains "Save" too, but the
    // owner rule is newer, so Cancel wins. The last is dialog itself, owned by main: there the
    // #1001 < rule is newer still and gives OK.
    const Case kCases[] = {
        {{nullptr, dialogWindow, true, "Save changes?"}, kIdNo},
        {{nullptr, dialogWindow, true, "Other"}, kIdYes},
        {{nullptr, mainWindow, true, "Save changes?"}, kIdCancel},
        {{dialogWindow, mainWindow, false, ""}, kIdOk},
    };
    for (const Case& c : kCases) {
        const std::optional<Answer> answer = answers.Find(target, c.modal);
        ASSERT_TRUE(answer) << c.modal.text;
        EXPECT_EQ(answer->button, c.button) << c.modal.text;
    }
    EXPECT_EQ(answers.Find(target, {dialogWindow, mainWindow, false, ""})->typed,
              (std::vector<ControlText>{{1001, "x"}}));
    // No rule fits: hiddenDialog is no message box, has no owner, and #1001 < leads to dialog.
    EXPECT_FALSE(answers.Find(target, {FakeTarget::H(hiddenDialog), nullptr, false, ""}));

    Run("unanswer\n");
    EXPECT_FALSE(answers.Find(target, {nullptr, dialogWindow, true, "Other"}));
}

TEST_F(Runner, DumpWritesTheTreeWithRowsStatesAndOnRequestRects)
{
    // Two spaces of indent stand for one level, and states appear only where they apply: row 1 has
    // state 0 and shows none.
    Run("dump @\"Options\"\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "#32770 #0 \"Options\"",
                             "  Button #1 \"OK\" focused",
                             "  Button #1003 \"Beep\" disabled checked",
                             "  SysListView32 #1002 \"\"",
                             "    row 0 \"Modem\" \"COM1\" state 2 selected",
                             "    row 1 \"Printer\" \"LPT1\"",
                             "  #32770 #0 \"\"",
                             "    Edit #1001 \"one\"",
                             "  #32770 #0 \"\" hidden",
                             "    Edit #1001 \"a\\\"b\" hidden",
                             "1 passed, 0 failed",
                         }));

    vl::test::TempDir dir;
    const std::string file = dir / "dump.txt";
    log.lines.clear();
    // Quote escapes the path for the script's string syntax. With a file named, the dump goes
    // there and the log gets just the count.
    Run("dump #1003 " + Quote(file) + " rects\n");
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "Button #1003 \"Beep\" disabled checked [1,2,3,4]\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 passed, 0 failed"}));

    EXPECT_EQ(Result("dump #1 " + Quote(dir / "missing/dump.txt")),
              "FAIL line 1: expected to write " + Quote(dir / "missing/dump.txt") + ", found No such file or directory");
}

TEST_F(Runner, ActionsReachTheTargetWithTheWindowsTheyName)
{
    // key focus goes to ok, the focused window, and its 2 is the number of keys. No window has the
    // id 5, yet popup passes, so #5 is not looked up as one.
    Run("as list #1002\n"
        "drag $list row 0 @\"Options\" #1001 right\n"
        "dblclick $list row \"Printer\"\n"
        "rclick #1 5 5\n"
        "type #1001 \"abc\"\n"
        "key focus Tab Enter\n"
        "settext #1001 \"new\"\n"
        "select $list index 1\n"
        "uncheck #1003\n"
        "menu @~\"Velmora\" \"File/Open\"\n"
        "popup #5\n"
        "command $list 40003\n"
        "snap $list \"list.png\"\n");
    EXPECT_EQ(target.actions,
              (std::vector<std::string>{"drag list edit1", "dblclick list row", "rclick go", "type edit1 abc",
                                        "key ok 2", "settext edit1", "select list", "uncheck beep", "menu main",
                                        "popup", "command list 40003", "snap list list.png"}));
    // Thirteen passed against twelve actions: as counts as a command but does nothing to the
    // target.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"13 passed, 0 failed"}));
}

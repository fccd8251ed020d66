/*
 * Checks the script parser by turning what it produced back into short text and comparing that
 * with tables. ParseOne puts a line behind a fixed first line, parses both and gives either the
 * first error or the second command as Render writes it. The first table covers the accepted
 * forms, the second the error messages with their positions. The last two tests parse whole
 * scripts, for what spans several lines: line numbers, going on after an error, and the order in
 * which names become known.
 */
#include "automation/Script.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vl::automation;

namespace {

// Joins several lambdas into one object that std::visit can call. The using line brings their call
// operators into one scope; without it a call would be ambiguous between the bases.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

std::string Row(const RowRef& row)
{
    // Tests whether an index is present, not its value, so row 0 is printed as an index. The
    // quotes keep index 2 apart from a row whose text is "2".
    return row.index ? "row=" + std::to_string(*row.index) : "row=" + Quote(row.text);
}

// Prints nothing for a missing point, so a command without one shows no trace of it. The type is
// written in full because this function has the same name.
std::string Point(const std::optional<vl::automation::Point>& p)
{
    return p ? " at=" + std::to_string(p->x) + "," + std::to_string(p->y) : "";
}

// Joins with '>' where a script writes '/', so the result shows that the parser split the path and
// did not just pass the text on.
std::string Path(const std::vector<std::string>& path)
{
    std::string text;
    for (const std::string& item : path)
        text += (text.empty() ? "" : ">") + item;
    return text;
}

// The parsed form of a command, in a compact text a table can hold.
std::string Render(const Command& command)
{
    // Writes the verb's number, then the selectors in brackets, then the arguments. Optional parts
    // are left out when absent, so a table row also proves that nothing unexpected was set.
    std::ostringstream out;
    out << static_cast<int>(command.verb);
    for (const Selector& selector : command.selectors)
        out << " [" << ToString(selector) << "]";
    // There is a lambda for each argument type and no generic one, so a type added to the variant
    // does not compile here until it gets its own line.
    std::visit(Overloaded{
                   [&](const NoArgs&) {},
                   [&](const WaitArgs& a) { out << " ms=" << a.timeoutMs; },
                   [&](const NameArgs& a) { out << " name=" << a.name; },
                   [&](const ClickArgs& a) {
                       // The button and the count are printed for all three click verbs, which
                       // share this type: dblclick shows as "left x2" and rclick as "right x1".
                       out << (a.button == MouseButton::Right ? " right" : " left") << " x" << a.clicks
                           << Point(a.point);
                       if (a.row)
                           out << " " << Row(*a.row) << (a.part == RowPart::StateIcon ? " stateicon" : "");
                       if (a.toolbarButton)
                           out << " button=" << *a.toolbarButton;
                       // The flags are a sum: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift prints as 3.
                       if (a.modifiers)
                           out << " mods=" << int(a.modifiers);
                   },
                   [&](const DragArgs& a) {
                       // Rows are marked "from" or "to", but a point looks the same at both ends.
                       // "drag $dlg 1 2 focus" therefore prints at=1,2 for its start, and a point
                       // on the drop target prints at=5,6 after the start's row.
                       out << Point(a.from.point) << (a.from.row ? " from " + Row(*a.from.row) : "")
                           << Point(a.to.point) << (a.to.row ? " to " + Row(*a.to.row) : "")
                           << (a.button == MouseButton::Right ? " right" : "");
                   },
                   [&](const TextArgs& a) { out << " " << Quote(a.text); },
                   [&](const KeyArgs& a) {
                       // Key code and modifiers in decimal: shift+Tab is 9/1, and Ctrl+Alt+F12 is
                       // 123/6.
                       for (const KeyStroke& k : a.keys)
                           out << " " << int(k.virtualKey) << "/" << int(k.modifiers);
                   },
                   [&](const SelectArgs& a) { out << " " << Row(a.choice); },
                   [&](const MenuArgs& a) { out << " " << Path(a.path); },
                   [&](const PopupArgs& a) { out << (a.id ? " #" + std::to_string(*a.id) : " " + Quote(a.text)); },
                   [&](const IdArgs& a) { out << " id=" << a.id; },
                   [&](const DumpArgs& a) { out << (a.file ? " " + Quote(*a.file) : "") << (a.rects ? " rects" : ""); },
                   [&](const FileArgs& a) { out << " " << Quote(a.file); },
                   [&](const DurationArgs& a) { out << " ms=" << a.ms; },
                   [&](const QuitArgs& a) { out << (a.code ? " code=" + std::to_string(*a.code) : ""); },
                   [&](const AnswerRule& a) {
                       // An empty text or selector is skipped, so the kind's number tells the
                       // forms of a rule apart. The button is printed as the id to press, such as
                       // 6 for Yes.
                       out << " kind=" << int(a.kind) << (a.text.empty() ? "" : " " + Quote(a.text))
                           << (a.selector.parts.empty() ? "" : " [" + ToString(a.selector) + "]");
                       for (const ControlText& t : a.typed)
                           out << " #" << t.id << "=" << Quote(t.text);
                       out << " press=" << a.button;
                   },
                   [&](const ExpectText& a) { out << " text" << (a.partial ? "~" : "") << Quote(a.text); },
                   [&](const ExpectState& a) { out << " state=" << int(a.state); },
                   [&](const ExpectCount& a) { out << " count=" << a.rows; },
                   [&](const ExpectRowText& a) { out << " row=" << a.row << " col=" << a.column << " " << Quote(a.text); },
                   [&](const ExpectRowState& a) { out << " row=" << a.row << " state=" << a.stateImage; },
                   [&](const ExpectSelected& a) { out << " selected " << Quote(a.text); },
                   [&](const ExpectButtons& a) {
                       // A slot without a value is a separator.
                       for (const ToolbarSlot& slot : a.buttons)
                           out << " " << (slot ? std::to_string(*slot) : "|");
                   },
                   [&](const ExpectMenuItem& a) { out << " " << Path(a.path) << " " << int(a.state); },
                   [&](const ExpectGone&) { out << " gone"; },
                   [&](const ExpectMessageBox& a) {
                       // The ordinal follows "box" directly when the script gives one: "box2" is
                       // the second message box, plain "box" has no number. Text and icon are
                       // printed whichever field is checked, so an unused one shows as "" or 0.
                       out << " box" << (a.ordinal ? std::to_string(*a.ordinal) : "") << " field=" << int(a.field)
                           << (a.partial ? " ~" : " ") << Quote(a.text) << " icon=" << a.icon;
                   },
                   [&](const ExpectMessageBoxCount& a) { out << " boxes=" << a.count; },
                   [&](const ExpectBeeps& a) { out << " beeps=" << a.count; },
                   [&](const ExpectHelp& a) { out << " help " << Quote(a.file) << " " << a.command << " " << a.data; },
               },
               command.arguments);
    return out.str();
}

std::string ParseOne(const std::string& line)
{
    ParseResult result = ParseScript("as dlg @\"D\"\n" + line);
    if (!result.Ok())
        return "error: " + result.errors.front().ToString();
    // Two commands are expected, the fixed "as" and the tested one. A line that parses without
    // giving a command, such as a comment, would leave one.
    if (result.script.commands.size() != 2)
        return "no command";
    return Render(result.script.commands[1]);
}

} // namespace

// Every command form parses into its verb, windows and typed arguments. Verbs print as
// their number in declaration order: wait 0, waitgone 1, as 2, use 3, click 4 ...
TEST(Parser, EveryCommandFormParsesToItsArguments)
{
    // The expected text shows defaults and conversions as well: a wait without a time gets 5000
    // ms, 0x10 becomes 16 and 0xE100 becomes 57600. Key, modifier and button names are accepted in
    // either case.
    struct Case { const char* line; const char* parsed; };
    const Case kCases[] = {
        {"wait @\"Options\"", "0 [@\"Options\"] ms=5000"},
        {"wait #10 0x10", "0 [#10] ms=16"},
        {"waitgone $dlg 250", "1 [$dlg] ms=250"},
        {"as ok $dlg #1", "2 [$dlg #1] name=ok"},
        {"use $dlg", "3 [$dlg]"},
        {"use", "3"},
        {"click #1", "4 [#1] left x1"},
        {"click #1 10 20 Ctrl+Shift", "4 [#1] left x1 at=10,20 mods=3"},
        {"click #1 alt", "4 [#1] left x1 mods=4"},
        {"click .SysListView32 row 2 stateicon Ctrl", "4 [.SysListView32] left x1 row=2 stateicon mods=2"},
        {"dblclick #5 row \"Modem\"", "5 [#5] left x2 row=\"Modem\""},
        {"rclick #5 3 4", "6 [#5] right x1 at=3,4"},
        {"click #59392 button 40003", "4 [#59392] left x1 button=40003"},
        {"drag #1 row 0 $dlg #2 5 6 right", "7 [#1] [$dlg #2] from row=0 at=5,6 right"},
        {"drag $dlg 1 2 focus", "7 [$dlg] [focus] at=1,2"},
        {"type focus \"a\\\"b\\\\c\\n\\r\\t\"", "8 [focus] \"a\\\"b\\\\c\\n\\r\\t\""},
        {"key focus Tab shift+Tab Ctrl+Alt+F12 a 7 Apps", "9 [focus] 9/0 9/1 123/6 65/0 55/0 93/0"},
        {"settext #1001 \"\"", "10 [#1001] \"\""},
        {"select #1002 \"COM2\"", "11 [#1002] row=\"COM2\""},
        {"select #1002 index 3", "11 [#1002] row=3"},
        {"check #1003", "12 [#1003]"},
        {"uncheck #1003", "13 [#1003]"},
        {"menu active \"File/Save As...\"", "14 [active] File>Save As..."},
        {"popup \"Open\"", "15 \"Open\""},
        {"popup #32771", "15 #32771"},
        {"command $dlg 0xE100", "16 [$dlg] id=57600"},
        {"close @~\"Notepad\"", "17 [@~\"Notepad\"]"},
        {"answer messagebox press Yes", "18 kind=0 press=6"},
        {"answer messagebox \"Save?\" press no", "18 kind=1 \"Save?\" press=7"},
        {"answer messagebox ~\"Save\" press Cancel", "18 kind=2 \"Save\" press=2"},
        {"answer owner $dlg press #1001", "18 kind=3 [$dlg] press=1001"},
        {"answer @\"Password\" type #1 \"u\" #2 \"p\" type #3 \"x\" press OK",
         "18 kind=4 [@\"Password\"] #1=\"u\" #2=\"p\" #3=\"x\" press=1"},
        {"unanswer", "19"},
        {"expect #1 text \"OK\"", "20 [#1] text\"OK\""},
        {"expect #1 text ~\"O\"", "20 [#1] text~\"O\""},
        {"expect #1 focused", "20 [#1] state=6"},
        {"expect #1 unchecked", "20 [#1] state=5"},
        {"expect #2 count 0", "20 [#2] count=0"},
        {"expect #2 row 1 \"a\"", "20 [#2] row=1 col=0 \"a\""},
        {"expect #2 row 1 col 2 \"b\"", "20 [#2] row=1 col=2 \"b\""},
        {"expect #2 row 1 state 2", "20 [#2] row=1 state=2"},
        {"expect #2 selected \"a\"", "20 [#2] selected \"a\""},
        {"expect #3 buttons \"40003 | 32773|0x10\"", "20 [#3] 40003 | 32773 | 16"},
        {"expect menu $dlg \"Edit/Undo\" radio", "20 [$dlg] Edit>Undo 3"},
        {"expect gone @\"Options\"", "20 [@\"Options\"] gone"},
        {"expect messagebox \"t\"", "20 box field=0 \"t\" icon=0"},
        {"expect messagebox 2 ~\"t\"", "20 box2 field=0 ~\"t\" icon=0"},
        {"expect messagebox caption \"c\"", "20 box field=1 \"c\" icon=0"},
        {"expect messagebox 1 icon exclamation", "20 box1 field=2 \"\" icon=48"},
        {"expect messagebox owner $dlg", "20 [$dlg] box field=3 \"\" icon=0"},
        {"expect messageboxes 3", "20 boxes=3"},
        {"expect beeps 0", "20 beeps=0"},
        {"expect help \"vl.hlp\" 1 0x2A", "20 help \"vl.hlp\" 1 42"},
        {"dump $dlg", "21 [$dlg]"},
        {"dump $dlg \"out.txt\" rects", "21 [$dlg] \"out.txt\" rects"},
        {"snap $dlg \"d.png\"", "22 [$dlg] \"d.png\""},
        {"advance 1000", "23 ms=1000"},
        {"idle", "24"},
        {"sleep 5", "25 ms=5"},
        {"print \"# not a comment\"  # a comment", "26 \"# not a comment\""},
        {"quit", "27"},
        {"quit 2", "27 code=2"},
    };
    // The script line is printed on failure, as the table row is otherwise hard to find.
    for (const Case& c : kCases)
        EXPECT_EQ(ParseOne(c.line), c.parsed) << c.line;
}

TEST(Parser, WrongLinesNameTheLineColumnAndWhatWasExpected)
{
    // Columns count from 1. Where something is missing at the end, the column is the one just
    // after the text: "click" has five characters, so the error is at 6. An unclosed string is
    // reported at its opening quote, a bad escape at its backslash, and a number too large for its
    // type, such as 99999999999, as not being a number.
    struct Case { const char* line; const char* error; };
    const Case kCases[] = {
        {"click", "line 2, column 6: expected a selector after 'click'"},
        {"clack #1", "line 2, column 1: unknown command 'clack'"},
        {"#1 click", "line 2, column 1: expected a command, found '#1'"},
        {"type #1", "line 2, column 8: expected the text in quotes after '#1'"},
        {"type #1 \"abc", "line 2, column 9: expected a closing '\"' for the string"},
        {"print \"a\\qb\"", "line 2, column 9: expected one of the escapes \\\" \\\\ \\n \\r \\t, found '\\q'"},
        {"key focus Ctrl+Foo", "line 2, column 11: expected a key such as Tab, A, 5 or Ctrl+S after 'focus', found 'Ctrl+Foo'"},
        {"key focus Ctrl+Ctrl+A", "line 2, column 11: expected a key such as Tab, A, 5 or Ctrl+S after 'focus', found 'Ctrl+Ctrl+A'"},
        {"key focus", "line 2, column 10: expected a key such as Tab, A, 5 or Ctrl+S after 'focus'"},
        {"key focus 12", "line 2, column 11: expected a key such as Tab, A, 5 or Ctrl+S after 'focus', found '12'"},
        {"click #1 10", "line 2, column 12: expected the point's y after its x after '10'"},
        {"click #1 Meta", "line 2, column 10: expected modifiers such as Ctrl, Shift or Ctrl+Shift after '#1', found 'Meta'"},
        {"rclick #1 button 5", "line 2, column 11: expected modifiers such as Ctrl, Shift or Ctrl+Shift after '#1', found 'button'"},
        {"close #1 now", "line 2, column 10: expected the end of the line after '#1', found 'now'"},
        {"wait #99999999999", "line 2, column 6: expected a number, found '99999999999'"},
        {"sleep 12ms", "line 2, column 7: expected a number, found '12ms'"},
        {"click $nobody", "line 2, column 7: '$nobody' is not named by an earlier 'as'"},
        {"click < #1", "line 2, column 7: a selector cannot start with '<'"},
        {"click focus[1]", "line 2, column 12: an index goes only after a caption, a control id or a class"},
        {"click #1 @\"x\"", "line 2, column 10: expected the end of the line after '#1', found '@'"},
        {"drag #1 #2", "line 2, column 11: expected a selector to drop on after '#2'"},
        {"menu $dlg \"File//Open\"", "line 2, column 11: expected menu texts separated by '/', found \"File//Open\""},
        {"expect #3 buttons \"1 x\"", "line 2, column 19: expected command ids and '|' in the buttons text, found \"1 x\""},
        {"expect #1 bold", "line 2, column 11: expected text, a state, count, row, selected or buttons after '#1', found 'bold'"},
        {"expect messagebox 0 \"t\"", "line 2, column 19: expected a message box's number from 1, found 0"},
        {"answer messagebox", "line 2, column 18: expected 'type' or 'press' after 'messagebox'"},
        {"answer @\"x\" press Maybe", "line 2, column 19: expected a button: OK, Cancel, Yes, No, Retry, Abort, Ignore or #id after 'press', found 'Maybe'"},
        {"click #1 [", "line 2, column 10: expected a number after '['"},
        {"click . #1", "line 2, column 7: expected a class name after '.'"},
        {"click #1 ;", "line 2, column 10: unexpected character ';'"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ParseOne(c.line), std::string("error: ") + c.error) << c.line;
}

// Parsing goes on after a wrong line, so one pass reports both errors and still keeps the two good
// commands.
TEST(Parser, ScriptWithErrorsReportsEveryWrongLineAndKeepsLineNumbers)
{
    const ParseResult result = ParseScript("# set up\r\n\r\nwait @\"A\"\n   \nclick\nfrob\n  idle  # rest\n");
    // The sizes are asserted because the checks after them index into the lists.
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0].line, 5);
    EXPECT_EQ(result.errors[1].ToString(), "line 6, column 1: unknown command 'frob'");
    ASSERT_EQ(result.script.commands.size(), 2u);
    EXPECT_EQ(result.script.commands[0].line, 3);
    EXPECT_EQ(result.script.commands[1].line, 7);
    // The kept source is the command without its indentation and without the comment after it.
    EXPECT_EQ(result.script.commands[1].source, "idle");
}

TEST(Parser, NamesBecomeKnownOnlyFromTheirAsLineOn)
{
    // The same two lines are tried in both orders. Names are resolved while reading from top to
    // bottom, so an "as" further down does not help an earlier use.
    EXPECT_FALSE(ParseScript("click $a\nas a #1\n").Ok());
    EXPECT_TRUE(ParseScript("as a #1\nclick $a\n").Ok());
}

/*
 * Plays a parsed script against a target one command at a time, logs each failure and closes with
 * a count. Run drives the loop and passes each command to Execute, which turns selectors into
 * windows through Find and calls the target, or hands over to Wait, Dump or Expect. Failures
 * travel back as Outcome values and are logged in Run alone. `as` and `use` change m_context,
 * which lasts for the rest of the run. Run starts the clock that PastTimeLimit and Wait measure
 * against, so it must come first.
 */
#include "ScriptRunner.h"

#include "ScriptEnvironment.h"
#include "WindowDump.h"
#include "kernel/AsciiCase.h"
#include "kernel/AtomicFile.h"

#include <algorithm>
#include <cstring>

namespace vl::automation {

namespace {

// How often a wait looks again while the window has not come (or gone).
constexpr uint32_t kPollMs = 20;

// Joins lambdas into one visitor for std::visit. A lambda that names the exact argument type wins
// over the generic `const auto&` one, which takes the alternatives left over.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

std::string Count(size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The size test must come first: with a longer tail the subtraction would wrap and substr would
// throw.
bool EndsWithIgnoringCase(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() &&
           vl::kernel::EqualsIgnoringAsciiCase(text.substr(text.size() - tail.size()), tail);
}

// Separators show as a bar: the slots 101, nothing, 102 give "101 | 102".
std::string ButtonsText(const std::vector<ToolbarSlot>& buttons)
{
    std::string text;
    for (const ToolbarSlot& slot : buttons)
        text += (text.empty() ? "" : " ") + (slot ? std::to_string(*slot) : std::string("|"));
    return text;
}

std::string MenuItemText(const MenuItemState& item)
{
    if (!item.present)
        return "absent";
    std::string text = item.enabled ? "enabled" : "disabled";
    if (item.checked)
        text += item.radio ? ", radio" : ", checked";
    return text;
}

// Every state but Absent also needs the item to be present, so a missing item does not pass as
// disabled. Checked accepts a radio mark too, while Radio needs both flags.
bool MenuItemIs(const MenuItemState& item, MenuItemCheck state)
{
    switch (state) {
    case MenuItemCheck::Enabled: return item.present && item.enabled;
    case MenuItemCheck::Disabled: return item.present && !item.enabled;
    case MenuItemCheck::Checked: return item.present && item.checked;
    case MenuItemCheck::Radio: return item.present && item.checked && item.radio;
    case MenuItemCheck::Absent: return !item.present;
    }
    return false;
}

// An expectation's failure repeats what the line asked for: the words after `expect`.
std::string Asked(const Command& command)
{
    const size_t start = command.source.find_first_not_of(" \t", std::strlen("expect"));
    return start == std::string::npos ? command.source : command.source.substr(start);
}

// `found` is what was seen instead; callers build it even when the check passes, where it goes
// unused.
Outcome Check(bool passed, const Command& command, std::string_view found)
{
    return passed ? Outcome::Done() : Outcome::Failed(Asked(command), found);
}

} // namespace

// Without a limit this is false. Reaching the limit exactly counts as past it: with a start at
// 1000 and a limit of 5000 it turns true at 6000.
bool ScriptRunner::PastTimeLimit() const
{
    return m_timeLimitMs && m_clock.NowMs() - m_startMs >= *m_timeLimitMs;
}

RunSummary ScriptRunner::Run(const Script& script)
{
    RunSummary summary;
    m_context = {};
    m_startMs = m_clock.NowMs();
    m_quit = false;
    m_exitCode.reset();

    size_t next = 0;
    for (; next < script.commands.size() && !m_quit; ++next) {
        const Command& command = script.commands[next];
        // The limit is tested only between commands, so it does not interrupt one that is under
        // way; Wait caps its own deadline for that reason. Stopping here leaves `failed` as it
        // was, and it is reachedEnd that marks the run as unsuccessful.
        if (PastTimeLimit()) {
            m_log.WriteLine("FAIL line " + std::to_string(command.line) + ": " +
                            Outcome::Failed("the script to end within " + std::to_string(*m_timeLimitMs) + " ms",
                                            "it still running")
                                .Failure());
            break;
        }
        m_target.WaitIdle();
        const Outcome outcome = Execute(command);
        if (outcome.Ok()) {
            ++summary.passed;
            continue;
        }
        ++summary.failed;
        m_log.WriteLine("FAIL line " + std::to_string(command.line) + ": " + outcome.Failure());
        // A failed `wait` ends the run, since later commands would probably need the window that
        // did not come. Other failures, `waitgone` included, are counted and the run goes on.
        if (command.verb == Verb::Wait)
            break;
    }
    // `quit` counts as reaching the end even with commands left after it, and so does an empty
    // script, where both sides are 0.
    summary.reachedEnd = m_quit || next == script.commands.size();

    m_log.WriteLine(std::to_string(summary.passed) + " passed, " + std::to_string(summary.failed) + " failed");
    // The window trees are logged before Terminate, while the windows can still be read. A failure
    // outranks `quit`: the target then ends with kScriptFailedExitCode and not the script's own
    // code. A script that passes without `quit` leaves the target running.
    if (summary.failed || !summary.reachedEnd) {
        for (HWND window : m_target.TopLevelWindows()) {
            for (const std::string& line : DumpWindowTree(m_target, window, false))
                m_log.WriteLine(line);
        }
        m_target.Terminate(kScriptFailedExitCode);
    } else if (m_quit) {
        m_target.Quit(m_exitCode);
    }
    return summary;
}

// Works in two steps. The first switch settles the verbs that need no window, need two, or look
// for theirs in their own way; the rest break out, share one Find, and are settled by the second
// switch. Each std::get relies on the parser having paired the verb with its argument type, and
// throws otherwise.
Outcome ScriptRunner::Execute(const Command& command)
{
    const Arguments& args = command.arguments;
    // Every verb but these acts on the window its first selector names.
    switch (command.verb) {
    case Verb::Wait: return Wait(command, false);
    case Verb::WaitGone: return Wait(command, true);
    case Verb::Use:
        // `use` without a selector drops the scope an earlier `use` set; with one it goes on to
        // the second switch.
        if (command.selectors.empty()) {
            m_context.scope = nullptr;
            return Outcome::Done();
        }
        break;
    case Verb::Drag: {
        // Both ends are found before anything moves, so a missing destination leaves the source
        // untouched.
        const Reading<HWND> from = Find(command.selectors[0]);
        if (!from.Ok())
            return from.Failure();
        const Reading<HWND> to = Find(command.selectors[1]);
        if (!to.Ok())
            return to.Failure();
        return m_target.Drag(from.Value(), to.Value(), std::get<DragArgs>(args));
    }
    case Verb::Popup: return m_target.ChoosePopupItem(std::get<PopupArgs>(args));
    case Verb::Answer:
        // This only registers the rule, together with the names and scope of the moment; no button
        // is pressed here.
        m_answers.Add(std::get<AnswerRule>(args), m_context);
        return Outcome::Done();
    case Verb::Unanswer:
        m_answers.Clear();
        return Outcome::Done();
    case Verb::Expect: return Expect(command);
    case Verb::Advance:
        m_target.AdvanceClock(std::get<DurationArgs>(args).ms);
        return Outcome::Done();
    case Verb::Idle:
        m_target.PumpUntilQuiet();
        return Outcome::Done();
    case Verb::Sleep:
        // `sleep` spends time on the runner's own clock, whereas `advance` moves the target's
        // clock.
        m_clock.Sleep(std::get<DurationArgs>(args).ms);
        return Outcome::Done();
    case Verb::Print:
        m_log.WriteLine(std::get<TextArgs>(args).text);
        return Outcome::Done();
    case Verb::Quit:
        // Only a flag is set here; Run leaves its loop on it and ends the target after logging the
        // summary.
        m_quit = true;
        m_exitCode = std::get<QuitArgs>(args).code;
        return Outcome::Done();
    default:
        break;
    }

    // The verbs that get this far must carry at least one selector.
    const Reading<HWND> found = Find(command.selectors[0]);
    if (!found.Ok())
        return found.Failure();
    const HWND window = found.Value();
    switch (command.verb) {
    case Verb::As:
        // Naming a second window with the same name rebinds the name to it.
        m_context.names[std::get<NameArgs>(args).name] = window;
        return Outcome::Done();
    case Verb::Use:
        m_context.scope = window;
        return Outcome::Done();
    case Verb::Click:
    case Verb::DoubleClick:
    case Verb::RightClick: return m_target.Click(window, std::get<ClickArgs>(args));
    case Verb::Type: return m_target.TypeText(window, std::get<TextArgs>(args).text);
    case Verb::Key: return m_target.PressKeys(window, std::get<KeyArgs>(args).keys);
    case Verb::SetText: return m_target.SetText(window, std::get<TextArgs>(args).text);
    case Verb::Select: return m_target.Select(window, std::get<SelectArgs>(args).choice);
    case Verb::Check: return m_target.SetCheck(window, true);
    case Verb::Uncheck: return m_target.SetCheck(window, false);
    case Verb::Menu: return m_target.ChooseMenuItem(window, std::get<MenuArgs>(args).path);
    case Verb::Command: return m_target.PostCommand(window, std::get<IdArgs>(args).id);
    case Verb::Close: return m_target.Close(window);
    case Verb::Dump: return Dump(window, std::get<DumpArgs>(args));
    case Verb::Snap: return m_target.Snapshot(window, std::get<FileArgs>(args).file);
    default: return Outcome::Done();
    }
}

// Polls Find until its success matches what is wanted. Any failure of Find counts as the window
// being absent, so it satisfies `waitgone` and keeps `wait` going.
Outcome ScriptRunner::Wait(const Command& command, bool gone)
{
    const Selector& selector = command.selectors[0];
    const uint32_t timeoutMs = std::get<WaitArgs>(command.arguments).timeoutMs;
    uint64_t deadline = m_clock.NowMs() + timeoutMs;
    // The earlier of the two ends wins: with a run started at 0, a limit of 10000 and a 5000 ms
    // wait begun at 8000, the deadline is 10000 and not 13000.
    if (m_timeLimitMs)
        deadline = std::min(deadline, m_startMs + *m_timeLimitMs);
    for (;;) {
        // Looking before reading the clock gives even a timeout of 0 one look, and gives a last
        // look after the final sleep.
        if (Find(selector).Ok() != gone)
            return Outcome::Done();
        const uint64_t now = m_clock.NowMs();
        if (now >= deadline)
            break;
        // The sleep is cut to the time left, so 7 ms before the deadline it lasts 7 ms and not 20.
        // The test above keeps the subtraction from wrapping.
        m_clock.Sleep(static_cast<uint32_t>(std::min<uint64_t>(kPollMs, deadline - now)));
        m_target.WaitIdle();
    }
    const std::string within = " within " + std::to_string(timeoutMs) + " ms";
    return gone ? Outcome::Failed(ToString(selector) + " gone" + within, "it still there")
                : Outcome::Failed(ToString(selector) + within, "none");
}

Outcome ScriptRunner::Dump(HWND window, const DumpArgs& dump)
{
    const std::vector<std::string> lines = DumpWindowTree(m_target, window, dump.rects);
    if (!dump.file) {
        for (const std::string& line : lines)
            m_log.WriteLine(line);
        return Outcome::Done();
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    // The whole dump is built first and replaces the file in one step; a nonzero result is read as
    // an errno value.
    if (const int error = vl::kernel::ReplaceFileAtomically(*dump.file, text))
        return Outcome::Failed("to write " + Quote(*dump.file), std::strerror(error));
    return Outcome::Done();
}

// Settles the expectations that can be judged without a window being found first, and returns
// nothing for the others, which tells Expect to go on. `gone` belongs here because Expect itself
// fails when Find does.
std::optional<Outcome> ScriptRunner::ExpectOfProgram(const Command& command)
{
    const auto messageBox = [&](const ExpectMessageBox& expect) -> Outcome {
        const std::vector<MessageBoxRecord> boxes = m_target.MessageBoxes();
        if (boxes.empty())
            return Outcome::Failed(Asked(command), "no message box");
        if (expect.ordinal && *expect.ordinal > boxes.size())
            return Outcome::Failed(Asked(command), "only " + Count(boxes.size(), "message box", "message boxes"));
        // Ordinals count from 1, so 2 reads boxes[1]; without one the last record is taken.
        const MessageBoxRecord& box = expect.ordinal ? boxes[*expect.ordinal - 1] : boxes.back();
        switch (expect.field) {
        case MessageBoxField::Text:
            return Check(expect.partial ? box.text.find(expect.text) != std::string::npos : box.text == expect.text,
                         command, Quote(box.text));
        case MessageBoxField::Caption: return Check(box.caption == expect.text, command, Quote(box.caption));
        case MessageBoxField::Icon: {
            // The icon sits in the second hex digit of the style: 0x24 gives 0x20, and the button
            // bits are dropped.
            const uint32_t icon = box.style & 0xF0;  // MB_ICONMASK
            return Check(icon == expect.icon, command, "icon " + std::string(MessageBoxIconName(icon)));
        }
        case MessageBoxField::Owner: {
            const Reading<HWND> owner = Find(command.selectors[0]);
            if (!owner.Ok())
                return owner.Failure();
            // The selector may name a child window, so its top-level window is what gets compared.
            // A box without an owner fails whatever the selector finds.
            return Check(box.owner && TopLevelOf(m_target, owner.Value()) == box.owner, command,
                         box.owner ? "another owner" : "no owner");
        }
        }
        return Outcome::Done();
    };
    return std::visit(
        Overloaded{
            [&](const ExpectMessageBox& expect) -> std::optional<Outcome> { return messageBox(expect); },
            [&](const ExpectMessageBoxCount& expect) -> std::optional<Outcome> {
                const size_t count = m_target.MessageBoxes().size();
                return Check(count == expect.count, command, std::to_string(count));
            },
            [&](const ExpectBeeps& expect) -> std::optional<Outcome> {
                const uint32_t beeps = m_target.BeepCount();
                return Check(beeps == expect.count, command, std::to_string(beeps));
            },
            [&](const ExpectHelp& expect) -> std::optional<Outcome> {
                const std::optional<HelpCall> call = m_target.LastHelpCall();
                if (!call)
                    return Outcome::Failed(Asked(command), "no help call");
                // The file is matched by its ending, so a script can leave out the directory;
                // command and data must be equal.
                return Check(EndsWithIgnoringCase(call->file, expect.file) && call->command == expect.command &&
                                 call->data == expect.data,
                             command,
                             Quote(call->file) + " " + std::to_string(call->command) + " " +
                                 std::to_string(call->data));
            },
            [&](const ExpectGone&) -> std::optional<Outcome> {
                // Looks once, without the polling that `waitgone` does.
                return Check(!Find(command.selectors[0]).Ok(), command, "a window");
            },
            [](const auto&) -> std::optional<Outcome> { return std::nullopt; },
        },
        command.arguments);
}

Outcome ScriptRunner::Expect(const Command& command)
{
    // This must run before Find, since program-wide expectations may carry no selector at all.
    if (std::optional<Outcome> outcome = ExpectOfProgram(command))
        return *outcome;

    const Reading<HWND> found = Find(command.selectors[0]);
    if (!found.Ok())
        return found.Failure();
    const HWND window = found.Value();
    // The facts are read once and serve the text and most state checks; the window can vanish
    // between Find and this call, hence the test.
    const std::optional<WindowFacts> facts = m_target.Describe(window);
    if (!facts)
        return Outcome::Failed(Asked(command), "the window destroyed");

    // The rows a row expectation reads, or why there are none.
    const auto listRows = [&]() { return m_target.ReadList(window); };
    return std::visit(
        Overloaded{
            [&](const ExpectText& expect) {
                const bool passed = expect.partial ? facts->text.find(expect.text) != std::string::npos
                                                   : facts->text == expect.text;
                return Check(passed, command, Quote(facts->text));
            },
            [&](const ExpectState& expect) {
                switch (expect.state) {
                case WindowState::Enabled: return Check(facts->enabled, command, "disabled");
                case WindowState::Disabled: return Check(!facts->enabled, command, "enabled");
                case WindowState::Visible: return Check(facts->visible, command, "hidden");
                case WindowState::Hidden: return Check(!facts->visible, command, "visible");
                case WindowState::Checked: return Check(facts->checked, command, "unchecked");
                case WindowState::Unchecked: return Check(!facts->checked, command, "checked");
                // Focus is asked of the target and must be this very window; focus in one of its
                // children does not pass.
                case WindowState::Focused: return Check(m_target.Focus() == window, command, "not focused");
                }
                return Outcome::Done();
            },
            [&](const ExpectCount& expect) {
                const Reading<std::vector<ListRow>> rows = listRows();
                if (!rows.Ok())
                    return rows.Failure();
                return Check(rows.Value().size() == expect.rows, command, std::to_string(rows.Value().size()));
            },
            [&](const ExpectRowText& expect) {
                const Reading<std::vector<ListRow>> rows = listRows();
                if (!rows.Ok())
                    return rows.Failure();
                // Rows and columns count from 0, so row 3 of a 3-row list fails here and reports
                // "3 rows". The column test below works alike.
                if (expect.row >= rows.Value().size())
                    return Outcome::Failed(Asked(command), Count(rows.Value().size(), "row", "rows"));
                const std::vector<std::string>& cells = rows.Value()[expect.row].cells;
                if (expect.column >= cells.size())
                    return Outcome::Failed(Asked(command), Count(cells.size(), "column", "columns"));
                return Check(cells[expect.column] == expect.text, command, Quote(cells[expect.column]));
            },
            [&](const ExpectRowState& expect) {
                const Reading<std::vector<ListRow>> rows = listRows();
                if (!rows.Ok())
                    return rows.Failure();
                if (expect.row >= rows.Value().size())
                    return Outcome::Failed(Asked(command), Count(rows.Value().size(), "row", "rows"));
                const uint32_t state = rows.Value()[expect.row].stateImage;
                return Check(state == expect.stateImage, command, "state " + std::to_string(state));
            },
            [&](const ExpectSelected& expect) {
                const Reading<std::vector<ListRow>> rows = listRows();
                if (!rows.Ok())
                    return rows.Failure();
                // Only the first selected row is compared, by its first cell; further selected
                // rows are ignored.
                const auto selected = std::find_if(rows.Value().begin(), rows.Value().end(),
                                                   [](const ListRow& row) { return row.selected; });
                if (selected == rows.Value().end() || selected->cells.empty())
                    return Outcome::Failed(Asked(command), "no selected row");
                return Check(selected->cells[0] == expect.text, command, Quote(selected->cells[0]));
            },
            [&](const ExpectButtons& expect) {
                const Reading<std::vector<ToolbarSlot>> buttons = m_target.ReadToolbar(window);
                if (!buttons.Ok())
                    return buttons.Failure();
                // Number, order and separators must all agree, because an empty slot equals only
                // another empty slot.
                return Check(buttons.Value() == expect.buttons, command, Quote(ButtonsText(buttons.Value())));
            },
            [&](const ExpectMenuItem& expect) {
                const Reading<MenuItemState> item = m_target.ReadMenuItem(window, expect.path);
                if (!item.Ok())
                    return item.Failure();
                return Check(MenuItemIs(item.Value(), expect.state), command, MenuItemText(item.Value()));
            },
            [](const auto&) { return Outcome::Done(); },
        },
        command.arguments);
}

} // namespace vl::automation

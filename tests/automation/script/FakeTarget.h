// A window tree in memory standing in for the window manager, a clock that moves only
// when the runner sleeps, and a log that keeps its lines.
#pragma once

#include "automation/ScriptClock.h"
#include "automation/ScriptLog.h"
#include "automation/ScriptTarget.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vl::test {

using namespace vl::automation;

// One node of the tree. Its address serves as the window handle, and tests change its fields
// directly to set up a state or make something happen.
struct FakeWindow {
    std::string name;  // how the test refers to it
    std::string className;
    uint32_t id = 0;
    std::string text;
    FakeWindow* parent = nullptr;
    std::vector<FakeWindow*> children;
    // The window's own flag; Describe combines it with those of its parents.
    bool shown = true;
    bool enabled = true;
    bool checked = false;
    // A closed window stays in memory with this flag set, so a handle the runner still holds can
    // be looked up and found gone.
    bool destroyed = false;
    // No value means the window is not a list, which is different from a list with no rows.
    std::optional<std::vector<ListRow>> rows;
    std::vector<ToolbarSlot> toolbar;
};

// Answers the runner's questions from the tree and the public fields below, and writes its actions
// down as short texts in the order they came, for a test to compare.
class FakeTarget : public ScriptTarget {
public:
    FakeWindow* Add(FakeWindow* parent, std::string name, std::string className, uint32_t id, std::string text = "")
    {
        // Growing a deque at its end does not move the elements already there, so the returned
        // pointer stays good while more windows are added. Siblings are reported in the order they
        // were added.
        FakeWindow& window = m_windows.emplace_back();
        window.name = std::move(name);
        window.className = std::move(className);
        window.id = id;
        window.text = std::move(text);
        window.parent = parent;
        (parent ? parent->children : m_topLevel).push_back(&window);
        return &window;
    }
    static HWND H(FakeWindow* window) { return reinterpret_cast<HWND>(window); }
    // The handle must come from H; it is cast back without a check and then dereferenced by most
    // callers.
    static FakeWindow* W(HWND window) { return reinterpret_cast<FakeWindow*>(window); }
    std::string NameOf(HWND window) { return window ? W(window)->name : "none"; }

    std::vector<HWND> TopLevelWindows() override
    {
        std::vector<HWND> windows;
        for (FakeWindow* window : m_topLevel) {
            if (!window->destroyed)
                windows.push_back(H(window));
        }
        return windows;
    }
    std::vector<HWND> Children(HWND window) override
    {
        std::vector<HWND> children;
        // Close marks a single window, so the children of a destroyed one are still listed unless
        // they are marked themselves.
        for (FakeWindow* child : W(window)->children) {
            if (!child->destroyed)
                children.push_back(H(child));
        }
        return children;
    }
    std::optional<WindowFacts> Describe(HWND window) override
    {
        const FakeWindow* w = W(window);
        if (w->destroyed)
            return std::nullopt;
        WindowFacts facts;
        facts.parent = w->parent ? H(w->parent) : nullptr;
        facts.id = w->id;
        facts.className = w->className;
        facts.text = w->text;
        facts.visible = true;
        // Starts at the window itself and goes up to the top: a shown button in a hidden dialog is
        // not visible. The enabled state, in contrast, is the window's own.
        for (const FakeWindow* up = w; up; up = up->parent)
            facts.visible = facts.visible && up->shown;
        facts.enabled = w->enabled;
        facts.checked = w->checked;
        facts.rect = {1, 2, 3, 4};
        return facts;
    }
    HWND Focus() override { return focus ? H(focus) : nullptr; }
    HWND ActiveWindow() override { return active ? H(active) : nullptr; }
    Reading<std::vector<ListRow>> ReadList(HWND window) override
    {
        // The failure names what was expected and the class that was found instead.
        if (!W(window)->rows)
            return Outcome::Failed("a list", W(window)->className);
        return *W(window)->rows;
    }
    Reading<std::vector<ToolbarSlot>> ReadToolbar(HWND window) override { return W(window)->toolbar; }
    Reading<MenuItemState> ReadMenuItem(HWND, const std::vector<std::string>& path) override
    {
        // The path must not be empty. The answer is the same menuItem for whatever window and path
        // are asked about.
        Record("read menu " + path.back());
        return menuItem;
    }
    std::vector<MessageBoxRecord> MessageBoxes() override { return boxes; }
    uint32_t BeepCount() override { return beeps; }
    std::optional<HelpCall> LastHelpCall() override { return help; }
    void ServeAnswers(const AnswerBook*) override {}

    Outcome Click(HWND window, const ClickArgs& click) override
    {
        // The right button is tested before the click count, and a row adds the bare word "row"
        // without saying which.
        return Record((click.button == MouseButton::Right ? "rclick " : click.clicks == 2 ? "dblclick " : "click ") +
                      NameOf(window) + (click.row ? " row" : ""));
    }
    Outcome Drag(HWND from, HWND to, const DragArgs&) override { return Record("drag " + NameOf(from) + " " + NameOf(to)); }
    Outcome TypeText(HWND window, const std::string& text) override { return Record("type " + NameOf(window) + " " + text); }
    Outcome PressKeys(HWND window, const std::vector<KeyStroke>& keys) override
    {
        return Record("key " + NameOf(window) + " " + std::to_string(keys.size()));
    }
    Outcome SetText(HWND window, const std::string& text) override
    {
        // The change is made before Record decides the outcome, so it stays even when the action
        // is set to fail; SetCheck and Close do the same.
        W(window)->text = text;
        return Record("settext " + NameOf(window));
    }
    Outcome Select(HWND window, const RowRef&) override { return Record("select " + NameOf(window)); }
    Outcome SetCheck(HWND window, bool checked) override
    {
        W(window)->checked = checked;
        return Record(std::string(checked ? "check " : "uncheck ") + NameOf(window));
    }
    Outcome ChooseMenuItem(HWND window, const std::vector<std::string>&) override { return Record("menu " + NameOf(window)); }
    Outcome ChoosePopupItem(const PopupArgs&) override { return Record("popup"); }
    Outcome PostCommand(HWND window, uint32_t id) override { return Record("command " + NameOf(window) + " " + std::to_string(id)); }
    Outcome Close(HWND window) override
    {
        W(window)->destroyed = true;
        return Record("close " + NameOf(window));
    }
    Outcome Snapshot(HWND window, const std::string& file) override { return Record("snap " + NameOf(window) + " " + file); }

    // Counted apart, so waits do not appear among the actions.
    void WaitIdle() override { ++idleWaits; }
    void PumpUntilQuiet() override { Record("idle"); }
    // These calls return nothing, so `failing` cannot make them fail; they are still recorded.
    void AdvanceClock(uint32_t ms) override { Record("advance " + std::to_string(ms)); }
    void Quit(std::optional<uint32_t> code) override { Record("quit " + (code ? std::to_string(*code) : std::string("-"))); }
    void Terminate(int code) override { Record("terminate " + std::to_string(code)); }

    // What the runner asked of the target, in order; an action named in `failing` fails.
    std::vector<std::string> actions;
    // Compared with the start of the action's text: "click" fails every left single click, "click
    // ok" also one on a window named ok2, and neither a "dblclick".
    std::string failing;
    FakeWindow* focus = nullptr;
    FakeWindow* active = nullptr;
    MenuItemState menuItem;
    std::vector<MessageBoxRecord> boxes;
    uint32_t beeps = 0;
    std::optional<HelpCall> help;
    int idleWaits = 0;

private:
    // The action is kept before the failure check, so a failed attempt is listed too. The empty
    // test is needed because an empty prefix would match every action.
    Outcome Record(std::string action)
    {
        actions.push_back(action);
        if (!failing.empty() && action.rfind(failing, 0) == 0)
            return Outcome::Failed("it to work", "it broken");
        return Outcome::Done();
    }

    std::deque<FakeWindow> m_windows;  // stable addresses: the handles point into it
    std::vector<FakeWindow*> m_topLevel;
};

// Time passes without real waiting: Sleep adds to `now` and returns.
class FakeClock : public ScriptClock {
public:
    uint64_t NowMs() override { return now; }
    void Sleep(uint32_t ms) override
    {
        // Time moves before the callback runs, so after Sleep(50) from 1000 it gets 1050. A test
        // can change the window tree there, as if something happened during the wait.
        now += ms;
        if (onSleep)
            onSleep(now);
    }

    uint64_t now = 1000;
    std::function<void(uint64_t)> onSleep;
};

class MemoryLog : public ScriptLog {
public:
    // Copies the text, since a string_view does not own what it points to.
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

} // namespace vl::test

// What a script needs of the program's windows. The window manager implements it; the
// script's own logic (selectors, waits, expectations, output) stays in the runner.
// Functions are called on the script's thread (the reading ones also from
// AnswerBook::Find, on a thread starting a modal loop), so each must reach the windows'
// threads safely; handles may be stale by the time they are used.
#pragma once

#include "Script.h"
#include "kernel/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::automation {

class AnswerBook;

// How an action or a reading failed: "expected X, found Y", as the log shows it.
class Outcome {
public:
    static Outcome Done() { return Outcome(); }
    static Outcome Failed(std::string_view expected, std::string_view found)
    {
        Outcome outcome;
        outcome.m_failure = "expected " + std::string(expected) + ", found " + std::string(found);
        return outcome;
    }

    bool Ok() const { return m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }

private:
    std::string m_failure;
};

// A value read from a window, or why there is none.
template <typename T>
class Reading {
public:
    Reading(T value) : m_value(std::move(value)) {}
    Reading(Outcome failure) : m_failure(std::move(failure)) {}

    bool Ok() const { return m_value.has_value(); }
    const T& Value() const { return *m_value; }
    const Outcome& Failure() const { return m_failure; }

private:
    std::optional<T> m_value;
    Outcome m_failure;
};

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
};

struct WindowFacts {
    HWND parent = nullptr;  // the parent of a child window; NULL for a top-level window
    uint32_t id = 0;        // control id
    std::string className;
    std::string text;
    bool visible = false;   // it and every parent shown
    bool enabled = false;
    bool checked = false;   // a check box or radio button in the checked state
    PixelRect rect;
    // What a bar holds, one dump line each: a toolbar's buttons, a status bar's panes.
    std::vector<std::string> inner;
};

// A row of a list box, combo box or list view, as the control shows it.
struct ListRow {
    std::vector<std::string> cells;  // column 0 first; one for lists without columns
    uint32_t stateImage = 0;
    bool selected = false;
};

struct MenuItemState {
    bool present = false;
    bool enabled = false;
    bool checked = false;
    bool radio = false;
};

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    uint32_t style = 0;  // the MB_ flags it was shown with
};

struct HelpCall {
    std::string file;
    uint32_t command = 0;
    uint32_t data = 0;
};

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // Reading windows.
    virtual std::vector<HWND> TopLevelWindows() = 0;   // topmost first
    virtual std::vector<HWND> Children(HWND window) = 0; // in z-order, top first
    virtual std::optional<WindowFacts> Describe(HWND window) = 0;  // nothing once destroyed
    virtual HWND Focus() = 0;
    virtual HWND ActiveWindow() = 0;
    virtual Reading<std::vector<ListRow>> ReadList(HWND window) = 0;
    virtual Reading<std::vector<ToolbarSlot>> ReadToolbar(HWND window) = 0;
    // After WM_INITMENUPOPUP of each pop-up on the path; `present` false when absent.
    virtual Reading<MenuItemState> ReadMenuItem(HWND window, const std::vector<std::string>& path) = 0;

    // What the program has shown since the script began.
    virtual std::vector<MessageBoxRecord> MessageBoxes() = 0;
    virtual uint32_t BeepCount() = 0;
    virtual std::optional<HelpCall> LastHelpCall() = 0;

    // Acting as a user would; each returns once its input is dispatched or a modal loop began.
    virtual Outcome Click(HWND window, const ClickArgs& click) = 0;
    virtual Outcome Drag(HWND from, HWND to, const DragArgs& drag) = 0;
    virtual Outcome TypeText(HWND window, const std::string& text) = 0;
    virtual Outcome PressKeys(HWND window, const std::vector<KeyStroke>& keys) = 0;
    virtual Outcome SetText(HWND window, const std::string& text) = 0;  // WM_SETTEXT
    virtual Outcome Select(HWND window, const RowRef& choice) = 0;
    virtual Outcome SetCheck(HWND window, bool checked) = 0;
    virtual Outcome ChooseMenuItem(HWND window, const std::vector<std::string>& path) = 0;
    virtual Outcome ChoosePopupItem(const PopupArgs& item) = 0;
    virtual Outcome PostCommand(HWND window, uint32_t id) = 0;
    virtual Outcome Close(HWND window) = 0;  // WM_CLOSE
    virtual Outcome Snapshot(HWND window, const std::string& pngFile) = 0;

    // From now on every modal dialog and message box shown is matched against `book`'s
    // rules and answered by the newest that applies; NULL stops answering.
    virtual void ServeAnswers(const AnswerBook* book) = 0;

    // Time and idleness.
    virtual void WaitIdle() = 0;        // every UI thread waits for a message
    virtual void PumpUntilQuiet() = 0;  // no message waiting and no timer due
    virtual void AdvanceClock(uint32_t ms) = 0;

    // The end: as the main window's close would, then the exit code when given; or at once.
    virtual void Quit(std::optional<uint32_t> exitCode) = 0;
    virtual void Terminate(int exitCode) = 0;
};

} // namespace vl::automation

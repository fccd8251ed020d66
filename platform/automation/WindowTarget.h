// The script's target over the real window manager: readings go through the windows'
// messages, actions through the same input path real input takes.
#pragma once

#include "ScriptTarget.h"
#include "user/user.h"

#include <optional>

namespace vl::automation {

class WindowTarget : public ScriptTarget {
public:
    std::vector<HWND> TopLevelWindows() override;
    std::vector<HWND> Children(HWND window) override;
    std::optional<WindowFacts> Describe(HWND window) override;
    HWND Focus() override;
    HWND ActiveWindow() override;
    Reading<std::vector<ListRow>> ReadList(HWND window) override;
    Reading<std::vector<ToolbarSlot>> ReadToolbar(HWND window) override;
    Reading<MenuItemState> ReadMenuItem(HWND window, const std::vector<std::string>& path) override;

    std::vector<MessageBoxRecord> MessageBoxes() override;
    uint32_t BeepCount() override;
    std::optional<HelpCall> LastHelpCall() override;

    Outcome Click(HWND window, const ClickArgs& click) override;
    Outcome Drag(HWND from, HWND to, const DragArgs& drag) override;
    Outcome TypeText(HWND window, const std::string& text) override;
    Outcome PressKeys(HWND window, const std::vector<KeyStroke>& keys) override;
    Outcome SetText(HWND window, const std::string& text) override;
    Outcome Select(HWND window, const RowRef& choice) override;
    Outcome SetCheck(HWND window, bool checked) override;
    Outcome ChooseMenuItem(HWND window, const std::vector<std::string>& path) override;
    Outcome ChoosePopupItem(const PopupArgs& item) override;
    Outcome PostCommand(HWND window, uint32_t id) override;
    Outcome Close(HWND window) override;
    Outcome Snapshot(HWND window, const std::string& pngFile) override;

    void ServeAnswers(const AnswerBook* book) override;

    void WaitIdle() override;
    void PumpUntilQuiet() override;
    void AdvanceClock(uint32_t ms) override;

    // Closes the main window; a code given becomes the process's exit code when it ends.
    void Quit(std::optional<uint32_t> exitCode) override;
    void Terminate(int exitCode) override;

    // The code Quit asked for, which the process's exit then reports.
    static std::optional<int> RequestedExitCode();

private:
    Outcome FocusForKeys(HWND window);
    Outcome ClickAt(HWND window, POINT client, MouseButton button, uint32_t clicks, KeyModifiers modifiers);
    Outcome SelectInCombo(HWND combo, uint32_t index);
};

} // namespace vl::automation

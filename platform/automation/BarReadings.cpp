/*
 * Reads toolbars and status bars by sending them the common-control messages, and turns the
 * replies into text lines, command slots or a click position. BarLines and ToolbarSlots check the
 * window class first and return an empty list for other windows. Nothing is cached, so each call
 * reflects the bar's state at that moment.
 */
#include "BarReadings.h"

#include "Lexer.h"
#include "WindowClassName.h"
#include "comctl/statusbar.h"
#include "comctl/toolbar.h"

namespace vl::automation {

namespace {

std::vector<TBBUTTON> Buttons(HWND toolbar)
{
    std::vector<TBBUTTON> buttons;
    const LRESULT count = SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TBBUTTON button{};
        if (SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)))
            buttons.push_back(button);
    }
    return buttons;
}

std::string ButtonLine(const TBBUTTON& button)
{
    if (button.fsStyle & TBSTYLE_SEP)
        return "separator";
    std::string line = "button " + std::to_string(button.idCommand);
    const std::pair<BYTE, const char*> states[] = {{TBSTATE_CHECKED, " checked"},
                                                   {TBSTATE_PRESSED, " pressed"},
                                                   {TBSTATE_HIDDEN, " hidden"},
                                                   {TBSTATE_INDETERMINATE, " indeterminate"}};
    // Disabled is the absence of a bit, unlike the states in the table. Button 101 with only
    // TBSTATE_CHECKED set reads "button 101 disabled checked".
    if (!(button.fsState & TBSTATE_ENABLED))
        line += " disabled";
    for (const auto& [bit, name] : states) {
        if (button.fsState & bit)
            line += name;
    }
    return line;
}

std::string PaneText(HWND bar, WPARAM index)
{
    // The low word holds the length; the high word holds the drawing style and must be cut off.
    // For "Ready" the buffer is 6 characters, one for the terminator, and is then trimmed to 5.
    const LRESULT length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, index, 0));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(bar, SB_GETTEXTA, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::vector<std::string> PaneLines(HWND bar)
{
    std::vector<std::string> lines;
    const LRESULT count = SendMessageA(bar, SB_GETPARTS, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        lines.push_back("pane " + std::to_string(i) + " " + Quote(PaneText(bar, static_cast<WPARAM>(i))));
    // The simple-mode text is separate from the panes, so it is added after them.
    if (SendMessageA(bar, SB_ISSIMPLE, 0, 0))
        lines.push_back("simple " + Quote(PaneText(bar, SB_SIMPLEID)));
    return lines;
}

} // namespace

bool IsToolbar(HWND window)
{
    return IsClass(window, TOOLBARCLASSNAMEA);
}

std::vector<ToolbarSlot> ToolbarSlots(HWND toolbar)
{
    std::vector<ToolbarSlot> slots;
    if (!IsToolbar(toolbar))
        return slots;
    for (const TBBUTTON& button : Buttons(toolbar)) {
        // A separator keeps its place as an empty slot, so later buttons do not move up.
        if (button.fsStyle & TBSTYLE_SEP)
            slots.push_back(std::nullopt);
        else
            slots.push_back(static_cast<uint32_t>(button.idCommand));
    }
    return slots;
}

std::vector<std::string> BarLines(HWND window)
{
    std::vector<std::string> lines;
    if (IsToolbar(window)) {
        for (const TBBUTTON& button : Buttons(window))
            lines.push_back(ButtonLine(button));
    } else if (IsClass(window, STATUSCLASSNAMEA)) {
        lines = PaneLines(window);
    }
    return lines;
}

std::optional<POINT> ToolbarButtonCentre(HWND toolbar, uint32_t command)
{
    // A command the toolbar lacks gives a negative index and so no point. The centre is in the
    // toolbar's client coordinates, rounded by integer division: edges 23 and 46 give 34.
    const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
    RECT r{};
    if (index < 0 || !SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
        return std::nullopt;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace vl::automation

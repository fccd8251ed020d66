// A parsed script: one command per line that is not blank or a comment, each with its
// line, its verb, the windows it names and its arguments.
#pragma once

#include "Keys.h"
#include "Lexer.h"
#include "Selector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vl::automation {

enum class Verb {
    Wait, WaitGone, As, Use,
    Click, DoubleClick, RightClick, Drag,
    Type, Key, SetText, Select, Check, Uncheck,
    Menu, Popup, Command, Close,
    Answer, Unanswer, Expect,
    Dump, Snap, Advance, Idle, Sleep, Print, Quit,
};

struct Point {
    uint32_t x = 0;  // client coordinates
    uint32_t y = 0;
    bool operator==(const Point&) const = default;
};

// A row of a list by its number (from 0) or by its text; also a `select` choice.
struct RowRef {
    std::optional<uint32_t> index;
    std::string text;  // when there is no index
    bool operator==(const RowRef&) const = default;
};

enum class RowPart { Label, StateIcon };
enum class MouseButton { Left, Right };

struct NoArgs {};
struct WaitArgs { uint32_t timeoutMs = 5000; };       // wait, waitgone
struct NameArgs { std::string name; };                 // as
struct ClickArgs {                                     // click, dblclick, rclick
    MouseButton button = MouseButton::Left;
    uint32_t clicks = 1;
    std::optional<Point> point;                        // else the centre
    std::optional<RowRef> row;
    RowPart part = RowPart::Label;
    std::optional<uint32_t> toolbarButton;             // a command id
    KeyModifiers modifiers = kNoModifiers;
};
struct DragEnd {
    std::optional<Point> point;
    std::optional<RowRef> row;
};
struct DragArgs { DragEnd from, to; MouseButton button = MouseButton::Left; };  // selectors: from, to
struct TextArgs { std::string text; };                 // type, settext, print
struct KeyArgs { std::vector<KeyStroke> keys; };
struct SelectArgs { RowRef choice; };
struct MenuArgs { std::vector<std::string> path; };    // texts without '&'
struct PopupArgs { std::optional<uint32_t> id; std::string text; };
struct IdArgs { uint32_t id = 0; };                    // command
struct DumpArgs { std::optional<std::string> file; bool rects = false; };
struct FileArgs { std::string file; };                 // snap
struct DurationArgs { uint32_t ms = 0; };              // advance, sleep
struct QuitArgs { std::optional<uint32_t> code; };

// The texts an answer types into a dialog's controls before it presses a button.
struct ControlText {
    uint32_t id = 0;
    std::string text;
    bool operator==(const ControlText&) const = default;
};

// Button ids an answer presses: the platform's IDOK .. IDNO.
inline constexpr uint32_t kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6,
                          kIdNo = 7;

struct AnswerRule {
    enum class Kind { AnyMessageBox, MessageBoxText, MessageBoxContains, Owner, Dialog };
    Kind kind = Kind::AnyMessageBox;
    std::string text;         // a message box's text, or the part of it
    Selector selector;        // the owner or the dialog
    std::vector<ControlText> typed;
    uint32_t button = kIdOk;  // the id pressed
};

// expect ...
enum class WindowState { Enabled, Disabled, Visible, Hidden, Checked, Unchecked, Focused };
enum class MenuItemCheck { Enabled, Disabled, Checked, Radio, Absent };
enum class MessageBoxField { Text, Caption, Icon, Owner };

// A command id on a toolbar, or nothing for a separator.
using ToolbarSlot = std::optional<uint32_t>;

struct ExpectText { std::string text; bool partial = false; };
struct ExpectState { WindowState state; };
struct ExpectCount { uint32_t rows = 0; };
struct ExpectRowText { uint32_t row = 0; uint32_t column = 0; std::string text; };
struct ExpectRowState { uint32_t row = 0; uint32_t stateImage = 0; };
struct ExpectSelected { std::string text; };
struct ExpectButtons { std::vector<ToolbarSlot> buttons; };
struct ExpectMenuItem { std::vector<std::string> path; MenuItemCheck state; };
struct ExpectGone {};
struct ExpectMessageBox {
    std::optional<uint32_t> ordinal;  // from 1 in the order shown; else the most recent
    MessageBoxField field = MessageBoxField::Text;
    std::string text;                 // text or caption
    bool partial = false;
    uint32_t icon = 0;                // MB_ICONHAND 0x10 .. MB_ICONASTERISK 0x40
};                                    // owner: the command's selector
struct ExpectMessageBoxCount { uint32_t count = 0; };
struct ExpectBeeps { uint32_t count = 0; };
struct ExpectHelp { std::string file; uint32_t command = 0; uint32_t data = 0; };

using Arguments = std::variant<NoArgs, WaitArgs, NameArgs, ClickArgs, DragArgs, TextArgs, KeyArgs, SelectArgs,
                               MenuArgs, PopupArgs, IdArgs, DumpArgs, FileArgs, DurationArgs, QuitArgs, AnswerRule,
                               ExpectText, ExpectState, ExpectCount, ExpectRowText, ExpectRowState, ExpectSelected,
                               ExpectButtons, ExpectMenuItem, ExpectGone, ExpectMessageBox, ExpectMessageBoxCount,
                               ExpectBeeps, ExpectHelp>;

struct Command {
    int line = 0;
    Verb verb = Verb::Idle;
    std::vector<Selector> selectors;  // the windows it acts on, in the order written
    Arguments arguments;
    std::string source;               // the line as written, without its comment
};

struct Script {
    std::vector<Command> commands;
};

struct ParseResult {
    Script script;
    std::vector<ParseError> errors;  // a script with any error is refused whole

    bool Ok() const { return errors.empty(); }
};

// The word a script uses for a message box icon (MB_ICONHAND .. MB_ICONASTERISK), or
// "none" for a style without one.
std::string_view MessageBoxIconName(uint32_t icon);

// Every line of `text`; every wrong line gives one error.
ParseResult ParseScript(std::string_view text);

} // namespace vl::automation

/*
 * Turns a script's text into commands and a list of errors. ParseScript cuts the text into lines,
 * lexes each and passes the tokens to ParseCommand, which looks the first word up in kVerbs and
 * runs that verb's LineParser method. The method takes tokens from the cursor in grammar order,
 * adds selectors to the command and ends in Finish, which stores the arguments. A grammar error
 * leaves as a ParseFailure and costs only its own line. The set of names given by `as` is the one
 * state that passes from line to line.
 */
#include "Script.h"

#include "TokenCursor.h"
#include "kernel/AsciiCase.h"

#include <array>
#include <set>

namespace vl::automation {

namespace {

// Pairs a script word with the value it stands for; TakeChoice searches such tables and
// MessageBoxIconName reads one backwards.
template <typename T>
struct WordChoice {
    std::string_view word;
    T value;
};

constexpr std::array kWindowStates = {
    WordChoice<WindowState>{"enabled", WindowState::Enabled},   WordChoice<WindowState>{"disabled", WindowState::Disabled},
    WordChoice<WindowState>{"visible", WindowState::Visible},   WordChoice<WindowState>{"hidden", WindowState::Hidden},
    WordChoice<WindowState>{"checked", WindowState::Checked},   WordChoice<WindowState>{"unchecked", WindowState::Unchecked},
    WordChoice<WindowState>{"focused", WindowState::Focused},
};

constexpr std::array kMenuStates = {
    WordChoice<MenuItemCheck>{"enabled", MenuItemCheck::Enabled}, WordChoice<MenuItemCheck>{"disabled", MenuItemCheck::Disabled},
    WordChoice<MenuItemCheck>{"checked", MenuItemCheck::Checked}, WordChoice<MenuItemCheck>{"radio", MenuItemCheck::Radio},
    WordChoice<MenuItemCheck>{"absent", MenuItemCheck::Absent},
};

// MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK.
constexpr std::array kIcons = {
    WordChoice<uint32_t>{"stop", 0x10}, WordChoice<uint32_t>{"question", 0x20},
    WordChoice<uint32_t>{"exclamation", 0x30}, WordChoice<uint32_t>{"information", 0x40},
};

constexpr std::array kButtons = {
    WordChoice<uint32_t>{"OK", kIdOk},       WordChoice<uint32_t>{"Cancel", kIdCancel},
    WordChoice<uint32_t>{"Abort", kIdAbort}, WordChoice<uint32_t>{"Retry", kIdRetry},
    WordChoice<uint32_t>{"Ignore", kIdIgnore}, WordChoice<uint32_t>{"Yes", kIdYes},
    WordChoice<uint32_t>{"No", kIdNo},
};

constexpr std::array kRowParts = {
    WordChoice<RowPart>{"label", RowPart::Label}, WordChoice<RowPart>{"stateicon", RowPart::StateIcon},
};

// The value of the next word when it is one of `choices`; button names are names, so
// they are matched without regard to case.
template <typename T, size_t N>
std::optional<T> TakeChoice(TokenCursor& cursor, const std::array<WordChoice<T>, N>& choices, bool anyCase = false)
{
    // The word is consumed only on a match, so after nullopt the cursor has not moved and the
    // caller can try another reading.
    if (!cursor.PeekIs(TokenKind::Word))
        return std::nullopt;
    for (const WordChoice<T>& choice : choices) {
        const std::string& word = cursor.Peek()->text;
        if (anyCase ? vl::kernel::EqualsIgnoringAsciiCase(word, choice.word) : word == choice.word) {
            cursor.Take();
            return choice.value;
        }
    }
    return std::nullopt;
}

// As TakeChoice, but a word outside the table is an error described by `what`. The dereference at
// the end relies on cursor.Fail not returning.
template <typename T, size_t N>
T ExpectChoice(TokenCursor& cursor, const std::array<WordChoice<T>, N>& choices, std::string_view what,
               bool anyCase = false)
{
    std::optional<T> value = TakeChoice(cursor, choices, anyCase);
    if (!value)
        cursor.Fail(what);
    return *value;
}

// One line being read: its tokens and the names earlier `as` lines gave.
struct LineParser {
    TokenCursor& cursor;
    Command& command;
    std::set<std::string>& names;

    // Returns nothing when no selector starts here, which lets callers treat it as optional. A
    // leading $name must have been given by an earlier line, so a misspelt name is reported while
    // parsing and not when the script runs.
    std::optional<Selector> TakeSelector()
    {
        if (cursor.PeekIs(TokenKind::Name) && !names.count(cursor.Peek()->text))
            cursor.FailAtNext("'$" + cursor.Peek()->text + "' is not named by an earlier 'as'");
        return ParseSelector(cursor);
    }

    // Appends to command.selectors in reading order, and users of the command tell several
    // selectors apart by that order. The returned reference points into the vector and may dangle
    // once another selector is added.
    Selector& ExpectSelector(std::string_view what = "a selector")
    {
        std::optional<Selector> selector = TakeSelector();
        if (!selector)
            cursor.Fail(what);
        command.selectors.push_back(std::move(*selector));
        return command.selectors.back();
    }

    // A point is optional, but once its x is there the y is required: a lone number is an error.
    std::optional<Point> TakePoint()
    {
        if (!cursor.PeekIs(TokenKind::Number))
            return std::nullopt;
        Point point;
        point.x = cursor.Take().number;
        point.y = cursor.ExpectNumber("the point's y after its x");
        return point;
    }

    // The token kind decides: 3 is the row's number, "3" in quotes is a row's text. One member of
    // the RowRef is filled and the other stays empty.
    RowRef ExpectRow()
    {
        if (cursor.PeekIs(TokenKind::Number))
            return RowRef{cursor.Take().number, {}};
        if (cursor.PeekIs(TokenKind::String))
            return RowRef{std::nullopt, cursor.Take().text};
        cursor.Fail("a row number or a row's text in quotes");
    }

    // Any word found here has to be a modifier, and an unknown one is an error instead of being
    // left for later. So this must be called after all other optional words have been tried.
    KeyModifiers TakeModifiers()
    {
        if (!cursor.PeekIs(TokenKind::Word))
            return kNoModifiers;
        const std::optional<KeyModifiers> modifiers = ParseModifiers(cursor.Peek()->text);
        if (!modifiers)
            cursor.Fail("modifiers such as Ctrl, Shift or Ctrl+Shift");
        cursor.Take();
        return *modifiers;
    }

    std::vector<std::string> ExpectMenuPath()
    {
        const std::string text = cursor.ExpectString("the menu item's texts in quotes, as \"Popup/Item\"");
        std::vector<std::string> path;
        // "File/Open" gives "File" and "Open". An empty text, a slash at either end or a double
        // slash yields an empty piece and fails, so the path has at least one label and none of
        // them is empty. A label that itself contains '/' cannot be written.
        size_t start = 0;
        for (;;) {
            const size_t slash = text.find('/', start);
            path.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (path.back().empty())
                cursor.FailAtPrevious("expected menu texts separated by '/', found " + Quote(text));
            if (slash == std::string::npos)
                return path;
            start = slash + 1;
        }
    }

    std::vector<ToolbarSlot> ExpectToolbarButtons()
    {
        const std::string text = cursor.ExpectString("the buttons in quotes, as \"40003 | 32773\"");
        std::vector<ToolbarSlot> buttons;
        // "40003 | 32773" gives 40003, an empty slot for the separator, and 32773. Blanks around
        // '|' are optional, since '|' also ends an id. An empty or blank text gives an empty list,
        // which is not an error.
        size_t pos = 0;
        while ((pos = text.find_first_not_of(' ', pos)) != std::string::npos) {
            if (text[pos] == '|') {
                buttons.push_back(std::nullopt);
                ++pos;
                continue;
            }
            // find_first_of gives npos for the last id, and the minimum turns that into the end of
            // the text.
            const size_t end = std::min(text.find_first_of(" |", pos), text.size());
            const std::optional<uint32_t> id = ParseNumber(std::string_view(text).substr(pos, end - pos));
            if (!id)
                cursor.FailAtPrevious("expected command ids and '|' in the buttons text, found " + Quote(text));
            buttons.push_back(*id);
            pos = end;
        }
        return buttons;
    }

    uint32_t ExpectButton()
    {
        if (cursor.PeekIs(TokenKind::ControlId))
            return cursor.Take().number;
        return ExpectChoice(cursor, kButtons, "a button: OK, Cancel, Yes, No, Retry, Abort, Ignore or #id", true);
    }

    // The last step of each verb's method. Checking for the line's end first makes leftover tokens
    // an error, so a misplaced word is reported and not ignored.
    void Finish(Arguments arguments)
    {
        cursor.ExpectEnd();
        command.arguments = std::move(arguments);
    }

    // Serves `wait` and `waitgone`. Without a number the timeout keeps the default of WaitArgs.
    void Wait()
    {
        ExpectSelector();
        WaitArgs args;
        if (cursor.PeekIs(TokenKind::Number))
            args.timeoutMs = cursor.Take().number;
        Finish(args);
    }

    void As()
    {
        // The lexer allows '+' in a word but ends a $name before it, so a name such as a+b could
        // be given but not referred to.
        if (!cursor.PeekIs(TokenKind::Word) || cursor.Peek()->text.find('+') != std::string::npos)
            cursor.Fail("a name");
        NameArgs args{cursor.Take().text};
        ExpectSelector();
        Finish(args);
        // Done last, so a line that fails defines no name, and the line's own selector cannot use
        // the name it is about to give. Finish received a copy, which leaves args.name intact
        // here. Giving a name again is accepted.
        names.insert(args.name);
    }

    // The selector is optional: a bare `use` leaves the command without selectors.
    void Use()
    {
        if (std::optional<Selector> selector = TakeSelector())
            command.selectors.push_back(std::move(*selector));
        Finish(NoArgs{});
    }

    // Serves `click`, `dblclick` and `rclick`. After the selector comes a row, a toolbar button or
    // a point, then the modifiers; with none of these the arguments keep their defaults apart from
    // button and clicks.
    void Pointer(MouseButton button, uint32_t clicks)
    {
        ExpectSelector();
        ClickArgs args;
        args.button = button;
        args.clicks = clicks;
        if (cursor.TakeWord("row")) {
            args.row = ExpectRow();
            // A word that names no row part stays unread for TakeModifiers, so both "row 2
            // stateicon Ctrl" and "row 2 Ctrl" work, the second one on the label.
            args.part = TakeChoice(cursor, kRowParts).value_or(RowPart::Label);
        } else if (command.verb == Verb::Click && cursor.TakeWord("button")) {
            // Only `click` gets here, and its line ends after the command id, so a toolbar button
            // takes no modifiers. For the other verbs the word "button" reaches TakeModifiers and
            // fails there.
            args.toolbarButton = cursor.ExpectNumber("the button's command id");
            return Finish(args);
        } else {
            args.point = TakePoint();
        }
        args.modifiers = TakeModifiers();
        Finish(args);
    }

    // One end of a drag: a row, a point, or neither, in which case both members stay empty.
    DragEnd ExpectDragEnd()
    {
        DragEnd end;
        if (cursor.TakeWord("row"))
            end.row = ExpectRow();
        else
            end.point = TakePoint();
        return end;
    }

    void Drag()
    {
        DragArgs args;
        ExpectSelector();
        args.from = ExpectDragEnd();
        // Has to be read after the source and its row or point, because selectors are told apart
        // by position: index 0 is dragged from, index 1 is dropped on.
        ExpectSelector("a selector to drop on");
        args.to = ExpectDragEnd();
        if (cursor.TakeWord("right"))
            args.button = MouseButton::Right;
        Finish(args);
    }

    void WindowText()
    {
        ExpectSelector();
        Finish(TextArgs{cursor.ExpectString("the text in quotes")});
    }

    void Key()
    {
        ExpectSelector();
        KeyArgs args;
        do {
            const Token* token = cursor.Peek();
            std::optional<KeyStroke> key;
            // The raw text is used because a digit key such as 5 is lexed as a number and has no
            // `text`. It gives key code 0x35, while 12 matches no key and fails.
            if (token && (token->kind == TokenKind::Word || token->kind == TokenKind::Number))
                key = ParseKeyStroke(token->raw);
            if (!key)
                cursor.Fail("a key such as Tab, A, 5 or Ctrl+S");
            args.keys.push_back(*key);
            // Taken only after it has been read as a key, so the cursor is still at the bad token
            // when Fail is called. The loop tests at its end, which makes at least one key
            // necessary.
            cursor.Take();
        } while (!cursor.AtEnd());
        Finish(args);
    }

    void Select()
    {
        ExpectSelector();
        SelectArgs args;
        // The word "index" is tried first; since texts must be in quotes, an item called index can
        // still be chosen by its text.
        if (cursor.TakeWord("index"))
            args.choice.index = cursor.ExpectNumber("the index");
        else
            args.choice.text = cursor.ExpectString("the text in quotes or 'index N'");
        Finish(args);
    }

    void WindowOnly()
    {
        ExpectSelector();
        Finish(NoArgs{});
    }

    void Menu()
    {
        ExpectSelector();
        Finish(MenuArgs{ExpectMenuPath()});
    }

    // Takes no selector, unlike `menu`: the line names only the item, by #id or by its text.
    void Popup()
    {
        PopupArgs args;
        if (cursor.PeekIs(TokenKind::ControlId))
            args.id = cursor.Take().number;
        else
            args.text = cursor.ExpectString("the item's text in quotes or #id");
        Finish(args);
    }

    void CommandId()
    {
        ExpectSelector();
        Finish(IdArgs{cursor.ExpectNumber("the command id")});
    }

    // Reads what the rule applies to, then any typed texts, then the button to press. A
    // `messagebox` followed by neither '~' nor a string keeps the rule's default kind and has no
    // text.
    void Answer()
    {
        AnswerRule rule;
        if (cursor.TakeWord("messagebox")) {
            if (cursor.PeekIs(TokenKind::Tilde)) {
                cursor.Take();
                rule.kind = AnswerRule::Kind::MessageBoxContains;
                rule.text = cursor.ExpectString("the part of the text in quotes");
            } else if (cursor.PeekIs(TokenKind::String)) {
                rule.kind = AnswerRule::Kind::MessageBoxText;
                rule.text = cursor.Take().text;
            }
        } else {
            rule.kind = cursor.TakeWord("owner") ? AnswerRule::Kind::Owner : AnswerRule::Kind::Dialog;
            // Not ExpectSelector, because this selector belongs to the rule and must not land in
            // command.selectors.
            std::optional<Selector> selector = TakeSelector();
            if (!selector)
                cursor.Fail(rule.kind == AnswerRule::Kind::Owner ? "a selector" : "messagebox, owner or a dialog's selector");
            rule.selector = std::move(*selector);
        }
        // One `type` may be followed by several pairs and may itself be repeated: type #10 "a" #11
        // "b" type #12 "c" gives three entries in that order.
        while (cursor.TakeWord("type")) {
            do {
                const uint32_t id = cursor.Expect(TokenKind::ControlId, "a control as #id").number;
                rule.typed.push_back({id, cursor.ExpectString("the text in quotes")});
            } while (cursor.PeekIs(TokenKind::ControlId));
        }
        if (!cursor.TakeWord("press"))
            cursor.Fail("'type' or 'press'");
        rule.button = ExpectButton();
        Finish(rule);
    }

    // Reads an optional number, counted from 1, and then exactly one thing to compare. The text
    // forms leave `field` at its default, while caption, icon and owner set it. The owner's
    // selector goes into the command, not into the returned arguments.
    ExpectMessageBox MessageBoxExpectation()
    {
        ExpectMessageBox args;
        if (cursor.PeekIs(TokenKind::Number)) {
            args.ordinal = cursor.Take().number;
            if (*args.ordinal == 0)
                cursor.FailAtPrevious("expected a message box's number from 1, found 0");
        }
        if (cursor.PeekIs(TokenKind::Tilde)) {
            cursor.Take();
            args.partial = true;
            args.text = cursor.ExpectString("the part of the text in quotes");
        } else if (cursor.PeekIs(TokenKind::String)) {
            args.text = cursor.Take().text;
        } else if (cursor.TakeWord("caption")) {
            args.field = MessageBoxField::Caption;
            args.text = cursor.ExpectString("the caption in quotes");
        } else if (cursor.TakeWord("icon")) {
            args.field = MessageBoxField::Icon;
            args.icon = ExpectChoice(cursor, kIcons, "stop, exclamation, question or information");
        } else if (cursor.TakeWord("owner")) {
            args.field = MessageBoxField::Owner;
            ExpectSelector();
        } else {
            cursor.Fail("the text in quotes, ~\"part\", caption, icon or owner");
        }
        return args;
    }

    // Reads what follows the window's selector in `expect`. It only builds the arguments and
    // leaves storing them to the caller, so each form can return its own type.
    Arguments WindowExpectation()
    {
        if (cursor.TakeWord("text")) {
            // Remembered before the '~' is consumed, as the cursor no longer shows it afterwards.
            const bool partial = cursor.PeekIs(TokenKind::Tilde);
            if (partial)
                cursor.Take();
            return ExpectText{cursor.ExpectString("the text in quotes"), partial};
        }
        if (std::optional<WindowState> state = TakeChoice(cursor, kWindowStates))
            return ExpectState{*state};
        if (cursor.TakeWord("count"))
            return ExpectCount{cursor.ExpectNumber("the number of rows")};
        if (cursor.TakeWord("row")) {
            const uint32_t row = cursor.ExpectNumber("the row number");
            // After the row number comes `state`, `col` with a text, or a text alone. "row 2 col
            // 1" followed by a text checks column 1; without `col` it is column 0.
            if (cursor.TakeWord("state"))
                return ExpectRowState{row, cursor.ExpectNumber("the state image's number")};
            uint32_t column = 0;
            if (cursor.TakeWord("col"))
                column = cursor.ExpectNumber("the column number");
            return ExpectRowText{row, column, cursor.ExpectString("the row's text in quotes, col or state")};
        }
        if (cursor.TakeWord("selected"))
            return ExpectSelected{cursor.ExpectString("the selected row's text in quotes")};
        if (cursor.TakeWord("buttons"))
            return ExpectButtons{ExpectToolbarButtons()};
        cursor.Fail("text, a state, count, row, selected or buttons");
    }

    // The keyword forms are tried first, and each finishes the line itself. If none applies, the
    // line has to start with a window's selector, followed by one of the forms in
    // WindowExpectation.
    void Expect()
    {
        if (cursor.TakeWord("menu")) {
            ExpectSelector();
            ExpectMenuItem args;
            args.path = ExpectMenuPath();
            args.state = ExpectChoice(cursor, kMenuStates, "enabled, disabled, checked, radio or absent");
            return Finish(args);
        }
        if (cursor.TakeWord("gone")) {
            ExpectSelector();
            return Finish(ExpectGone{});
        }
        if (cursor.TakeWord("messageboxes"))
            return Finish(ExpectMessageBoxCount{cursor.ExpectNumber("the number of message boxes")});
        // The argument is evaluated before Finish runs, so its tokens are consumed by the time the
        // line's end is checked.
        if (cursor.TakeWord("messagebox"))
            return Finish(MessageBoxExpectation());
        if (cursor.TakeWord("beeps"))
            return Finish(ExpectBeeps{cursor.ExpectNumber("the number of beeps")});
        if (cursor.TakeWord("help")) {
            ExpectHelp args;
            args.file = cursor.ExpectString("the help file in quotes");
            args.command = cursor.ExpectNumber("the help command");
            args.data = cursor.ExpectNumber("the help data");
            return Finish(args);
        }
        ExpectSelector("a selector, or menu, gone, messagebox, messageboxes, beeps or help");
        Finish(WindowExpectation());
    }

    void Dump()
    {
        ExpectSelector();
        DumpArgs args;
        if (cursor.PeekIs(TokenKind::String))
            args.file = cursor.Take().text;
        // Tried after the file name, so the order is fixed: `rects` before the file is an error.
        args.rects = cursor.TakeWord("rects");
        Finish(args);
    }

    void Snap()
    {
        ExpectSelector();
        Finish(FileArgs{cursor.ExpectString("the PNG file's name in quotes")});
    }

    void Duration() { Finish(DurationArgs{cursor.ExpectNumber("milliseconds")}); }
    void Print() { Finish(TextArgs{cursor.ExpectString("the text in quotes")}); }
    void Nothing() { Finish(NoArgs{}); }

    // The exit code is optional and keeps the default of QuitArgs when it is left out.
    void Quit()
    {
        QuitArgs args;
        if (cursor.PeekIs(TokenKind::Number))
            args.code = cursor.Take().number;
        Finish(args);
    }
};

// Ties a verb's word to its Verb and to the code that reads the rest of its line. The lambdas
// capture nothing, so they convert to plain function pointers and the table can be constexpr.
struct VerbEntry {
    std::string_view word;
    Verb verb;
    void (*parse)(LineParser&);
};

// Verbs with the same grammar share a method, as `type` and `settext` do, and are told apart later
// by command.verb. A new verb needs an entry here to be recognised.
constexpr std::array kVerbs = {
    VerbEntry{"wait", Verb::Wait, [](LineParser& p) { p.Wait(); }},
    VerbEntry{"waitgone", Verb::WaitGone, [](LineParser& p) { p.Wait(); }},
    VerbEntry{"as", Verb::As, [](LineParser& p) { p.As(); }},
    VerbEntry{"use", Verb::Use, [](LineParser& p) { p.Use(); }},
    VerbEntry{"click", Verb::Click, [](LineParser& p) { p.Pointer(MouseButton::Left, 1); }},
    VerbEntry{"dblclick", Verb::DoubleClick, [](LineParser& p) { p.Pointer(MouseButton::Left, 2); }},
    VerbEntry{"rclick", Verb::RightClick, [](LineParser& p) { p.Pointer(MouseButton::Right, 1); }},
    VerbEntry{"drag", Verb::Drag, [](LineParser& p) { p.Drag(); }},
    VerbEntry{"type", Verb::Type, [](LineParser& p) { p.WindowText(); }},
    VerbEntry{"key", Verb::Key, [](LineParser& p) { p.Key(); }},
    VerbEntry{"settext", Verb::SetText, [](LineParser& p) { p.WindowText(); }},
    VerbEntry{"select", Verb::Select, [](LineParser& p) { p.Select(); }},
    VerbEntry{"check", Verb::Check, [](LineParser& p) { p.WindowOnly(); }},
    VerbEntry{"uncheck", Verb::Uncheck, [](LineParser& p) { p.WindowOnly(); }},
    VerbEntry{"menu", Verb::Menu, [](LineParser& p) { p.Menu(); }},
    VerbEntry{"popup", Verb::Popup, [](LineParser& p) { p.Popup(); }},
    VerbEntry{"command", Verb::Command, [](LineParser& p) { p.CommandId(); }},
    VerbEntry{"close", Verb::Close, [](LineParser& p) { p.WindowOnly(); }},
    VerbEntry{"answer", Verb::Answer, [](LineParser& p) { p.Answer(); }},
    VerbEntry{"unanswer", Verb::Unanswer, [](LineParser& p) { p.Nothing(); }},
    VerbEntry{"expect", Verb::Expect, [](LineParser& p) { p.Expect(); }},
    VerbEntry{"dump", Verb::Dump, [](LineParser& p) { p.Dump(); }},
    VerbEntry{"snap", Verb::Snap, [](LineParser& p) { p.Snap(); }},
    VerbEntry{"advance", Verb::Advance, [](LineParser& p) { p.Duration(); }},
    VerbEntry{"idle", Verb::Idle, [](LineParser& p) { p.Nothing(); }},
    VerbEntry{"sleep", Verb::Sleep, [](LineParser& p) { p.Duration(); }},
    VerbEntry{"print", Verb::Print, [](LineParser& p) { p.Print(); }},
    VerbEntry{"quit", Verb::Quit, [](LineParser& p) { p.Quit(); }},
};

// Compares with regard to case, so "Click" is unknown. The pointer refers to the static table and
// stays valid.
const VerbEntry* FindVerb(std::string_view word)
{
    for (const VerbEntry& entry : kVerbs) {
        if (entry.word == word)
            return &entry;
    }
    return nullptr;
}

// The command on one line that holds tokens.
Command ParseCommand(std::string_view text, int line, const std::vector<Token>& tokens, std::set<std::string>& names)
{
    // `tokens` must not be empty, because its first and last elements are used below; ParseScript
    // skips lines without tokens.
    Command command;
    command.line = line;
    const Token& last = tokens.back();
    const size_t begin = static_cast<size_t>(tokens.front().column - 1);
    // Cuts the command out of the line without its indentation and trailing comment. In "  wait #5
    // # note" the tokens start at columns 3 and 8, so begin is 2, the length is 7 + 2 - 2 = 7 and
    // the source is "wait #5".
    command.source = text.substr(begin, static_cast<size_t>(last.column - 1) + last.raw.size() - begin);

    // The second argument is the column just past the line's end, for errors where a token is
    // missing.
    TokenCursor cursor(tokens, static_cast<int>(text.size()) + 1);
    if (!cursor.PeekIs(TokenKind::Word))
        cursor.Fail("a command");
    const VerbEntry* verb = FindVerb(cursor.Peek()->text);
    if (!verb)
        cursor.FailAtNext("unknown command '" + cursor.Peek()->raw + "'");
    cursor.Take();
    // Must be set before the verb's method runs: Pointer looks at command.verb to decide whether
    // `button` is allowed.
    command.verb = verb->verb;
    LineParser parser{cursor, command, names};
    verb->parse(parser);
    return command;
}

} // namespace

// The reverse of reading an icon in `expect messagebox`, using the same table so that both agree
// on the words. A value outside the table, 0 included, gives "none".
std::string_view MessageBoxIconName(uint32_t icon)
{
    for (const WordChoice<uint32_t>& choice : kIcons) {
        if (choice.value == icon)
            return choice.word;
    }
    return "none";
}

ParseResult ParseScript(std::string_view text)
{
    ParseResult result;
    std::set<std::string> names;
    std::vector<Token> tokens;
    int line = 0;
    size_t start = 0;
    // With "<=" a text that ends in a newline gets one more, empty line, which yields no tokens.
    // For "a\n" `start` goes 0, 2, 3, and 3 exceeds the size of 2.
    while (start <= text.size()) {
        ++line;
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view lineText = text.substr(start, end - start);
        // Accepts CRLF line ends; a '\r' left in place would reach the lexer as an unexpected
        // character.
        if (!lineText.empty() && lineText.back() == '\r')
            lineText.remove_suffix(1);
        // Advanced before the line is read, because the `continue` statements below would
        // otherwise repeat the same line for ever.
        start = end + 1;

        ParseError error;
        if (!LexLine(lineText, line, tokens, error)) {
            result.errors.push_back(std::move(error));
            continue;
        }
        if (tokens.empty())
            continue;
        try {
            // When ParseCommand throws, nothing is appended, so the script holds only commands
            // that were read completely. Reading goes on with the next line, which lets one pass
            // report the errors of several lines.
            result.script.commands.push_back(ParseCommand(lineText, line, tokens, names));
        } catch (const ParseFailure& failure) {
            // The failure carries only a column and a message; the line is known here.
            result.errors.push_back({line, failure.column, failure.message});
        }
    }
    return result;
}

} // namespace vl::automation

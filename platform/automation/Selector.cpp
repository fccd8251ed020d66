/*
 * Converts selectors between script text and their parts. ParseSelector calls ParsePart until it
 * returns nothing, and a token that begins no further part stays in the cursor for the caller.
 * Wrong uses of a part are thrown as ParseFailure, which ParseSelectorText catches and turns into
 * a ParseError. ToString goes the other way and writes the parts separated by blanks.
 */
#include "Selector.h"

#include "TokenCursor.h"

namespace vl::automation {

namespace {

// These kinds can match several windows, so counting among the matches makes sense; the others
// each lead to a single window.
bool TakesIndex(PartKind kind)
{
    return kind == PartKind::Caption || kind == PartKind::CaptionContains || kind == PartKind::ControlId ||
           kind == PartKind::ClassName;
}

// The part at the cursor, or nothing when the next token begins no part; `first` says
// whether parts that only begin a selector are allowed here.
std::optional<SelectorPart> ParsePart(TokenCursor& cursor, bool first)
{
    const Token* token = cursor.Peek();
    if (!token)
        return std::nullopt;
    // The kind starts as ControlId, so that case fills in only the number; the other cases that
    // yield a part set their own kind.
    SelectorPart part{PartKind::ControlId, {}, 0, 0};
    switch (token->kind) {
    case TokenKind::ControlId:
        part.id = cursor.Take().number;
        break;
    case TokenKind::ClassName:
        part.kind = PartKind::ClassName;
        part.text = cursor.Take().text;
        break;
    case TokenKind::Less:
        if (first)
            cursor.FailAtNext("a selector cannot start with '<'");
        cursor.Take();
        part.kind = PartKind::TopLevel;
        break;
    case TokenKind::At:
        // Returning without taking the token ends this selector and leaves the `@` to start the
        // next: `@"A" #1 @"B"` reads as two selectors.
        if (!first)
            return std::nullopt;
        cursor.Take();
        part.kind = cursor.PeekIs(TokenKind::Tilde) ? PartKind::CaptionContains : PartKind::Caption;
        if (part.kind == PartKind::CaptionContains)
            cursor.Take();
        part.text = cursor.ExpectString("a caption in quotes");
        break;
    case TokenKind::Name:
        if (!first)
            return std::nullopt;
        part.kind = PartKind::Named;
        part.text = cursor.Take().text;
        break;
    case TokenKind::Word:
        // Other words are left untaken, since they may belong to the command's own syntax.
        if (!first || (token->text != "focus" && token->text != "active"))
            return std::nullopt;
        // `token` points into the line's token list, and Take only moves the cursor on.
        part.kind = token->text == "focus" ? PartKind::Focus : PartKind::Active;
        cursor.Take();
        break;
    default:
        return std::nullopt;
    }
    if (cursor.PeekIs(TokenKind::Index)) {
        if (!TakesIndex(part.kind))
            cursor.FailAtNext("an index goes only after a caption, a control id or a class");
        part.index = cursor.Take().number;
    }
    return part;
}

std::string PartText(const SelectorPart& part)
{
    std::string text;
    switch (part.kind) {
    case PartKind::Caption: text = "@" + Quote(part.text); break;
    case PartKind::CaptionContains: text = "@~" + Quote(part.text); break;
    case PartKind::ControlId: text = "#" + std::to_string(part.id); break;
    case PartKind::ClassName: text = "." + part.text; break;
    case PartKind::Focus: text = "focus"; break;
    case PartKind::Active: text = "active"; break;
    case PartKind::Named: text = "$" + part.text; break;
    case PartKind::TopLevel: text = "<"; break;
    }
    // Index 0 is the default and is not written, so `#5[0]` comes back as `#5`, while `#5[2]`
    // keeps its index.
    if (part.index)
        text += "[" + std::to_string(part.index) + "]";
    return text;
}

} // namespace

bool Selector::StartsAtTopLevel() const
{
    // An empty selector gives false, as do those whose first part is a control id or a class,
    // which search within the scope.
    return !parts.empty() && parts.front().kind != PartKind::ControlId && parts.front().kind != PartKind::ClassName;
}

std::string ToString(const Selector& selector)
{
    std::string text;
    for (const SelectorPart& part : selector.parts)
        text += (text.empty() ? "" : " ") + PartText(part);
    return text;
}

std::optional<Selector> ParseSelector(TokenCursor& cursor)
{
    Selector selector;
    // `first` is true only until one part is stored; from then on `@`, `$`, `focus` and `active`
    // end the loop.
    while (std::optional<SelectorPart> part = ParsePart(cursor, selector.parts.empty()))
        selector.parts.push_back(std::move(*part));
    if (selector.parts.empty())
        return std::nullopt;
    return selector;
}

std::optional<Selector> ParseSelectorText(std::string_view text, ParseError& error)
{
    std::vector<Token> tokens;
    if (!LexLine(text, 1, tokens, error))
        return std::nullopt;
    // Columns count from 1, so a token missing after the three characters of `#10` is reported at
    // column 4.
    TokenCursor cursor(tokens, static_cast<int>(text.size()) + 1);
    try {
        std::optional<Selector> selector = ParseSelector(cursor);
        if (!selector)
            cursor.Fail("a selector");
        // Text holding a second selector or trailing words is an error here, unlike in a command
        // line.
        cursor.ExpectEnd();
        return selector;
    } catch (const ParseFailure& failure) {
        error = {1, failure.column, failure.message};
        return std::nullopt;
    }
}

} // namespace vl::automation

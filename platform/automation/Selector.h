// A selector names one window: parts separated by blanks, each narrowing the search of
// the one before it (`@"Options" #10037`, `#10098 < #1`, `$dlg .Button[2]`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::automation {

class TokenCursor;
struct ParseError;

enum class PartKind {
    Caption,          // @"Caption": a top-level window with exactly this caption
    CaptionContains,  // @~"part": one whose caption contains this
    ControlId,        // #1234
    ClassName,        // .ClassName, compared without regard to case
    Focus,            // focus: the window with the focus
    Active,           // active: the active top-level window
    Named,            // $name: a window remembered with `as`
    TopLevel,         // <: the top-level window holding the one found so far
};

struct SelectorPart {
    PartKind kind;
    std::string text;   // caption, class or name
    uint32_t id = 0;    // control id
    uint32_t index = 0; // [n]: the match after n others

    bool operator==(const SelectorPart&) const = default;
};

struct Selector {
    std::vector<SelectorPart> parts;

    // Selectors that start at the top-level windows ignore the scope set by `use`.
    bool StartsAtTopLevel() const;
    bool operator==(const Selector&) const = default;
};

// The selector as a script writes it.
std::string ToString(const Selector& selector);

// The selector that starts at the cursor, or nothing when no selector starts there.
// A part that can only begin a selector (`@`, `$`, `focus`, `active`) ends the one
// before it, so a command can take two selectors in a row.
std::optional<Selector> ParseSelector(TokenCursor& cursor);

// A selector given as text, as the in-process API takes one; the error is line 1's.
std::optional<Selector> ParseSelectorText(std::string_view text, ParseError& error);

} // namespace vl::automation

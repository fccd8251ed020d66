// The tokens of one script line: words, numbers, strings and the marks selectors are
// made of. A '#' followed by a digit is a control id; any other '#' starts a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::automation {

enum class TokenKind {
    Word,       // letters, digits, '_' and '+' (verbs, keywords, key names, Ctrl+Shift)
    Number,     // 12 or 0x1F
    String,     // "..." with its escapes resolved
    At,         // @
    Tilde,      // ~
    ControlId,  // #1234
    ClassName,  // .SysListView32
    Name,       // $name
    Index,      // [2]
    Less,       // <
};

struct Token {
    TokenKind kind;
    std::string text;      // a word, a string's content, a class or a name
    uint32_t number = 0;   // a number, a control id or an index
    int column = 0;        // from 1
    std::string raw;       // as written, for messages
};

// Where a script is wrong and what was expected there.
struct ParseError {
    int line = 0;
    int column = 0;
    std::string message;

    // "line 3, column 7: expected a selector after 'click'"
    std::string ToString() const;
};

// The tokens of `text`, or the first error in it.
bool LexLine(std::string_view text, int line, std::vector<Token>& tokens, ParseError& error);

// A decimal or 0x hexadecimal number that fits 32 bits.
std::optional<uint32_t> ParseNumber(std::string_view text);

// `text` in double quotes with the escapes the lexer reads, so it reads back the same.
std::string Quote(std::string_view text);

} // namespace vl::automation

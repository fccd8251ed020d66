/*
 * Splits one script line into tokens, or stops at the first error with its line and column.
 * LexLine skips blanks, ends at a comment and leaves the rest to a LineScanner, whose ScanToken
 * chooses the token kind by the first character and moves `pos` past the token. Numbers, control
 * ids and indexes all go through ParseNumber, so they share its range and its 0x form. Quote
 * writes the same five escapes that ScanString resolves.
 */
#include "Lexer.h"

#include <cstdio>

namespace vl::automation {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// '+' continues a word, which keeps "Ctrl+Shift" in one token, but it cannot start one because
// ScanToken asks IsLetter first.
bool IsWordChar(char c)
{
    return IsLetter(c) || IsDigit(c) || c == '+';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// How a byte shows in a message: printable as it is, anything else as \xNN.
std::string Shown(char c)
{
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F)
        return std::string(1, c);
    // The longest result, such as \xE9, takes four characters and the terminator. The cast keeps a
    // byte above 0x7F from being sign-extended into more digits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    return hex;
}

// The state of scanning one line: `pos` is the next unread character, and a successful scan leaves
// it just past what was read. The Scan methods return false only through Fail, so `error` is
// filled whenever they do.
struct LineScanner {
    std::string_view text;
    size_t pos = 0;
    int line;
    ParseError& error;

    // Returns false so that a caller can report and leave in one statement. `at` counts from 0,
    // the stored column from 1.
    bool Fail(size_t at, std::string message)
    {
        error = {line, static_cast<int>(at) + 1, std::move(message)};
        return false;
    }

    // A number's characters run on through letters, so "12ab" is one bad number.
    size_t NumberEnd(size_t from) const
    {
        size_t end = from;
        while (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end])))
            ++end;
        return end;
    }

    // The digits at `from`; a bad number is reported at the token's start.
    bool ScanNumber(size_t from, size_t tokenStart, uint32_t& value)
    {
        const size_t end = NumberEnd(from);
        const std::string_view digits = text.substr(from, end - from);
        const std::optional<uint32_t> number = ParseNumber(digits);
        if (!number)
            return Fail(tokenStart, "expected a number, found '" + std::string(digits) + "'");
        value = *number;
        pos = end;
        return true;
    }

    bool ScanString(std::string& content)
    {
        // The opening quote's place is kept because a missing closing quote is reported there, not
        // at the line's end. A lone backslash at the end of the line leaves the loop and gets the
        // same error.
        const size_t start = pos++;
        while (pos < text.size()) {
            const char c = text[pos++];
            if (c == '"')
                return true;
            if (c != '\\') {
                content += c;
                continue;
            }
            if (pos >= text.size())
                break;
            const char escaped = text[pos++];
            switch (escaped) {
            case '"': content += '"'; break;
            case '\\': content += '\\'; break;
            case 'n': content += '\n'; break;
            case 'r': content += '\r'; break;
            case 't': content += '\t'; break;
            default:
                // Two characters have been consumed since the backslash, so pos - 2 points the
                // error at it.
                return Fail(pos - 2, "expected one of the escapes \\\" \\\\ \\n \\r \\t, found '\\" +
                                         Shown(escaped) + "'");
            }
        }
        return Fail(start, "expected a closing '\"' for the string");
    }

    bool ScanToken(std::vector<Token>& tokens)
    {
        const size_t start = pos;
        const char c = text[pos];
        // The kind starts as Word, which the letter branch leaves unchanged; the other branches
        // that succeed set their own.
        Token token{TokenKind::Word, {}, 0, static_cast<int>(start) + 1, {}};
        if (c == '"') {
            token.kind = TokenKind::String;
            if (!ScanString(token.text))
                return false;
        } else if (IsDigit(c)) {
            token.kind = TokenKind::Number;
            if (!ScanNumber(pos, start, token.number))
                return false;
        } else if (c == '#') {
            token.kind = TokenKind::ControlId;
            // Scanning starts after the '#', but an error points at the '#' itself. LexLine has
            // already made sure that a digit follows.
            if (!ScanNumber(pos + 1, start, token.number))
                return false;
        } else if (IsLetter(c)) {
            while (pos < text.size() && IsWordChar(text[pos]))
                ++pos;
            token.text = text.substr(start, pos - start);
        } else if (c == '$') {
            ++pos;
            while (pos < text.size() && (IsLetter(text[pos]) || IsDigit(text[pos])))
                ++pos;
            token.kind = TokenKind::Name;
            token.text = text.substr(start + 1, pos - start - 1);
            if (token.text.empty())
                return Fail(start, "expected a name after '$'");
        } else if (c == '.') {
            // Class names may hold any mark ("#32770"); a blank or an index ends one.
            ++pos;
            // Marks such as '@', '~' and '<' directly after a class name become part of it, so a
            // blank has to separate them.
            while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '[')
                ++pos;
            token.kind = TokenKind::ClassName;
            token.text = text.substr(start + 1, pos - start - 1);
            if (token.text.empty())
                return Fail(start, "expected a class name after '.'");
        } else if (c == '[') {
            token.kind = TokenKind::Index;
            if (pos + 1 >= text.size() || !IsDigit(text[pos + 1]))
                return Fail(start, "expected a number after '['");
            if (!ScanNumber(pos + 1, start, token.number))
                return false;
            // No blanks are allowed inside the brackets: "[2 ]" fails at the blank after the 2.
            if (pos >= text.size() || text[pos] != ']')
                return Fail(pos, "expected ']' after the index");
            ++pos;
        } else if (c == '@' || c == '~' || c == '<') {
            token.kind = c == '@' ? TokenKind::At : c == '~' ? TokenKind::Tilde : TokenKind::Less;
            ++pos;
        } else {
            return Fail(start, "unexpected character '" + Shown(c) + "'");
        }
        // Taken after `pos` has moved past the token, so it includes quotes, marks and unresolved
        // escapes. ParseCommand relies on its length to find where a command ends in the line.
        token.raw = text.substr(start, pos - start);
        tokens.push_back(std::move(token));
        return true;
    }
};

} // namespace

std::string ParseError::ToString() const
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::optional<uint32_t> ParseNumber(std::string_view text)
{
    int base = 10;
    // The size test demands a digit after the prefix: a bare "0x" stays decimal and fails at the
    // 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (IsDigit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Testing after each digit keeps `value` within 32 bits, so the next multiplication cannot
        // overflow 64 bits however long the text is. 4294967295 is accepted, 4294967296 is not.
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

bool LexLine(std::string_view text, int line, std::vector<Token>& tokens, ParseError& error)
{
    // Lets the caller reuse one vector for many lines. After an error it may still hold the tokens
    // read before it.
    tokens.clear();
    LineScanner scanner{text, 0, line, error};
    while (scanner.pos < text.size()) {
        const char c = text[scanner.pos];
        if (IsBlank(c)) {
            ++scanner.pos;
            continue;
        }
        // Only a '#' where a token would start gets here; one inside a string or a class name has
        // been consumed by the scanner. So "#5 note" begins with control id 5, while "# 5" is a
        // comment.
        if (c == '#' && !(scanner.pos + 1 < text.size() && IsDigit(text[scanner.pos + 1])))
            break;
        if (!scanner.ScanToken(tokens))
            return false;
    }
    return true;
}

std::string Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    }
    return quoted + '"';
}

} // namespace vl::automation

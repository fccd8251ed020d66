// Reading one line's tokens in order; the first thing that is not what the grammar
// wants ends the line with a ParseFailure naming what was expected there.
#pragma once

#include "Lexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace vl::automation {

struct ParseFailure {
    int column;
    std::string message;
};

class TokenCursor {
public:
    // `endColumn` is where a missing token would have stood: just past the line's text.
    TokenCursor(const std::vector<Token>& tokens, int endColumn) : m_tokens(tokens), m_endColumn(endColumn) {}

    bool AtEnd() const { return m_next >= m_tokens.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &m_tokens[m_next]; }
    bool PeekIs(TokenKind kind) const { return Peek() && Peek()->kind == kind; }
    bool PeekWord(std::string_view word) const { return PeekIs(TokenKind::Word) && Peek()->text == word; }
    const Token& Take() { return m_tokens[m_next++]; }

    // Takes the word when it comes next.
    bool TakeWord(std::string_view word)
    {
        if (!PeekWord(word))
            return false;
        ++m_next;
        return true;
    }

    // The next token, which must be of `kind`; otherwise fails with "expected `what`".
    const Token& Expect(TokenKind kind, std::string_view what)
    {
        if (!PeekIs(kind))
            Fail(what);
        return Take();
    }
    uint32_t ExpectNumber(std::string_view what) { return Expect(TokenKind::Number, what).number; }
    std::string ExpectString(std::string_view what) { return Expect(TokenKind::String, what).text; }
    void ExpectEnd()
    {
        if (!AtEnd())
            Fail("the end of the line");
    }

    // "expected a string after 'type', found 'abc'" at the next token, or at the end of
    // the line when nothing follows.
    [[noreturn]] void Fail(std::string_view what) const
    {
        std::string message = "expected " + std::string(what);
        if (m_next > 0)
            message += " after '" + m_tokens[m_next - 1].raw + "'";
        if (const Token* token = Peek())
            message += ", found '" + token->raw + "'";
        throw ParseFailure{Peek() ? Peek()->column : m_endColumn, message};
    }

    // Fails at the token just taken: it was of the right kind but says something wrong.
    [[noreturn]] void FailAtPrevious(std::string message) const
    {
        throw ParseFailure{m_tokens[m_next - 1].column, std::move(message)};
    }

    // Fails at the next token, which may not stand where it does.
    [[noreturn]] void FailAtNext(std::string message) const
    {
        throw ParseFailure{Peek() ? Peek()->column : m_endColumn, std::move(message)};
    }

private:
    const std::vector<Token>& m_tokens;
    int m_endColumn;
    size_t m_next = 0;
};

} // namespace vl::automation

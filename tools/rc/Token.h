// The tokens of script and header lines, and a cursor over them.
#pragma once

#include "Diagnostics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl::rc {

enum class TokenKind { Identifier, Number, String, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;    // the identifier, the punctuator, or a string's content (UTF-8, escapes applied)
    uint32_t value = 0;  // a number's value
    bool isLong = false; // a number written with an L suffix
    SourceLocation at;

    bool Is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool IsPunct(std::string_view t) const { return Is(TokenKind::Punct, t); }
    // Script keywords are matched without regard to case, as the platform's compiler does.
    bool IsKeyword(std::string_view word) const;
};

// Reads a token list that ends with an End token.
class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens) : m_tokens(tokens) {}

    const Token& Peek(size_t ahead = 0) const
    {
        const size_t at = m_pos + ahead;
        return at < m_tokens.size() ? m_tokens[at] : m_tokens.back();
    }
    const Token& Next()
    {
        const Token& t = Peek();
        if (m_pos < m_tokens.size() - 1)
            ++m_pos;
        return t;
    }
    bool AtEnd() const { return Peek().kind == TokenKind::End; }
    bool SkipPunct(std::string_view p)
    {
        if (!Peek().IsPunct(p))
            return false;
        Next();
        return true;
    }
    bool SkipKeyword(std::string_view word)
    {
        if (!Peek().IsKeyword(word))
            return false;
        Next();
        return true;
    }
    void ExpectPunct(std::string_view p);
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(Peek().at, message); }

private:
    const std::vector<Token>& m_tokens;
    size_t m_pos = 0;
};

// "end of line", "'x'", "\"text\"", "number 5": how a token is named in messages.
std::string Describe(const Token& t);

} // namespace vl::rc

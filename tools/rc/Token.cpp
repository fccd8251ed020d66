/*
 * Matches keywords and words the messages for unexpected tokens.
 */
#include "Token.h"

#include <strings.h>

namespace vl::rc {

bool Token::IsKeyword(std::string_view word) const
{
    // The sizes must agree first: comparing only word.size() characters would let FILEFLAGSMASK
    // pass for FILEFLAGS. The explicit length also means word needs no terminating null.
    return kind == TokenKind::Identifier && text.size() == word.size() &&
           ::strncasecmp(text.c_str(), word.data(), word.size()) == 0;
}

void TokenCursor::ExpectPunct(std::string_view p)
{
    if (!SkipPunct(p))
        Fail("expected '" + std::string(p) + "' but found " + Describe(Peek()));
}

std::string Describe(const Token& t)
{
    switch (t.kind) {
    case TokenKind::End:
        return "end of input";
    case TokenKind::String:
        return "\"" + t.text + "\"";
    case TokenKind::Number:
        return "number " + std::to_string(t.value);
    default:
        return "'" + t.text + "'";
    }
}

} // namespace vl::rc

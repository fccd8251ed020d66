/*
 * Splits one line into tokens. LineLexer::Run looks at the next character and picks the method
 * that reads a token of that kind; each moves m_i past what it took and appends to the caller's
 * list, or throws at the line's location. Quoted texts are kept as UTF-8, with their escapes
 * already applied, while character constants become numbers.
 */
#include "Lexer.h"

#include "Cp1252.h"

#include <cctype>

namespace vl::rc {

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Larger than any base in use, so the callers' "less than base" test also rejects characters
    // that are no digits.
    return 99;
}

class LineLexer {
public:
    LineLexer(std::string_view line, const SourceLocation& at, std::vector<Token>& out) : m_s(line), m_at(at), m_out(out) {}

    void Run()
    {
        while (m_i < m_s.size()) {
            // The L of L"text" is dropped. That test has to come before the identifier test, which
            // would otherwise take the L as a name.
            const char c = m_s[m_i];
            if (std::isspace(static_cast<unsigned char>(c)))
                ++m_i;
            else if ((c == 'L' || c == 'l') && m_i + 1 < m_s.size() && m_s[m_i + 1] == '"')
                ++m_i, String();
            else if (IsIdentStart(c))
                Identifier();
            else if (std::isdigit(static_cast<unsigned char>(c)))
                Number();
            else if (c == '"')
                String();
            else if (c == '\'')
                Character();
            else
                Punct();
        }
    }

private:
    Token Make(TokenKind kind) const
    {
        Token t;
        t.kind = kind;
        t.at = m_at;
        return t;
    }
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(m_at, message); }

    void Identifier()
    {
        Token t = Make(TokenKind::Identifier);
        const size_t start = m_i;
        while (m_i < m_s.size() && IsIdentChar(m_s[m_i]))
            ++m_i;
        t.text = m_s.substr(start, m_i - start);
        m_out.push_back(std::move(t));
    }

    // 0x1F is read in base 16 as 31, and 010 in base 8 as 8.
    void Number()
    {
        Token t = Make(TokenKind::Number);
        const size_t start = m_i;
        unsigned base = 10;
        if (m_s[m_i] == '0' && m_i + 1 < m_s.size() && (m_s[m_i + 1] == 'x' || m_s[m_i + 1] == 'X'))
            base = 16, m_i += 2;
        else if (m_s[m_i] == '0')
            base = 8;
        uint64_t value = 0;
        while (m_i < m_s.size() && IsIdentChar(m_s[m_i]) && DigitValue(m_s[m_i]) < int(base)) {
            value = value * base + DigitValue(m_s[m_i++]);
            // Checked after each digit: the value is at most 0xFFFFFFFF before the next step, so
            // the 64-bit arithmetic can't overflow.
            if (value > 0xFFFFFFFFu)
                Fail("number " + std::string(m_s.substr(start, m_i - start)) + " is too large");
        }
        // Suffix letters may come in any number and order; only an L leaves a trace, in isLong.
        while (m_i < m_s.size() && std::string_view("lLuU").find(m_s[m_i]) != std::string_view::npos) {
            if (m_s[m_i] == 'l' || m_s[m_i] == 'L')
                t.isLong = true;
            ++m_i;
        }
        // A letter or digit left over means a malformed number: in 08 the 8 is no octal digit, so
        // the error names '08'.
        if (m_i < m_s.size() && IsIdentChar(m_s[m_i]))
            Fail("bad number '" + std::string(m_s.substr(start, m_i + 1 - start)) + "'");
        t.value = static_cast<uint32_t>(value);
        t.text = m_s.substr(start, m_i - start);
        m_out.push_back(std::move(t));
    }

    // One character of a quoted text, escapes applied, as UTF-8.
    std::string QuotedChar(char quote)
    {
        const char c = m_s[m_i++];
        // String() stops at a single quote itself, so a quote seen here is the first of a pair and
        // the second is skipped.
        if (c == quote && quote == '"')  // "" inside a text is one quote
            return (++m_i, "\"");
        // An ordinary byte is returned as it is, and so is a backslash that ends the line. A
        // longer UTF-8 character in a text passes through byte by byte.
        if (c != '\\' || m_i >= m_s.size())
            return std::string(1, c);
        const char e = m_s[m_i++];
        switch (e) {
        case 'n': return "\n";
        case 't': return "\t";
        case 'r': return "\r";
        case 'a': return "\a";
        case 'b': return "\b";
        case 'f': return "\f";
        case 'v': return "\v";
        case '\\': case '"': case '\'': case '?': return std::string(1, e);
        case 'x': case 'X': return NumericEscape(16, 0, 2);
        default:
            // The first digit is already consumed, so two more may follow: \351 gives 3, then 29,
            // then 233.
            if (e >= '0' && e <= '7')
                return NumericEscape(8, e - '0', 2);
            // An unknown escape keeps its backslash, so \d stays two characters.
            return std::string("\\") + e;
        }
    }

    std::string NumericEscape(unsigned base, unsigned value, int maxDigits)
    {
        for (int n = 0; n < maxDigits && m_i < m_s.size() && DigitValue(m_s[m_i]) < int(base); ++n)
            value = value * base + DigitValue(m_s[m_i++]);
        // Two hex digits can't exceed 0xFF, but three octal ones can: \777 would be 511.
        if (value > 0xFF)
            Fail("escape value is larger than a byte");
        return Cp1252ByteToUtf8(static_cast<unsigned char>(value));
    }

    void String()
    {
        Token t = Make(TokenKind::String);
        ++m_i;
        for (;;) {
            if (m_i >= m_s.size())
                Fail("text has no closing quote");
            // A quote ends the text only if no second quote follows: "a""b" reads as a"b.
            if (m_s[m_i] == '"' && (m_i + 1 >= m_s.size() || m_s[m_i + 1] != '"'))
                break;
            t.text += QuotedChar('"');
        }
        ++m_i;
        m_out.push_back(std::move(t));
    }

    void Character()
    {
        Token t = Make(TokenKind::Number);
        ++m_i;
        if (m_i >= m_s.size() || m_s[m_i] == '\'')
            Fail("bad character constant");
        const std::string c = QuotedChar('\'');
        if (m_i >= m_s.size() || m_s[m_i] != '\'')
            Fail("bad character constant");
        ++m_i;
        // QuotedChar gives UTF-8, so it is turned back into its code-page byte: '\351' has the
        // value 233, and 'A' has 65.
        t.value = static_cast<unsigned char>(ToCp1252(c, m_at).front());
        t.text = "'" + c + "'";
        m_out.push_back(std::move(t));
    }

    void Punct()
    {
        static constexpr std::string_view kTwo[] = {"<<", ">>", "&&", "||", "==", "!=", "<=", ">="};
        Token t = Make(TokenKind::Punct);
        // Pairs are tried first; otherwise << would come out as two < tokens.
        for (std::string_view two : kTwo)
            if (m_s.substr(m_i, 2) == two) {
                t.text = two;
                m_i += 2;
                m_out.push_back(std::move(t));
                return;
            }
        const char c = m_s[m_i];
        if (std::string_view(",(){}|&~+-*/%^!<>=?:#").find(c) == std::string_view::npos)
            Fail(std::string("unexpected character '") + c + "'");
        t.text = std::string(1, c);
        ++m_i;
        m_out.push_back(std::move(t));
    }

    // The line, the location and the list all belong to the caller, so a LineLexer is good only
    // while they live; Tokenize uses it within a single statement.
    std::string_view m_s;
    const SourceLocation& m_at;
    std::vector<Token>& m_out;
    size_t m_i = 0;
};

} // namespace

// Appends to `out` without clearing it, so tokens of several lines can gather in one list. If a
// line fails, the tokens read before the fault stay in it.
void Tokenize(std::string_view line, const SourceLocation& at, std::vector<Token>& out)
{
    LineLexer(line, at, out).Run();
}

} // namespace vl::rc

/*
 * Reads a script and the files it includes and produces one flat list of tokens. Each file passes
 * through the same steps: comments are removed, continued lines are joined, and each logical line
 * is either obeyed as a directive or split into tokens and macro-expanded. An include re-enters
 * these steps at the point where it stands, and the macros, tokens and dependencies are shared by
 * all files, so text sees just the definitions made before it. The stack of conditionals belongs
 * to one file.
 */
#include "Preprocessor.h"

#include "Expression.h"
#include "Lexer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace vl::rc {

namespace fs = std::filesystem;

namespace {

// The script itself has depth 0, and a file at depth 32 can include nothing more. This ends the
// recursion of a header that includes itself without a guard.
constexpr int kMaxIncludeDepth = 32;

std::string_view Trim(std::string_view s)
{
    // The cast matters for bytes above 0x7F: where char is signed they would be negative, which
    // isspace does not accept.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Splits `name rest` of a directive line.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s)
{
    s = Trim(s);
    size_t n = 0;
    while (n < s.size() && (std::isalnum(static_cast<unsigned char>(s[n])) || s[n] == '_'))
        ++n;
    return {s.substr(0, n), s.substr(n)};
}

// Decides by extension, ignoring case, whether a file contributes only directives. Other files,
// such as a nested .rc, also contribute their tokens.
bool IsCodeHeader(const fs::path& file)
{
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".h" || ext == ".hh" || ext == ".hpp" || ext == ".hxx" || ext == ".c" || ext == ".cpp";
}

// Comments become a space (newlines inside them stay, so line numbers hold).
std::string StripComments(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n')
                ++i;
            // The loop stopped on the newline and the outer ++i steps over it, so it is written
            // back here to keep the line count.
            out += '\n';
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            out += ' ';
            for (i += 2; i < s.size() && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/'); ++i)
                if (s[i] == '\n')
                    out += '\n';
            // Here i is at the closing star; this moves it to the slash and the outer ++i moves
            // past that.
            ++i;
        } else if (c == '"' || c == '\'') {
            out += c;
            // Quoted text is copied whole so that "a//b" is not cut as a comment. Stopping at the
            // newline limits an unpaired apostrophe to its own line.
            for (++i; i < s.size() && s[i] != c && s[i] != '\n'; ++i) {
                // Copies the backslash and moves on to the escaped character, so an escaped quote
                // does not close the text. A backslash before a newline is left to the line
                // joining.
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] != '\n')
                    out += s[i++];
                out += s[i];
            }
            if (i < s.size())
                out += s[i];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Gives RC_INVOKED the body 1, so it works in #if as well as in #ifdef.
Preprocessor::Preprocessor(std::vector<fs::path> includeDirs) : m_includeDirs(std::move(includeDirs))
{
    Token one;
    one.kind = TokenKind::Number;
    one.value = 1;
    one.text = "1";
    m_macros["RC_INVOKED"] = Macro{{one}, false};
}

std::vector<Token> Preprocessor::Run(const fs::path& script)
{
    if (!fs::is_regular_file(script))
        throw CompileError({script.string(), 0}, "cannot read the script");
    ProcessFile(script, false, 0);
    Token end;
    // End borrows the last token's place, so an error about a missing END points at the end of the
    // script's text.
    end.at = m_tokens.empty() ? SourceLocation{script.string(), 1} : m_tokens.back().at;
    m_tokens.push_back(end);
    return std::move(m_tokens);
}

void Preprocessor::ProcessFile(const fs::path& file, bool directivesOnly, int depth)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = StripComments(content.str());

    // Logical lines: a backslash at the end of a line continues it.
    std::vector<Line> lines;
    std::istringstream physical(text);
    std::string piece;
    bool continuing = false;
    for (int number = 1; std::getline(physical, piece); ++number) {
        // The file is opened in binary mode, so a CR may remain. It must go before the backslash
        // test, or a continuation in a CRLF file would be missed.
        if (!piece.empty() && piece.back() == '\r')
            piece.pop_back();
        const bool continues = !piece.empty() && piece.back() == '\\';
        if (continues)
            piece.pop_back();
        if (continuing)
            lines.back().text += piece;
        else
            lines.push_back({number, piece});
        continuing = continues;
    }

    std::vector<Conditional> conditionals;
    for (const Line& line : lines) {
        const SourceLocation at{file.string(), line.number};
        const std::string_view body = Trim(line.text);
        const bool active = conditionals.empty() || conditionals.back().active;
        if (!body.empty() && body.front() == '#') {
            // Directives are passed on even in skipped text, since a nested #if and #endif there
            // must still be paired.
            Directive(body.substr(1), at, file, directivesOnly, depth, conditionals);
        } else if (active && !directivesOnly && !body.empty()) {
            std::vector<Token> raw;
            Tokenize(body, at, raw);
            std::set<std::string> expanding;
            // Expansion happens line by line, so a later #define or #undef does not affect tokens
            // already produced.
            Expand(raw, m_tokens, expanding, nullptr);
        }
    }
    if (!conditionals.empty())
        throw CompileError(conditionals.back().at, "#if has no matching #endif");
}

void Preprocessor::Directive(std::string_view text, const SourceLocation& at, const fs::path& file,
                             bool directivesOnly, int depth, std::vector<Conditional>& conditionals)
{
    const auto [name, rest] = SplitWord(text);
    const bool active = conditionals.empty() || conditionals.back().active;
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        // In skipped text the condition is not evaluated, so an expression that could not be
        // parsed there raises no error. The entry is still pushed for its #endif.
        bool holds = false;
        if (active && name == "if")
            holds = Condition(rest, at);
        else if (active)
            holds = m_macros.count(std::string(SplitWord(rest).first)) == (name == "ifdef" ? 1u : 0u);
        conditionals.push_back({active, active && holds, holds, false, at});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditionals.empty())
            throw CompileError(at, "#" + std::string(name) + " without #if");
        Conditional& c = conditionals.back();
        if (name == "endif") {
            conditionals.pop_back();
            return;
        }
        if (c.seenElse)
            throw CompileError(at, "#" + std::string(name) + " after #else");
        c.seenElse = name == "else";
        // The order of the tests matters: once a branch was taken, or the surrounding text is
        // skipped, a later #elif expression is not evaluated. With #if 0, #elif 1, #else, the
        // #elif sets taken and the #else stays inactive.
        const bool holds = !c.taken && c.parentActive && (name == "else" || Condition(rest, at));
        c.active = holds;
        c.taken = c.taken || holds;
        return;
    }
    if (!active)
        return;
    if (name == "include")
        Include(Trim(rest), at, file, directivesOnly, depth);
    else if (name == "define")
        Define(rest, at);
    else if (name == "undef")
        m_macros.erase(std::string(SplitWord(rest).first));
    else if (name == "error")
        throw CompileError(at, "#error" + std::string(rest));
    else if (name != "pragma" && name != "line" && name != "warning" && !name.empty())
        throw CompileError(at, "unknown directive '#" + std::string(name) + "'");
}

void Preprocessor::Include(std::string_view argument, const SourceLocation& at, const fs::path& file,
                           bool directivesOnly, int depth)
{
    const bool system = !argument.empty() && argument.front() == '<';
    const char close = system ? '>' : '"';
    // The length test keeps a single quote mark from serving as both the opening and the closing
    // one.
    if (argument.size() < 2 || (argument.front() != '"' && !system) || argument.back() != close)
        throw CompileError(at, "#include expects \"file\" or <file>");
    const fs::path name(std::string(argument.substr(1, argument.size() - 2)));
    if (depth >= kMaxIncludeDepth)
        throw CompileError(at, "includes nest too deeply");

    // Both include forms search the including file's directory first, then the include directories
    // in their given order; the first regular file wins.
    std::vector<fs::path> candidates{file.parent_path() / name};
    for (const fs::path& dir : m_includeDirs)
        candidates.push_back(dir / name);
    for (const fs::path& candidate : candidates) {
        if (!fs::is_regular_file(candidate))
            continue;
        // A file included twice is listed once but processed again, so its own guard has to
        // prevent repeated content.
        if (std::find(m_dependencies.begin(), m_dependencies.end(), candidate) == m_dependencies.end())
            m_dependencies.push_back(candidate);
        // Once set, directivesOnly holds for everything included further down, whatever the
        // extension.
        ProcessFile(candidate, directivesOnly || IsCodeHeader(candidate), depth + 1);
        return;
    }
    // A <header> of the C++ library, which a shared header may include, has nothing for us.
    if (!system)
        throw CompileError(at, "cannot find include file '" + name.string() + "'");
}

void Preprocessor::Define(std::string_view argument, const SourceLocation& at)
{
    const auto [name, rest] = SplitWord(argument);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        throw CompileError(at, "#define expects a name");
    Macro macro;
    // The parenthesis must touch the name: "A(x)" is function-like, while "A (1)" is an
    // object-like macro with the body (1).
    macro.functionLike = !rest.empty() && rest.front() == '(';
    if (!macro.functionLike)
        Tokenize(rest, at, macro.body);
    m_macros[std::string(name)] = std::move(macro);
}

bool Preprocessor::Condition(std::string_view expression, const SourceLocation& at) const
{
    std::vector<Token> raw;
    Tokenize(expression, at, raw);
    // defined X and defined(X) are settled before macros expand.
    std::vector<Token> settled;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (!raw[i].Is(TokenKind::Identifier, "defined")) {
            settled.push_back(raw[i]);
            continue;
        }
        // Accepts both forms. For defined(X) starting at 0, the name is at 2 and i ends at 3, the
        // closing parenthesis, which the loop then steps over.
        const bool paren = i + 1 < raw.size() && raw[i + 1].IsPunct("(");
        const size_t nameAt = i + (paren ? 2 : 1);
        if (nameAt >= raw.size() || raw[nameAt].kind != TokenKind::Identifier ||
            (paren && (nameAt + 1 >= raw.size() || !raw[nameAt + 1].IsPunct(")"))))
            throw CompileError(at, "defined expects a name");
        Token value = raw[i];
        value.kind = TokenKind::Number;
        value.value = m_macros.count(raw[nameAt].text) ? 1 : 0;
        settled.push_back(value);
        i = nameAt + (paren ? 1 : 0);
    }
    std::vector<Token> expanded;
    std::set<std::string> expanding;
    Expand(settled, expanded, expanding, nullptr);
    if (expanded.empty())
        throw CompileError(at, "#if expects an expression");
    Token end;
    end.at = at;
    expanded.push_back(end);
    TokenCursor cursor(expanded);
    // Names left after expansion count as 0, as in C.
    const Value v = Evaluate(cursor, [](const Token&) { return std::optional<int64_t>(0); });
    // Catches leftovers after a complete expression, as in "#if 1 2".
    if (!cursor.AtEnd())
        cursor.Fail("unexpected " + Describe(cursor.Peek()) + " in #if");
    return v.number != 0;
}

// Replaces macros recursively, with `expanding` holding the names now being replaced. If A is B
// and B is A, then A becomes B, then A again, which is emitted unchanged instead of recursing
// forever. `useAt` carries the outermost place of use, so errors point there and not at the
// #define.
void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& expanding,
                          const SourceLocation* useAt) const
{
    for (const Token& t : in) {
        const auto macro = t.kind == TokenKind::Identifier ? m_macros.find(t.text) : m_macros.end();
        if (macro != m_macros.end() && !macro->second.functionLike && !expanding.count(t.text)) {
            expanding.insert(t.text);
            Expand(macro->second.body, out, expanding, useAt ? useAt : &t.at);
            // Removed again so that a second use beside the first, as in "A A", expands too.
            expanding.erase(t.text);
            continue;
        }
        out.push_back(t);
        if (useAt)
            out.back().at = *useAt;
    }
}

} // namespace vl::rc

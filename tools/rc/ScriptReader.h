// The pieces every resource statement is made of: numbers, styles, texts, names,
// BEGIN/END blocks. Each helper reports a fault at the token where it is.
#pragma once

#include "Expression.h"
#include "Token.h"

#include "kernel/ResourceFormat.h"
#include "kernel/ResourceTemplates.h"

#include <filesystem>

namespace vl::rc {

// A value outside lo..hi is an error at `at`; `what` names the field ("a WORD").
void CheckFits(const SourceLocation& at, int64_t value, int64_t lo, int64_t hi, std::string_view what);

class ScriptReader {
public:
    explicit ScriptReader(const std::vector<Token>& tokens) : m_cursor(tokens) {}

    const Token& Peek(size_t ahead = 0) const { return m_cursor.Peek(ahead); }
    const Token& Next() { return m_cursor.Next(); }
    bool AtEnd() const { return m_cursor.AtEnd(); }
    bool SkipKeyword(std::string_view word) { return m_cursor.SkipKeyword(word); }
    bool SkipComma() { return m_cursor.SkipPunct(","); }
    void ExpectComma() { m_cursor.ExpectPunct(","); }
    [[noreturn]] void Fail(const std::string& message) const { m_cursor.Fail(message); }

    Value Number();
    WORD Word();    // -32768 to 65535; -1 is 0xFFFF
    SHORT Short();  // dialog units
    DWORD Dword();
    // Terms joined by |, each a value to add or NOT and a value to take away from
    // what is set so far (starting with `defaults`).
    DWORD Style(DWORD defaults);
    // A quoted text, in code page 1252.
    std::string Text();
    // A resource name or type: a number, a bare word that is no symbol, or "a name".
    kernel::ResourceKey Key();
    // A resource reference in a template: "text", a number, or a bare word (a name).
    kernel::ResourceRef Reference();
    // A quoted file name, found beside the script file it is written in.
    std::filesystem::path FilePath();

    void Begin();
    bool SkipEnd();  // true at END (consumed); an end of input inside a block is an error
    // The load and memory options the platform's scripts may carry (PRELOAD, DISCARDABLE...).
    void SkipMemoryOptions();
    // Whether the next token is a bare word that names no symbol.
    bool AtBareName() const;

private:
    TokenCursor m_cursor;
};

} // namespace vl::rc

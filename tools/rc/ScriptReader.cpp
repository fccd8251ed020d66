/*
 * Reads the typed pieces that the resource compilers ask for, such as numbers, styles, texts,
 * names and block marks, from the token cursor. Each call consumes what it accepts and raises a
 * CompileError with a source location on wrong input, so callers need no checks of their own.
 */
#include "ScriptReader.h"

#include "Cp1252.h"
#include "PlatformConstants.h"

namespace vl::rc {

namespace {

// Tests for presence, not for nonzero, so names with the value 0 resolve.
std::optional<int64_t> ResolveConstant(const Token& name)
{
    if (const std::optional<uint32_t> v = PlatformConstant(name.text))
        return *v;
    return std::nullopt;
}

constexpr size_t kMaxText = 0xFFFE;

} // namespace

Value ScriptReader::Number()
{
    return Evaluate(m_cursor, ResolveConstant);
}

void CheckFits(const SourceLocation& at, int64_t value, int64_t lo, int64_t hi, std::string_view what)
{
    if (value < lo || value > hi)
        throw CompileError(at, "value " + std::to_string(value) + " does not fit in " + std::string(what));
}

// Takes signed and unsigned spellings, so -1 becomes 0xFFFF. The location is saved first because
// reading moves the cursor.
WORD ScriptReader::Word()
{
    const SourceLocation at = Peek().at;
    const int64_t v = Number().number;
    CheckFits(at, v, -0x8000, 0xFFFF, "a WORD");
    return static_cast<WORD>(v);
}

SHORT ScriptReader::Short()
{
    const SourceLocation at = Peek().at;
    const int64_t v = Number().number;
    CheckFits(at, v, -0x8000, 0x7FFF, "a coordinate");
    return static_cast<SHORT>(v);
}

DWORD ScriptReader::Dword()
{
    return static_cast<DWORD>(Number().number);
}

// Evaluating at BitXor level stops before each "|", so NOT covers one operand. From 0x50000000,
// "NOT WS_VISIBLE | WS_BORDER" gives 0x40000000, then 0x40800000.
DWORD ScriptReader::Style(DWORD defaults)
{
    DWORD style = defaults;
    do {
        const bool remove = SkipKeyword("NOT");
        const DWORD v = static_cast<DWORD>(Evaluate(m_cursor, ResolveConstant, Binding::BitXor).number);
        style = remove ? style & ~v : style | v;
    } while (m_cursor.SkipPunct("|"));
    return style;
}

std::string ScriptReader::Text()
{
    const Token& t = Peek();
    if (t.kind != TokenKind::String)
        Fail("expected a quoted text but found " + Describe(t));
    Next();
    std::string text = ToCp1252(t.text, t.at);
    // The limit counts converted bytes: 65534 pass, 65535 do not.
    if (text.size() > kMaxText)
        throw CompileError(t.at, "text is longer than " + std::to_string(kMaxText) + " bytes");
    return text;
}

// A known constant is no bare name, so Key reads IDOK as id 1.
bool ScriptReader::AtBareName() const
{
    const Token& t = Peek();
    return t.kind == TokenKind::Identifier && !PlatformConstant(t.text);
}

kernel::ResourceKey ScriptReader::Key()
{
    if (Peek().kind == TokenKind::String)
        return kernel::ResourceKey::FromName(Text());
    if (AtBareName())
        return kernel::ResourceKey::FromName(Next().text);
    return kernel::ResourceKey::FromId(Word());
}

kernel::ResourceRef ScriptReader::Reference()
{
    if (Peek().kind == TokenKind::String)
        return kernel::ResourceRef::Text(Text());
    if (AtBareName())
        return kernel::ResourceRef::Text(Next().text);
    return kernel::ResourceRef::Id(Word());
}

std::filesystem::path ScriptReader::FilePath()
{
    const Token& t = Peek();
    if (t.kind != TokenKind::String)
        Fail("expected a quoted file name but found " + Describe(t));
    Next();
    std::string name = t.text;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    // Paths are relative to the file holding the token; for a macro that is where it was used.
    return std::filesystem::path(t.at.file).parent_path() / name;
}

void ScriptReader::Begin()
{
    if (!SkipKeyword("BEGIN") && !m_cursor.SkipPunct("{"))
        Fail("expected BEGIN but found " + Describe(Peek()));
}

bool ScriptReader::SkipEnd()
{
    // Lets loops that run until SkipEnd stop with an error when the input ends early.
    if (AtEnd())
        Fail("END is missing");
    return SkipKeyword("END") || m_cursor.SkipPunct("}");
}

void ScriptReader::SkipMemoryOptions()
{
    static constexpr std::string_view kOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                                    "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
    for (bool skipped = true; skipped;) {
        skipped = false;
        // Takes at most one option per pass, then starts over, so order and repeats do not matter.
        for (std::string_view option : kOptions)
            skipped = skipped || SkipKeyword(option);
    }
}

} // namespace vl::rc

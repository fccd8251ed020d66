/*
 * Turns the body of an ACCELERATORS statement into an encoded table. Each entry is read as a key,
 * a command id and a run of options; the encoder gets the whole table once the end of the body is
 * reached. A quoted key goes through KeyOfText, other keys are read as numbers.
 */
#include "ResourceCompilers.h"

namespace vl::rc {

namespace {

struct Option {
    std::string_view keyword;
    WORD value;
};

constexpr Option kOptions[] = {
    {"VIRTKEY", kernel::kAccelVirtKey}, {"ASCII", 0},                       {"NOINVERT", kernel::kAccelNoInvert},
    {"SHIFT", kernel::kAccelShift},     {"CONTROL", kernel::kAccelControl}, {"ALT", kernel::kAccelAlt},
};

// "a" is the character itself, "^C" the control character of a letter.
WORD KeyOfText(ScriptReader& reader)
{
    const SourceLocation at = reader.Peek().at;
    const std::string text = reader.Text();
    if (text.size() == 1)
        return static_cast<BYTE>(text[0]);
    // ^C gives 'C' - 'A' + 1 = 3, and ^c the same, since the letter is made upper case first.
    if (text.size() == 2 && text[0] == '^' && std::isalpha(static_cast<unsigned char>(text[1])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(text[1])) - 'A' + 1);
    throw CompileError(at, "an accelerator key is one character or ^ and a letter");
}

} // namespace

std::vector<BYTE> CompileAccelerators(ScriptReader& reader)
{
    reader.SkipMemoryOptions();
    reader.Begin();
    std::vector<kernel::Accelerator> table;
    while (!reader.SkipEnd()) {
        kernel::Accelerator a;
        a.key = reader.Peek().kind == TokenKind::String ? KeyOfText(reader) : reader.Word();
        reader.ExpectComma();
        a.cmd = reader.Word();
        // Each comma must bring one more option. VIRTKEY, CONTROL ORs both flags into fVirt; ASCII
        // adds 0 and so changes nothing.
        while (reader.SkipComma()) {
            const Option* option = nullptr;
            for (const Option& o : kOptions)
                if (reader.Peek().IsKeyword(o.keyword))
                    option = &o;
            if (!option)
                reader.Fail("expected an accelerator option but found " + Describe(reader.Peek()));
            reader.Next();
            a.fVirt |= option->value;
        }
        table.push_back(a);
    }
    return kernel::EncodeAccelerators(table);
}

} // namespace vl::rc

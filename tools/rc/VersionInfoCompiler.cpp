/*
 * Turns version statements and inline data blocks into resource bytes, drawing tokens from one
 * ScriptReader that is passed from helper to helper. CompileVersionInfo reads the fixed fields
 * first, then the tree of BLOCK and VALUE nodes, and hands both to kernel::EncodeVersionInfo.
 * CompileInlineData builds its bytes directly and shares only the little-endian writer with the
 * version code.
 */
#include "ResourceCompilers.h"

namespace vl::rc {

namespace {

// a, b, c, d as the two DWORDs a.b and c.d; missing parts are 0.
void ReadVersion(ScriptReader& reader, DWORD& ms, DWORD& ls)
{
    DWORD parts[4] = {};
    parts[0] = reader.Word();
    for (int i = 1; i < 4 && reader.SkipComma(); ++i)
        parts[i] = reader.Word();
    // 1, 2, 3, 4 gives ms 0x00010002 and ls 0x00030004; a lone 5 gives 0x00050000 and 0.
    ms = (parts[0] << 16) | parts[1];
    ls = (parts[2] << 16) | parts[3];
}

void AppendLittleEndian(std::vector<BYTE>& out, DWORD value, int bytes)
{
    // Low byte first: 0x1234 in 2 bytes is stored as 34 12.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// VALUE "key", "text" ... or VALUE "key", number, number ... (WORDs, DWORDs with L).
kernel::VersionNode Value(ScriptReader& reader)
{
    kernel::VersionNode node;
    node.key = reader.Text();
    if (!reader.SkipComma())
        return node;
    // The first item decides the kind for the whole list, and later items are read the same way.
    node.isText = reader.Peek().kind == TokenKind::String;
    const SourceLocation at = reader.Peek().at;
    do {
        if (node.isText) {
            const std::string text = reader.Text();
            node.value.insert(node.value.end(), text.begin(), text.end());
        } else {
            // The struct keyword is needed because the function Value above hides the type of that
            // name.
            const struct Value v = reader.Number();
            AppendLittleEndian(node.value, static_cast<DWORD>(v.number), v.isLong ? 4 : 2);
        }
    } while (reader.SkipComma());
    CheckFits(at, static_cast<int64_t>(node.value.size()), 0, 0xFFFE, "the size of a version value");
    return node;
}

std::vector<kernel::VersionNode> Nodes(ScriptReader& reader)
{
    std::vector<kernel::VersionNode> nodes;
    reader.Begin();
    while (!reader.SkipEnd()) {
        if (reader.SkipKeyword("VALUE")) {
            nodes.push_back(Value(reader));
        } else if (reader.SkipKeyword("BLOCK")) {
            kernel::VersionNode block;
            block.key = reader.Text();
            // The recursive call consumes the inner BEGIN and END, so this loop resumes just after
            // the nested block.
            block.children = Nodes(reader);
            nodes.push_back(std::move(block));
        } else {
            reader.Fail("expected BLOCK or VALUE but found " + Describe(reader.Peek()));
        }
    }
    return nodes;
}

} // namespace

std::vector<BYTE> CompileVersionInfo(ScriptReader& reader)
{
    kernel::VersionInfo v;
    reader.SkipMemoryOptions();
    const struct {
        std::string_view keyword;
        DWORD* field;
    } fields[] = {{"FILEFLAGSMASK", &v.fileFlagsMask}, {"FILEFLAGS", &v.fileFlags}, {"FILEOS", &v.fileOS},
                  {"FILETYPE", &v.fileType},           {"FILESUBTYPE", &v.fileSubtype}};
    // Fixed fields may come in any order, and a repeated one overwrites the earlier value. The
    // first token that starts none of them ends the loop and is left for Nodes.
    for (bool more = true; more;) {
        more = true;
        if (reader.SkipKeyword("FILEVERSION"))
            ReadVersion(reader, v.fileVersionMS, v.fileVersionLS);
        else if (reader.SkipKeyword("PRODUCTVERSION"))
            ReadVersion(reader, v.productVersionMS, v.productVersionLS);
        else {
            more = false;
            for (const auto& f : fields)
                if (!more && reader.SkipKeyword(f.keyword))
                    *f.field = reader.Dword(), more = true;
        }
    }
    v.children = Nodes(reader);
    return kernel::EncodeVersionInfo(v);
}

std::vector<BYTE> CompileInlineData(ScriptReader& reader)
{
    std::vector<BYTE> out;
    reader.Begin();
    while (!reader.SkipEnd()) {
        if (reader.Peek().kind == TokenKind::String) {
            const std::string text = reader.Text();
            out.insert(out.end(), text.begin(), text.end());
            out.push_back(0);
        } else {
            const SourceLocation at = reader.Peek().at;
            const struct Value v = reader.Number();
            // Without an L, -1 passes and is stored as FF FF, while 0x10000 is an error.
            if (!v.isLong)
                CheckFits(at, v.number, -0x8000, 0xFFFF, "a WORD (an L makes it a DWORD)");
            AppendLittleEndian(out, static_cast<DWORD>(v.number), v.isLong ? 4 : 2);
        }
        reader.SkipComma();
    }
    return out;
}

} // namespace vl::rc

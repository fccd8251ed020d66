/*
 * Drives a whole compile: the preprocessor turns the script into tokens, ScriptCompiler reads them
 * statement by statement into a list of typed and named resources, and the list is written out as
 * one blob. Statements with a body are handed to the compiler for their kind, all reading from the
 * same ScriptReader. Run must come before Blob and Files, which give out what it gathered. The
 * output also lists the files the result depends on.
 */
#include "Compiler.h"

#include "Preprocessor.h"
#include "ResourceCompilers.h"

#include <algorithm>

namespace vl::rc {

namespace {

using kernel::ResourceKey;

// The platform's numbers of the predefined resource types.
constexpr WORD kTypeCursor = 1, kTypeBitmap = 2, kTypeIcon = 3, kTypeMenu = 4, kTypeDialog = 5, kTypeString = 6,
               kTypeAccelerator = 9, kTypeRcData = 10, kTypeVersion = 16;

struct Resource {
    ResourceKey type;
    ResourceKey name;
    std::vector<BYTE> data;
};

class ScriptCompiler {
public:
    explicit ScriptCompiler(const std::vector<Token>& tokens) : m_reader(tokens) {}

    void Run()
    {
        while (!m_reader.AtEnd()) {
            // STRINGTABLE and LANGUAGE come without a leading resource name, so they are tried
            // before ResourceStatement, which takes the first token as a name. The two language
            // numbers are read and dropped.
            if (m_reader.SkipKeyword("STRINGTABLE"))
                m_strings.Parse(m_reader);
            else if (m_reader.SkipKeyword("LANGUAGE"))
                m_reader.Word(), m_reader.ExpectComma(), m_reader.Word();
            else
                ResourceStatement();
        }
        // Strings wait until the script ends because several STRINGTABLE statements feed the same
        // m_strings. Their data is moved out here, so Run works once per object.
        for (auto& [block, data] : m_strings.Blocks())
            m_resources.push_back({ResourceKey::FromId(kTypeString), ResourceKey::FromId(block), std::move(data)});
    }

    std::vector<BYTE> Blob() const
    {
        kernel::ResourceBlobWriter writer;
        for (const auto& r : m_resources)
            writer.Add(r.type, r.name, r.data);
        return writer.Finish();
    }

    std::vector<std::filesystem::path>& Files() { return m_files; }

private:
    void ResourceStatement()
    {
        // Kept from the first token, so that a duplicate is reported where its statement starts
        // and not after its body.
        const SourceLocation at = m_reader.Peek().at;
        const ResourceKey name = m_reader.Key();
        const auto file = [&](FileKind kind) { return CompileFileResource(m_reader, kind, m_files); };
        ResourceKey type;
        std::vector<BYTE> data;
        if (m_reader.Peek().IsKeyword("DIALOG") || m_reader.Peek().IsKeyword("DIALOGEX")) {
            const bool extended = m_reader.Next().IsKeyword("DIALOGEX");
            type = ResourceKey::FromId(kTypeDialog), data = CompileDialog(m_reader, extended);
        } else if (m_reader.SkipKeyword("MENU")) {
            type = ResourceKey::FromId(kTypeMenu), data = CompileMenu(m_reader);
        } else if (m_reader.SkipKeyword("ACCELERATORS")) {
            type = ResourceKey::FromId(kTypeAccelerator), data = CompileAccelerators(m_reader);
        } else if (m_reader.SkipKeyword("VERSIONINFO")) {
            type = ResourceKey::FromId(kTypeVersion), data = CompileVersionInfo(m_reader);
        } else if (m_reader.SkipKeyword("BITMAP")) {
            type = ResourceKey::FromId(kTypeBitmap), data = file(FileKind::Bitmap);
        } else if (m_reader.SkipKeyword("ICON")) {
            type = ResourceKey::FromId(kTypeIcon), data = file(FileKind::Icon);
        } else if (m_reader.SkipKeyword("CURSOR")) {
            type = ResourceKey::FromId(kTypeCursor), data = file(FileKind::Cursor);
        } else {
            // Either RCDATA or a type of the script's own, given as a number or a name. A quoted
            // text after it names a file to take in raw; otherwise the data stands in the script.
            type = m_reader.SkipKeyword("RCDATA") ? ResourceKey::FromId(kTypeRcData) : m_reader.Key();
            m_reader.SkipMemoryOptions();
            data = m_reader.Peek().kind == TokenKind::String ? file(FileKind::Raw) : CompileInlineData(m_reader);
        }
        // Only type and name together must be unique: a menu 1 and a dialog 1 can stand side by
        // side.
        for (const auto& r : m_resources)
            if (r.type == type && r.name == name)
                throw CompileError(at, "duplicate resource " + KeyText(name));
        m_resources.push_back({type, name, std::move(data)});
    }

    static std::string KeyText(const ResourceKey& key)
    {
        return key.name.empty() ? std::to_string(key.id) : key.name;
    }

    ScriptReader m_reader;
    StringTable m_strings;
    std::vector<Resource> m_resources;
    std::vector<std::filesystem::path> m_files;
};

} // namespace

CompileOutput CompileScript(const CompileOptions& options)
{
    Preprocessor preprocessor(options.includeDirs);
    const std::vector<Token> tokens = preprocessor.Run(options.script);
    ScriptCompiler compiler(tokens);
    compiler.Run();
    CompileOutput out{compiler.Blob(), preprocessor.Dependencies()};
    // A file used by several resources is listed once, after the preprocessor's own dependencies
    // and in order of first use.
    for (const auto& f : compiler.Files())
        if (std::find(out.dependencies.begin(), out.dependencies.end(), f) == out.dependencies.end())
            out.dependencies.push_back(f);
    return out;
}

} // namespace vl::rc

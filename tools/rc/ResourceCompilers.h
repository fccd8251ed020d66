// One compiler per resource statement. Each is called with the reader placed after
// the statement's type keyword and returns the resource's compiled bytes.
#pragma once

#include "ScriptReader.h"

#include <map>

namespace vl::rc {

std::vector<BYTE> CompileDialog(ScriptReader& reader, bool extended);
std::vector<BYTE> CompileMenu(ScriptReader& reader);
std::vector<BYTE> CompileAccelerators(ScriptReader& reader);
std::vector<BYTE> CompileVersionInfo(ScriptReader& reader);
// BEGIN values END: WORDs, DWORDs (an L suffix) and texts with a terminating NUL.
std::vector<BYTE> CompileInlineData(ScriptReader& reader);

enum class FileKind { Raw, Bitmap, Icon, Cursor };
// A resource read from a file; the file joins `files`, the build's dependencies.
std::vector<BYTE> CompileFileResource(ScriptReader& reader, FileKind kind, std::vector<std::filesystem::path>& files);

// The strings of every STRINGTABLE of a script, kept in the platform's blocks.
class StringTable {
public:
    void Parse(ScriptReader& reader);
    // Block number (id / 16 + 1) and its bytes.
    std::map<WORD, std::vector<BYTE>> Blocks() const;

private:
    std::map<WORD, std::string> m_strings;
};

} // namespace vl::rc

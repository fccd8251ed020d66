/*
 * Loads the file that a resource statement names and returns the bytes to store for it. The whole
 * file is read first, then checked and trimmed according to its kind.
 */
#include "ResourceCompilers.h"

#include <fstream>
#include <iterator>

namespace vl::rc {

namespace {

constexpr size_t kBitmapFileHeaderSize = 14;
constexpr size_t kIconDirectorySize = 6;

} // namespace

std::vector<BYTE> CompileFileResource(ScriptReader& reader, FileKind kind, std::vector<std::filesystem::path>& files)
{
    reader.SkipMemoryOptions();
    // Taken before FilePath() moves on, so that errors point at the file name.
    const SourceLocation at = reader.Peek().at;
    const std::filesystem::path path = reader.FilePath();
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path) || !in)
        throw CompileError(at, "cannot open file '" + path.string() + "'");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<BYTE> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Recorded only once the file has opened, for the caller's dependency list.
    files.push_back(path);

    switch (kind) {
    case FileKind::Bitmap:
        // Kept as the platform keeps bitmaps: the file less its BITMAPFILEHEADER.
        if (data.size() < kBitmapFileHeaderSize || data[0] != 'B' || data[1] != 'M')
            throw CompileError(at, "'" + path.string() + "' is not a bitmap file");
        data.erase(data.begin(), data.begin() + kBitmapFileHeaderSize);
        break;
    case FileKind::Icon:
    // The first word must be 0 and the second tells the kind: 1 for icons, 2 for cursors. The size
    // test comes first so that both words exist.
    case FileKind::Cursor:
        // The whole .ico or .cur file: its directory and every image in it.
        if (data.size() < kIconDirectorySize || GetWord(data.data(), 0) != 0 ||
            GetWord(data.data(), 2) != (kind == FileKind::Icon ? 1 : 2))
            throw CompileError(at, "'" + path.string() + "' is not " +
                                       (kind == FileKind::Icon ? "an icon" : "a cursor") + " file");
        break;
    case FileKind::Raw:
        break;
    }
    return data;
}

} // namespace vl::rc

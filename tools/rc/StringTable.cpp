/*
 * Collects numbered texts in m_strings, then groups them into blocks of kernel::kStringsPerBlock
 * for encoding, so Parse must run before Blocks.
 */
#include "ResourceCompilers.h"

namespace vl::rc {

void StringTable::Parse(ScriptReader& reader)
{
    reader.SkipMemoryOptions();
    reader.Begin();
    while (!reader.SkipEnd()) {
        const SourceLocation at = reader.Peek().at;
        const WORD id = reader.Word();
        reader.SkipComma();
        std::string text = reader.Text();
        // emplace leaves an existing entry untouched, so a repeated id is an error even when the
        // texts agree.
        if (!m_strings.emplace(id, std::move(text)).second)
            throw CompileError(at, "duplicate string id " + std::to_string(id));
    }
}

std::map<WORD, std::vector<BYTE>> StringTable::Blocks() const
{
    struct BlockTexts {
        std::string texts[kernel::kStringsPerBlock];
    };
    std::map<WORD, BlockTexts> grouped;
    // Block numbers start at 1: with 16 texts per block, id 17 goes to block 2, slot 1.
    for (const auto& [id, text] : m_strings)
        grouped[static_cast<WORD>(id / kernel::kStringsPerBlock + 1)].texts[id % kernel::kStringsPerBlock] = text;
    std::map<WORD, std::vector<BYTE>> blocks;
    for (const auto& [number, block] : grouped)
        blocks.emplace(number, kernel::MakeStringBlock(block.texts));
    return blocks;
}

} // namespace vl::rc

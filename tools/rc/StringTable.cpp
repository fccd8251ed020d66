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
        if (!m_strings.emplace(id, std::move(text)).second)
            throw CompileError(at, "duplicate string id " + std::to_string(id));
    }
}

std::map<WORD, std::vector<BYTE>> StringTable::Blocks() const
{
    std::map<WORD, std::array<const std::string*, 16>> grouped;
    for (const auto& [id, text] : m_strings) {
        auto [block, added] = grouped.try_emplace(static_cast<WORD>((id >> 4) + 1));
        if (added)
            block->second.fill(nullptr);
        block->second[id & 15] = &text;
    }
    std::map<WORD, std::vector<BYTE>> blocks;
    for (const auto& [number, entries] : grouped) {
        std::vector<BYTE>& out = blocks[number];
        for (const std::string* text : entries) {
            const size_t n = text ? text->size() : 0;
            out.push_back(static_cast<BYTE>(n));
            out.push_back(static_cast<BYTE>(n >> 8));
            if (text)
                out.insert(out.end(), text->begin(), text->end());
        }
    }
    return blocks;
}

} // namespace vl::rc

/*
 * Cuts a block into its entries and builds a block from entries, with an empty entry marking the
 * end.
 */
#include "MultiString.h"

namespace vl::cfgmgr {

std::optional<std::vector<std::string>> SplitMultiString(std::string_view block)
{
    std::vector<std::string> entries;
    while (!block.empty()) {
        const size_t nul = block.find('\0');
        if (nul == std::string_view::npos)
            return std::nullopt;
        // What follows the empty entry is ignored: "a\0b\0\0c" gives a and b.
        if (nul == 0)
            break;
        entries.emplace_back(block.substr(0, nul));
        block.remove_prefix(nul + 1);
    }
    return entries;
}

std::string JoinMultiString(const std::vector<std::string>& entries)
{
    std::string block;
    for (const std::string& entry : entries) {
        block += entry;
        block += '\0';
    }
    // An empty list becomes a single NUL, which SplitMultiString reads back as an empty list.
    block += '\0';
    return block;
}

} // namespace vl::cfgmgr

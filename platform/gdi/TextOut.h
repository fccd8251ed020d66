// One line of text put into a DC: the shared step of TextOut, ExtTextOut,
// TabbedTextOut and DrawText.
#pragma once

#include "TextRenderer.h"

namespace vl::gdi {

struct TextRun {
    int x = 0;  // logical reference point, placed by the DC's text alignment
    int y = 0;
    std::string_view text;
    UINT options = 0;          // ETO_OPAQUE, ETO_CLIPPED
    const RECT* rect = nullptr;  // logical, for the options
    const INT* dx = nullptr;
    const TabStops* tabs = nullptr;
    int underlineIndex = -1;  // a character underlined on its own (a mnemonic), or -1
};

// The DC's font on the calling thread; the renderer holds the engine lock.
const Font& SelectedFont(const DeviceContext& dc);

// Draws `run` with `renderer` (made for the DC's font) and gives its width.
int PutText(DeviceContext& dc, const TextRenderer& renderer, const TextRun& run);

} // namespace vl::gdi

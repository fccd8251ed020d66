// How an edit lays its text out: the lines of a multi-line edit (wrapped at the width when
// it does not scroll sideways) and where a line starts under the alignment styles.
#pragma once

#include "user/controls/ControlKit.h"

#include <string_view>
#include <vector>

namespace vl::user::controls {

// The gap between the client edge and the text.
constexpr int kEditMargin = 1;

struct EditLine {
    size_t start;
    size_t length;  // without the line break
};

struct EditLayout {
    RECT client{};
    int textWidth = 0;
};

// One line for a single-line edit; for a multi-line one, a line per CR LF (or LF) and, with
// a wrap width above 0, further breaks after the last blank that fits (or inside a word
// wider than the width).
std::vector<EditLine> BreakLines(std::string_view text, bool multiline, int wrapWidth, const TextMeasure& measure);

// The x of a line `width` pixels wide under ES_LEFT, ES_CENTER or ES_RIGHT.
int TextLeft(DWORD style, const EditLayout& layout, int width);

} // namespace vl::user::controls

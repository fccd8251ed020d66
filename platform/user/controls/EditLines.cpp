/*
 * Splits text into lines, recorded as offsets into the whole text, and works out where a line
 * starts. BreakLines cuts at each line feed and passes the pieces to Wrap when there is a wrap
 * width.
 */
#include "user/controls/EditLines.h"

#include "user/editcontrols.h"

#include <algorithm>

namespace vl::user::controls {

namespace {

void Wrap(std::string_view text, size_t start, size_t length, int width, const TextMeasure& measure,
          std::vector<EditLine>& lines)
{
    while (length > 0 && measure.Width(text.substr(start, length)) > width) {
        // Starting at one character makes every pass advance, even when a single character is
        // wider than the width.
        size_t fit = 1;
        while (fit < length && measure.Width(text.substr(start, fit + 1)) <= width)
            ++fit;
        // The blank may sit just past the fit: "ab cd" with room for two characters gives "ab "
        // and "cd".
        const size_t blank = text.substr(start, fit + 1).find_last_of(' ');
        const size_t take = blank != std::string_view::npos && blank > 0 ? blank + 1 : fit;
        lines.push_back({start, take});
        start += take;
        length -= take;
    }
    lines.push_back({start, length});
}

} // namespace

std::vector<EditLine> BreakLines(std::string_view text, bool multiline, int wrapWidth, const TextMeasure& measure)
{
    if (!multiline)
        return {{0, text.size()}};
    std::vector<EditLine> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        size_t length = (end == std::string_view::npos ? text.size() : end) - start;
        if (length > 0 && text[start + length - 1] == '\r')
            --length;
        if (wrapWidth > 0)
            Wrap(text, start, length, wrapWidth, measure, lines);
        else
            lines.push_back({start, length});
        if (end == std::string_view::npos)
            return lines;
        // Text ending in a line feed gets a final empty line: "a\n" gives {0, 1} and {2, 0}.
        start = end + 1;
    }
}

int TextLeft(DWORD style, const EditLayout& layout, int width)
{
    const int room = layout.textWidth - width;
    if (room <= 0)
        return kEditMargin;
    switch (style & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER: return kEditMargin + room / 2;
    case ES_RIGHT: return kEditMargin + room;
    default: return kEditMargin;
    }
}

} // namespace vl::user::controls

// DrawText: lines, word breaks, alignment, mnemonic prefixes and ellipses in a rectangle.
#include "TextOut.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace vl::gdi;

namespace {

// One output line, its prefixes already taken out. `underline` counts bytes in `text`, so code
// that cuts or rearranges the text must adjust or clear it.
struct Line {
    std::string text;
    int underline = -1;  // index of the mnemonic character, or -1
};

constexpr const char* kEllipsis = "...";

// Takes out the '&' prefixes: "&&" stands for one '&', "&x" underlines x.
Line StripPrefixes(std::string_view text)
{
    Line line;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone '&' at the very end has nothing to mark and stays as text. "Save &As" becomes
        // "Save As" with underline 5, the length of the text gathered before the A; the first
        // mnemonic wins.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && line.underline < 0)
                line.underline = static_cast<int>(line.text.size());
        }
        line.text += text[i];
    }
    return line;
}

// Splits at "\n", "\r" or "\r\n", the last counting as one break. Empty text still gives one empty
// paragraph, and a break at the end gives an empty last one, so both take up a line's height. The
// views point into the caller's text.
std::vector<std::string_view> Paragraphs(std::string_view text, bool single)
{
    std::vector<std::string_view> out;
    if (single) {
        out.push_back(text);
        return out;
    }
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            out.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return out;
}

// A sub-line of `line` from `begin` to `end`, with the mnemonic kept when inside.
Line Slice(const Line& line, size_t begin, size_t end)
{
    Line out{line.text.substr(begin, end - begin), -1};
    if (line.underline >= static_cast<int>(begin) && line.underline < static_cast<int>(end))
        out.underline = line.underline - static_cast<int>(begin);
    return out;
}

// Greedy breaks at spaces; a word wider than the line stays whole on a line of its own.
void WrapInto(const Line& line, int width, const TextRenderer& r, const TabStops* tabs, std::vector<Line>& out)
{
    const std::string& t = line.text;
    size_t start = 0;
    while (true) {
        size_t end = start;
        size_t fit = std::string::npos;
        while (end <= t.size()) {
            // Each try measures the whole stretch from `start` instead of adding up words, because
            // a tab's width depends on where it falls. With room for 5 equal characters, "aa bb
            // cc" tries "aa", "aa bb" and "aa bb cc", then breaks at the last one that fitted.
            const size_t next = std::min(t.find(' ', end), t.size());
            if (r.Width(std::string_view(t).substr(start, next - start), tabs) > width && fit != std::string::npos)
                break;
            fit = next;
            if (next == t.size())
                break;
            end = next + 1;
        }
        out.push_back(Slice(line, start, fit));
        if (fit >= t.size())
            return;
        start = fit;
        // The spaces at a break belong to neither line. Skipping them also guarantees progress
        // when the line broke right at its start, on a leading space.
        while (start < t.size() && t[start] == ' ')
            ++start;
        // Only spaces were left, and they make no extra empty line.
        if (start == t.size())
            return;
    }
}

// Shortens `line` to fit `width`, marking the cut with an ellipsis.
void Ellipsize(Line& line, int width, UINT format, const TextRenderer& r, const TabStops* tabs)
{
    auto fits = [&](const std::string& s) { return r.Width(s, tabs) <= width; };
    if (fits(line.text))
        return;
    std::string& t = line.text;
    if (format & DT_PATH_ELLIPSIS) {
        const size_t slash = t.find_last_of('\\');
        if (slash != std::string::npos && slash > 0) {
            const std::string tail = t.substr(slash);
            // Characters are dropped just before the last backslash so that the file name
            // survives: "C:\dir\file.txt" first tries "C:\di...\file.txt". At keep == 0 the result
            // is taken even if it is still too wide.
            for (size_t keep = slash; keep-- > 0;) {
                const std::string candidate = t.substr(0, keep) + kEllipsis + tail;
                if (fits(candidate) || keep == 0) {
                    t = candidate;
                    // A mnemonic at or after the cut was removed or has moved, so its index no
                    // longer holds.
                    if (line.underline >= static_cast<int>(keep))
                        line.underline = -1;
                    return;
                }
            }
        }
    }
    const bool byWord = (format & DT_WORD_ELLIPSIS) != 0;
    size_t keep = t.size();
    while (keep > 0) {
        // Searching from keep - 1 makes each round shorter. By words, "Open recent file" tries
        // "Open recent..." and then "Open..."; with no space left, only the ellipsis remains.
        keep = byWord ? (t.find_last_of(' ', keep - 1) == std::string::npos ? 0 : t.find_last_of(' ', keep - 1)) : keep - 1;
        if (fits(t.substr(0, keep) + kEllipsis))
            break;
    }
    t = t.substr(0, keep) + kEllipsis;
    if (line.underline >= static_cast<int>(keep))
        line.underline = -1;
}

} // namespace

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    if (!rect || (!text && count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto dc = ResolveDC(hdc);
    if (!dc)
        return 0;
    // A negative count means zero-terminated text. Null text gets this far only with a count of 0.
    const std::string_view all = count < 0 ? std::string_view(text) : std::string_view(text ? text : "", static_cast<size_t>(count));
    TextRenderer renderer(SelectedFont(*dc));
    if (!renderer.Ok())
        return 0;
    TEXTMETRICA tm;
    renderer.FillTextMetrics(tm);
    const TabStops expand{nullptr, 0, 0, 8 * tm.tmAveCharWidth};
    const TabStops* tabs = (format & DT_EXPANDTABS) ? &expand : nullptr;
    const bool single = (format & DT_SINGLELINE) != 0;
    const int width = rect->right - rect->left;

    std::vector<Line> lines;
    for (std::string_view paragraph : Paragraphs(all, single)) {
        const Line line = (format & DT_NOPREFIX) ? Line{std::string(paragraph), -1} : StripPrefixes(paragraph);
        if ((format & DT_WORDBREAK) && !single)
            WrapInto(line, width, renderer, tabs, lines);
        else
            lines.push_back(line);
    }
    // Runs after wrapping and before measuring, so DT_CALCRECT reports the shortened lines.
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& line : lines)
            Ellipsize(line, width, format, renderer, tabs);

    const int lineHeight = renderer.Height();
    const int height = lineHeight * static_cast<int>(lines.size());
    // Measuring only: the left and top stay, the right and bottom move to enclose the lines, and
    // nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, renderer.Width(line.text, tabs));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int top = rect->top;
    // A 16-pixel line in a rectangle from 10 to 40 starts at 10 + (30 - 16) / 2 = 17.
    if (single && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - height) / 2;
    else if (single && (format & DT_BOTTOM))
        top = rect->bottom - height;

    // Lines are placed here; the DC's own alignment must not move them again.
    const UINT align = dc->State().textAlign;
    dc->State().textAlign = TA_LEFT | TA_TOP;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = renderer.Width(lines[i].text, tabs);
        int x = rect->left;
        // A line wider than the rectangle gets a negative offset and sticks out on both sides,
        // where ETO_CLIPPED cuts it unless DT_NOCLIP is given.
        if (format & DT_CENTER)
            x = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        TextRun run;
        run.x = x;
        run.y = top + static_cast<int>(i) * lineHeight;
        run.text = lines[i].text;
        run.options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
        run.rect = rect;
        run.tabs = tabs;
        run.underlineIndex = lines[i].underline;
        PutText(*dc, renderer, run);
    }
    // Puts back the caller's alignment; a return added inside the loop would leave the DC changed.
    dc->State().textAlign = align;
    // For the vertically placed line this is the distance from the rectangle's top to the text's
    // bottom: 17 + 16 - 10 = 23 in the case above.
    return (single && (format & (DT_VCENTER | DT_BOTTOM))) ? top + height - rect->top : height;
}

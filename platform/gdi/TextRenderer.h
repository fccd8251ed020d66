// Measuring and drawing one line of text in a DC's font. Text arrives as bytes of the
// ANSI code page; each byte is one character, so indexes into the bytes and into the
// characters agree.
#pragma once

#include "Canvas.h"
#include "Font.h"

#include <mutex>
#include <string>
#include <string_view>

namespace vl::gdi {

// Where tabs go: explicit stops (relative to `origin`), else every `interval` pixels.
// Without tab stops a tab is an ordinary character.
struct TabStops {
    const INT* stops = nullptr;
    int count = 0;
    int origin = 0;
    int interval = 0;
};

class TextRenderer {
public:
    // Holds the font engine's lock for its life.
    explicit TextRenderer(const Font& font);
    // False (ERROR_FILE_NOT_FOUND set) when the font's file is missing.
    bool Ok() const { return m_face != nullptr; }
    const Font& LogicalFont() const { return m_font; }
    const FaceMetrics& Metrics() const { return m_face->Metrics(); }
    int Height() const { return Metrics().ascent + Metrics().descent; }
    void FillTextMetrics(TEXTMETRICA& tm) const;

    // The width of `text` starting at pen position `x` (tabs are measured from `x`'s
    // line origin, 0).
    int Width(std::string_view text, const TabStops* tabs = nullptr) const;
    // The left edge of character `index` within `text`.
    int Offset(std::string_view text, size_t index, const TabStops* tabs = nullptr) const;
    // Draws the glyphs with their left at surface `x` and baseline at surface `baseline`;
    // `lineStart` is the surface x that tab stops count from.
    void Draw(Canvas& canvas, int x, int baseline, std::string_view text, Pixel color, const INT* dx,
              const TabStops* tabs, int lineStart) const;
    // The font's underline below `baseline` from x0 to x1 (surface coordinates).
    void Underline(Canvas& canvas, int x0, int x1, int baseline, Pixel color) const;

private:
    int Advance(char c, int penFromStart, const TabStops* tabs) const;

    std::unique_lock<std::mutex> m_lock;
    const Font& m_font;
    FaceAtSize* m_face;
};

} // namespace vl::gdi

/*
 * Turns code-page bytes into glyphs of one face, with the same pen arithmetic for measuring and
 * for drawing. Advance gives the step for one byte, Offset adds up the steps, Width is Offset over
 * the whole text, and Draw walks the same way while it blends glyph coverage into the canvas.
 * These methods go through the face pointer, so Ok() must be true before they are called.
 */
#include "TextRenderer.h"

#include "kernel/Cp1252.h"

#include <algorithm>

namespace vl::gdi {

// Members initialise in declaration order, lock first, so Face() already runs under the lock. The
// font is held by reference and must outlive the renderer. The mutex is not recursive: a thread
// must not make a second renderer while this one lives.
TextRenderer::TextRenderer(const Font& font)
    : m_lock(FontEngine::Lock()), m_font(font), m_face(font.Face())
{
}

void TextRenderer::FillTextMetrics(TEXTMETRICA& tm) const
{
    const FaceMetrics& m = Metrics();
    const LOGFONTA& log = m_font.Log();
    tm = TEXTMETRICA{};
    tm.tmHeight = m.ascent + m.descent;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m_font.IsFixedPitch() ? m_face->GlyphFor(u'x').advance : m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = log.lfWeight >= FW_SEMIBOLD ? FW_BOLD : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = log.lfItalic ? 1 : 0;
    tm.tmUnderlined = log.lfUnderline ? 1 : 0;
    tm.tmStruckOut = log.lfStrikeOut ? 1 : 0;
    // The low bit set says variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE |
                                            (m_font.IsFixedPitch() ? FF_MODERN : FF_SWISS | TMPF_FIXED_PITCH));
    tm.tmCharSet = ANSI_CHARSET;
}

int TextRenderer::Advance(char c, int penFromStart, const TabStops* tabs) const
{
    if (c == '\t' && tabs) {
        if (tabs->count > 1 && tabs->stops) {
            for (int i = 0; i < tabs->count; ++i) {
                const int stop = tabs->stops[i] - tabs->origin;
                if (stop > penFromStart)
                    return stop - penFromStart;
            }
        }
        // A single stop acts as a repeating interval, not as a position. With interval 40, a pen
        // at 50 steps 30 to reach 80, and a pen exactly at 40 steps a full 40.
        const int interval = tabs->count == 1 && tabs->stops && tabs->stops[0] > 0 ? tabs->stops[0] : tabs->interval;
        if (interval > 0)
            return (penFromStart / interval + 1) * interval - penFromStart;
    }
    return m_face->GlyphFor(kernel::cp1252::ToUnicode(static_cast<BYTE>(c))).advance;
}

int TextRenderer::Offset(std::string_view text, size_t index, const TabStops* tabs) const
{
    int pen = 0;
    for (size_t i = 0; i < index && i < text.size(); ++i)
        pen += Advance(text[i], pen, tabs);
    return pen;
}

int TextRenderer::Width(std::string_view text, const TabStops* tabs) const
{
    return Offset(text, text.size(), tabs);
}

void TextRenderer::Draw(Canvas& canvas, int x, int baseline, std::string_view text, Pixel color, const INT* dx,
                        const TabStops* tabs, int lineStart) const
{
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A caller's dx replaces the measured step, even for tabs, so it needs one entry per byte.
        const int advance = dx ? dx[i] : Advance(c, pen - lineStart, tabs);
        if (!(c == '\t' && tabs)) {
            const Glyph& g = m_face->GlyphFor(kernel::cp1252::ToUnicode(static_cast<BYTE>(c)));
            const int gx = pen + g.left, gy = baseline - g.top;
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col)
                    canvas.Blend(gx + col, gy + row, color, g.coverage[static_cast<size_t>(row) * g.width + col]);
        }
        pen += advance;
    }
    const LOGFONTA& log = m_font.Log();
    if (log.lfUnderline)
        Underline(canvas, x, pen, baseline, color);
    if (log.lfStrikeOut) {
        const int y = baseline - Metrics().strikeoutPosition;
        canvas.FillSolid({x, y, pen, y + Metrics().underlineThickness}, color, R2_COPYPEN);
    }
}

void TextRenderer::Underline(Canvas& canvas, int x0, int x1, int baseline, Pixel color) const
{
    // The line is kept within the descent, so that it starts inside the text cell: with position 5
    // and descent 4 it goes 3 below the baseline.
    const int y = baseline + std::min(Metrics().underlinePosition, std::max(Metrics().descent - 1, 0));
    canvas.FillSolid({x0, y, x1, y + Metrics().underlineThickness}, color, R2_COPYPEN);
}

} // namespace vl::gdi

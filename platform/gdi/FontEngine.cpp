/*
 * Loads font files through FreeType and keeps each face, at each requested height, with its
 * metrics and rendered glyphs. FontEngine::Face looks in the engine's cache first and on a miss
 * opens the file and builds a FreeTypeFace, whose constructor fixes the pixel size and scales the
 * metrics. Glyphs are rendered on first use by GlyphFor. The caches are changed without locking in
 * here, so callers hold FontEngine::Lock() around both steps.
 */
#include "FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace vl::gdi {

namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

int Scale(long units, int ppem, long unitsPerEm)
{
    // Rounds to the nearest pixel, halves away from zero: 1024 units of 2048 at 11 pixels per em
    // are 5.5, so 6.
    return static_cast<int>(std::lround(static_cast<double>(units) * ppem / unitsPerEm));
}

class FreeTypeFace : public FaceAtSize {
public:
    // Takes over `face`, which the destructor releases.
    FreeTypeFace(FT_Face face, int height) : m_face(face)
    {
        const long upem = face->units_per_EM;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const long winAscent = os2 ? os2->usWinAscent : face->ascender;
        const long winDescent = os2 ? os2->usWinDescent : -face->descender;
        // A negative height is the em size in pixels; a positive one is the whole cell, ascent
        // plus descent. With 2048 units per em and a cell of 2560, height 20 gives 20 * 2048 /
        // 2560 = 16 pixels per em.
        int ppem = height < 0 ? -height
                              : static_cast<int>(std::lround(static_cast<double>(height) * upem / (winAscent + winDescent)));
        ppem = std::max(ppem, 1);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));

        FaceMetrics& m = m_metrics;
        m.ascent = Scale(winAscent, ppem, upem);
        m.descent = Scale(winDescent, ppem, upem);
        m.internalLeading = std::max(0, m.ascent + m.descent - ppem);
        const long lineGap = face->height - (face->ascender - face->descender);
        // Only the part of the line gap that the taller Windows cell has not used up remains: a
        // gap of 200 with a cell 100 units taller leaves 100.
        const long extra = lineGap - ((winAscent + winDescent) - (face->ascender - face->descender));
        m.externalLeading = std::max(0, Scale(extra, ppem, upem));
        m.aveCharWidth = std::max(1, Scale(os2 ? os2->xAvgCharWidth : upem / 2, ppem, upem));
        m.maxCharWidth = std::max(1, Scale(face->max_advance_width, ppem, upem));
        // FreeType gives positions below the baseline as negative; the sign is turned so that the
        // metric counts downwards, by at least one pixel.
        m.underlinePosition = std::max(1, Scale(-face->underline_position, ppem, upem));
        m.underlineThickness = std::max(1, Scale(face->underline_thickness, ppem, upem));
        m.strikeoutPosition = os2 ? Scale(os2->yStrikeoutPosition, ppem, upem) : m.ascent / 3;
    }
    ~FreeTypeFace() override { FT_Done_Face(m_face); }

    const FaceMetrics& Metrics() const override { return m_metrics; }

    const Glyph& GlyphFor(char16_t c) override
    {
        auto found = m_glyphs.find(c);
        if (found != m_glyphs.end())
            return found->second;
        // The entry is made before loading, so a character that fails is remembered as an empty
        // glyph and not tried again. References into an unordered_map survive later insertions.
        Glyph& g = m_glyphs[c];
        if (FT_Load_Char(m_face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            return g;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // The advance is in 64ths of a pixel; adding 32 rounds it, so 480 (7.5 pixels) becomes 8.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY)
            return g;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        // The pixels must be copied because the next load reuses the slot. Source rows are `pitch`
        // bytes apart, while `coverage` is packed to the width.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[static_cast<size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x];
        return g;
    }

private:
    FT_Face m_face;
    FaceMetrics m_metrics;
    std::unordered_map<char16_t, Glyph> m_glyphs;
};

// Owned by the engine and guarded by its lock; faces live as long as the process.
struct Engine {
    FT_Library library = nullptr;
    // Keyed by file and requested height. The unique_ptr keeps a face at the same address once
    // handed out.
    std::map<std::pair<std::string, int>, std::unique_ptr<FreeTypeFace>> faces;
    std::set<std::string> reportedMissing;
};

Engine& TheEngine()
{
    static Engine engine;
    return engine;
}

} // namespace

std::mutex& FontEngine::Lock()
{
    static std::mutex lock;
    return lock;
}

std::string FontEngine::Directory()
{
    return kFontDirectory;
}

FaceAtSize* FontEngine::Face(const std::string& file, int height)
{
    Engine& e = TheEngine();
    const auto key = std::make_pair(file, height);
    if (auto found = e.faces.find(key); found != e.faces.end())
        return found->second.get();
    if (!e.library && FT_Init_FreeType(&e.library) != 0) {
        // Left null so that the next request tries to start the library again.
        e.library = nullptr;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const std::string path = Directory() + file;
    FT_Face face = nullptr;
    if (FT_New_Face(e.library, path.c_str(), 0, &face) != 0) {
        // The message appears once for each path, but every failed request still sets the last
        // error and later ones try the file again.
        if (e.reportedMissing.insert(path).second)
            std::fprintf(stderr, "vlgdi: cannot load the font file %s (the fonts-dejavu-core package provides it)\n",
                         path.c_str());
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto made = std::make_unique<FreeTypeFace>(face, height);
    FaceAtSize* result = made.get();
    e.faces.emplace(key, std::move(made));
    return result;
}

} // namespace vl::gdi

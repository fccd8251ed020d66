// Faces of the machine's DejaVu fonts at a pixel size, through FreeType. Everything
// here runs under the engine's lock: FreeType's objects are not thread-safe.
#pragma once

#include "gdi.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace vl::gdi {

struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int advance = 0;
    std::vector<uint8_t> coverage;  // width * height, 0..255
};

struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 0;  // below the baseline
    int underlineThickness = 1;
    int strikeoutPosition = 0;  // above the baseline
};

class FaceAtSize {
public:
    virtual ~FaceAtSize() = default;
    virtual const FaceMetrics& Metrics() const = 0;
    // Cached for the life of the process.
    virtual const Glyph& GlyphFor(char16_t c) = 0;
};

class FontEngine {
public:
    static std::mutex& Lock();
    // The face in `file` (under the font directory) sized by a logical height: negative
    // is the character height in pixels, positive the cell height. nullptr with
    // ERROR_FILE_NOT_FOUND when the font file is missing. Call with the lock held.
    static FaceAtSize* Face(const std::string& file, int height);
    static std::string Directory();
};

} // namespace vl::gdi

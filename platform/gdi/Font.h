// Logical fonts: what a program asked for, and the machine face that stands in for it.
#pragma once

#include "FontEngine.h"
#include "GdiObject.h"

#include <string>
#include <vector>

namespace vl::gdi {

// A request's height of 0 takes this one: 8 points at 96 dots per inch.
constexpr LONG kDefaultFontHeight = -11;

// The faces a program can ask for by name (each drawn by a machine face of the same
// pitch), in alphabetical order; the font dialog lists them.
struct ScreenFace {
    const char* name;
    bool fixedPitch;
};
const std::vector<ScreenFace>& ScreenFaces();

class Font : public GdiObject {
public:
    explicit Font(const LOGFONTA& log);
    const LOGFONTA& Log() const { return m_log; }
    bool IsFixedPitch() const { return m_fixedPitch; }
    const std::string& File() const { return m_file; }
    // The face at this font's size, or nullptr when its file is missing. Call with
    // FontEngine::Lock() held.
    FaceAtSize* Face() const;

private:
    LOGFONTA m_log;
    bool m_fixedPitch;
    std::string m_file;
};

HFONT InsertFont(const LOGFONTA& log, bool stock);

} // namespace vl::gdi

// Logical fonts and the machine faces that stand in for the platform's.
#include "Font.h"

#include "kernel/text.h"

#include <cstring>
#include <memory>

namespace vl::gdi {

namespace {

// Ignores case. An unlisted name counts as not fixed here, which leaves the decision to the pitch
// bits in the constructor.
bool IsFixedFace(const char* face)
{
    for (const ScreenFace& f : ScreenFaces())
        if (f.fixedPitch && lstrcmpiA(face, f.name) == 0)
            return true;
    return false;
}

// Bold and italic together give "DejaVuSans-BoldOblique.ttf"; with neither, the dash is left out
// as well.
std::string FileFor(bool fixed, bool bold, bool italic)
{
    std::string file = fixed ? "DejaVuSansMono" : "DejaVuSans";
    if (bold || italic)
        file += std::string("-") + (bold ? "Bold" : "") + (italic ? "Oblique" : "");
    return file + ".ttf";
}

} // namespace

const std::vector<ScreenFace>& ScreenFaces()
{
    static const std::vector<ScreenFace> faces = {
        {"Arial", false},         {"Courier", true},        {"Courier New", true},     {"Fixedsys", true},
        {"Lucida Console", true}, {"MS Sans Serif", false}, {"Terminal", true},        {"Times New Roman", false},
    };
    return faces;
}

Font::Font(const LOGFONTA& log) : GdiObject(ObjectType::Font), m_log(log)
{
    // The caller may have filled the whole array; the name comparison below needs a terminator.
    m_log.lfFaceName[LF_FACESIZE - 1] = '\0';
    const bool emptyFace = m_log.lfFaceName[0] == '\0';
    // A listed fixed face wins over the pitch bits, so "Courier New" with no pitch is fixed.
    // "Arial" with FIXED_PITCH is fixed too, but with only FF_MODERN it is not, as the family
    // counts just for an empty name.
    m_fixedPitch = IsFixedFace(m_log.lfFaceName) || (m_log.lfPitchAndFamily & 3) == FIXED_PITCH ||
                   (emptyFace && (m_log.lfPitchAndFamily & 0xF0) == FF_MODERN);
    m_file = FileFor(m_fixedPitch, m_log.lfWeight >= FW_SEMIBOLD, m_log.lfItalic != 0);
}

FaceAtSize* Font::Face() const
{
    // The engine owns the face and shares it among fonts with the same file and height, so callers
    // must not delete it.
    return FontEngine::Face(m_file, m_log.lfHeight ? m_log.lfHeight : kDefaultFontHeight);
}

HFONT InsertFont(const LOGFONTA& log, bool stock)
{
    return static_cast<HFONT>(ObjectTable::Insert(std::make_shared<Font>(log), stock));
}

} // namespace vl::gdi

using namespace vl::gdi;

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return InsertFont(*font, false);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    // Compared with 0 before narrowing, since a plain cast to BYTE would turn 256 into 0.
    log.lfItalic = static_cast<BYTE>(italic != 0);
    log.lfUnderline = static_cast<BYTE>(underline != 0);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null name leaves the zeroed, empty one, which lets the family choose the pitch. Longer
    // names are cut to LF_FACESIZE - 1 characters.
    if (face)
        lstrcpynA(log.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&log);
}

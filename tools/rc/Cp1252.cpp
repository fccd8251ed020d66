/*
 * Converts between UTF-8 and code page 1252, one character at a time and by way of its code point.
 * ToCp1252 decodes and checks the UTF-8, then looks up the byte with ByteOf; Cp1252ByteToUtf8 goes
 * the other way through CodePointOf and Utf8Of. Both directions share kHighControls, so they stay
 * in step.
 */
#include "Cp1252.h"

#include <cstdint>
#include <cstdio>

namespace vl::rc {

namespace {

// Code points of bytes 0x80 to 0x9F; the five unassigned bytes stand for the C1
// control of the same number, as the platform's conversion treats them.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t(byte);
}

// Outside 0x80 to 0x9F byte and code point are equal. The rest is searched for in the table:
// U+20AC sits at index 0 and gives 0x80, while U+0100 is not found and gives -1.
int ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

// Three bytes are enough, as the largest code point in the table is U+2122. U+00E9 becomes C3 A9.
std::string Utf8Of(char32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace

std::string ToCp1252(std::string_view utf8, const SourceLocation& at)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits tell the length; 0 marks a byte that can't start a character,
        // such as a continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > utf8.size())
            throw CompileError(at, "text is not valid UTF-8");
        // The mask drops the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80)
                throw CompileError(at, "text is not valid UTF-8");
            cp = (cp << 6) | (c & 0x3F);
        }
        i += length;
        const int byte = ByteOf(cp);
        if (byte < 0) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
            throw CompileError(at, std::string("character ") + name + " has no code-page 1252 form");
        }
        out += static_cast<char>(byte);
    }
    return out;
}

std::string Cp1252ByteToUtf8(unsigned char byte)
{
    return Utf8Of(CodePointOf(byte));
}

} // namespace vl::rc

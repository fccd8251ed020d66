/*
 * Maps the code page's bytes to and from UTF-16 and answers questions about their case and class.
 * Both conversions rest on kHighControls, indexed by the byte in one direction and searched in the
 * other. Case and class come from kTables, which is built at compile time and constant, so lookups
 * need no set-up and no locking.
 */
#include "Cp1252.h"

#include "Utf16.h"

#include <array>

namespace vl::kernel::cp1252 {
namespace {

// 0x80-0x9F are the code page's own; the rest of the upper half is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Upper and lower case pairs outside A-Z and the Latin-1 block.
struct CasePair { BYTE upper; BYTE lower; };
constexpr CasePair kExtraPairs[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

struct Tables {
    std::array<BYTE, 256> upper{};
    std::array<BYTE, 256> lower{};
    std::array<bool, 256> alpha{};
    std::array<bool, 256> isUpper{};
    std::array<bool, 256> isLower{};
};

constexpr Tables BuildTables()
{
    Tables t;
    for (int c = 0; c < 256; ++c) {
        // Each byte starts as its own capital and small letter, so digits, signs and letters
        // without a partner come back unchanged.
        t.upper[c] = t.lower[c] = static_cast<BYTE>(c);
    }
    auto pair = [&t](int upper, int lower) {
        t.upper[lower] = static_cast<BYTE>(upper);
        t.lower[upper] = static_cast<BYTE>(lower);
        t.alpha[upper] = t.alpha[lower] = true;
        // The case flags of a capital are set only here, together with its mapping, so IsUpper
        // guarantees that ToLower gives a different byte. The collation table builds its capitals
        // on this.
        t.isUpper[upper] = t.isLower[lower] = true;
    };
    for (int c = 'A'; c <= 'Z'; ++c) {
        pair(c, c + 0x20);
    }
    // À-Þ and à-þ, except the multiplication and division signs.
    for (int c = 0xC0; c <= 0xDE; ++c) {
        // Skipping 0xD7 also skips 0xF7, the division sign 0x20 above it. The range stops before
        // 0xDF because 0xDF and 0xFF are no pair: the capital of 0xFF is 0x9F.
        if (c != 0xD7) {
            pair(c, c + 0x20);
        }
    }
    for (const CasePair& p : kExtraPairs) {
        pair(p.upper, p.lower);
    }
    // Letters without a case partner in the code page: the ordinals ª º, and the
    // small letters ƒ µ ß, whose capitals it lacks.
    for (int c : {0xAA, 0xBA}) {
        // Alphabetic but of neither case, so IsAlpha is not the same as IsUpper or IsLower.
        t.alpha[c] = true;
    }
    for (int c : {0x83, 0xB5, 0xDF}) {
        t.alpha[c] = t.isLower[c] = true;
    }
    return t;
}

constexpr Tables kTables = BuildTables();

} // namespace

char16_t ToUnicode(BYTE c)
{
    return c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : char16_t(c);
}

bool FromUnicode(char16_t u, BYTE* c)
{
    // 0x80-0x9F must go through the table: U+0081 is found there and gives 0x81, but U+0080 is
    // not, since byte 0x80 is the euro sign.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        *c = static_cast<BYTE>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == u) {
            *c = static_cast<BYTE>(0x80 + i);
            return true;
        }
    }
    return false;
}

BYTE ToUpper(BYTE c) { return kTables.upper[c]; }
BYTE ToLower(BYTE c) { return kTables.lower[c]; }
bool IsAlpha(BYTE c) { return kTables.alpha[c]; }
bool IsUpper(BYTE c) { return kTables.isUpper[c]; }
bool IsLower(BYTE c) { return kTables.isLower[c]; }
bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }

std::u16string Decode(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(ToUnicode(static_cast<BYTE>(c)));
    }
    return out;
}

std::string Encode(std::u16string_view text, char defaultChar, bool* usedDefault)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        BYTE c = 0;
        if (FromUnicode(text[i], &c)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // Steps over the second half of a surrogate pair, so the pair yields one default
        // character, not two.
        i += utf16::IsPairAt(text, i) ? 1 : 0;
        out.push_back(defaultChar);
        // Only ever set, never cleared, so the caller has to start it at false.
        if (usedDefault) {
            *usedDefault = true;
        }
    }
    return out;
}

} // namespace vl::kernel::cp1252

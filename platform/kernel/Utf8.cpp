/*
 * Converts between UTF-8 and UTF-16 by way of single code points. Decode lets Next read one code
 * point and AppendUtf16 write it; Encode joins surrogate pairs itself and passes the result to
 * AppendUtf8.
 */
#include "Utf8.h"

#include "Utf16.h"

namespace vl::kernel::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point at `text[i]`, advancing `i`; kReplacement and one byte for a
// malformed sequence (overlong, surrogate, beyond U+10FFFF or cut short).
char32_t Next(std::string_view text, size_t& i, bool& malformed)
{
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // The count of bytes after the lead. A stray continuation byte (0x80 to 0xBF) gets 0 and is
    // refused below.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (extra == 0 || lead > 0xF4 || i + extra > text.size()) {
        malformed = true;
        return kReplacement;
    }
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes. E2 82 AC runs through 0x2 and 0x82 to 0x20AC.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char c = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(c)) {
            malformed = true;
            // `i` stands just past the lead, so the bytes after it are read afresh: E2 82 41 gives
            // U+FFFD twice, then 'A'.
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        malformed = true;
        return kReplacement;
    }
    i += extra;
    return cp;
}

void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and so becomes D83D DE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t cp)
{
    auto put = [&out](char32_t v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::optional<std::u16string> Decode(std::string_view text, bool strict)
{
    std::u16string out;
    // Enough in any case, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    bool malformed = false;
    for (size_t i = 0; i < text.size();) {
        AppendUtf16(out, Next(text, i, malformed));
        if (malformed && strict) {
            return std::nullopt;
        }
    }
    return out;
}

std::string Encode(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (utf16::IsPairAt(text, i)) {
            cp = utf16::PairValue(text[i], text[i + 1]);
            // Steps over the low half, which is already part of `cp`.
            ++i;
        } else if (utf16::IsSurrogate(text[i])) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace vl::kernel::utf8

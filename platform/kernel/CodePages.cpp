/*
 * Converts text between UTF-16 and the ANSI code page or UTF-8. Each direction first converts the
 * whole source into a temporary string, then lets CopyCountedText report the count or fill the
 * caller's buffer. The code page and source are checked before the flags, so a call wrong in both
 * reports ERROR_INVALID_PARAMETER.
 */
#include "CountedText.h"
#include "Cp1252.h"
#include "Utf8.h"
#include "text.h"

#include <string>

namespace {

constexpr UINT kAnsiCodePage = 1252;

enum class CodePage { Ansi, Utf8, Unknown };

CodePage Resolve(UINT codePage)
{
    if (codePage == CP_ACP || codePage == kAnsiCodePage) {
        return CodePage::Ansi;
    }
    return codePage == CP_UTF8 ? CodePage::Utf8 : CodePage::Unknown;
}

// The source's length: -1 reads up to the terminator and takes it along.
template <typename Ch>
std::basic_string_view<Ch> SourceText(const Ch* src, int count)
{
    if (count < 0) {
        // The added 1 takes in the terminator: "ab" with -1 is three characters, with 2 it is two
        // and the result gets no terminator.
        return {src, std::char_traits<Ch>::length(src) + 1};
    }
    return {src, static_cast<size_t>(count)};
}

template <typename Ch>
bool ValidSource(const Ch* src, int count)
{
    return src != nullptr && count != 0 && count >= -1;
}

} // namespace

UINT GetACP()
{
    return kAnsiCodePage;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcCount, LPWSTR dst,
                        int dstSize)
{
    using namespace vl::kernel;
    CodePage cp = Resolve(codePage);
    if (cp == CodePage::Unknown || !ValidSource(src, srcCount)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & ~static_cast<DWORD>(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    std::string_view text = SourceText(src, srcCount);
    std::u16string wide;
    if (cp == CodePage::Ansi) {
        wide = cp1252::Decode(text);  // every byte has a character
    } else if (auto decoded = utf8::Decode(text, (flags & MB_ERR_INVALID_CHARS) != 0)) {
        wide = std::move(*decoded);
    } else {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    // The conversion has run in full by now, so with MB_ERR_INVALID_CHARS malformed UTF-8 fails
    // even when dstSize is 0 and only the count is wanted.
    return CopyCountedText(std::u16string_view(wide), dst, dstSize);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcCount, LPSTR dst,
                        int dstSize, LPCSTR defaultChar, LPBOOL usedDefault)
{
    using namespace vl::kernel;
    CodePage cp = Resolve(codePage);
    // Substitution exists only in the ANSI branch, so for UTF-8 both default-character arguments
    // must be null.
    bool utf8WithDefault = cp == CodePage::Utf8 && (defaultChar || usedDefault);
    if (cp == CodePage::Unknown || !ValidSource(src, srcCount) || utf8WithDefault) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // No best-fit mapping is ever made, so asking for none changes nothing.
    if (flags & ~static_cast<DWORD>(WC_NO_BEST_FIT_CHARS)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    std::u16string_view text = SourceText(src, srcCount);
    std::string narrow;
    if (cp == CodePage::Ansi) {
        bool used = false;
        narrow = cp1252::Encode(text, defaultChar ? *defaultChar : '?', &used);
        // Written before the copy, so the caller learns of a substitution even from a call that
        // only asks for the count.
        if (usedDefault) {
            *usedDefault = used ? TRUE : FALSE;
        }
    } else {
        narrow = utf8::Encode(text);
    }
    return CopyCountedText(std::string_view(narrow), dst, dstSize);
}

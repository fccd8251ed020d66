/*
 * Implements the ANSI string calls on text where one byte is one character, so stepping and
 * counting are plain byte arithmetic. Comparisons go through CollateAnsi, and case changes through
 * two templates that take the conversion as a parameter and work in place. Most calls answer bad
 * input with their return value alone; CompareStringA also sets the last error.
 */
#include "Collation.h"
#include "Cp1252.h"
#include "UserLocale.h"
#include "errors.h"

#include <cstring>

namespace {

using vl::kernel::CollateAnsi;
namespace cp1252 = vl::kernel::cp1252;

int CompareNullable(LPCSTR a, LPCSTR b, bool ignoreCase)
{
    // A missing string sorts before every string, the empty one included.
    if (a == nullptr || b == nullptr) {
        return a == b ? 0 : a == nullptr ? -1 : 1;
    }
    return CollateAnsi(a, b, ignoreCase);
}

// A "string" whose high word is zero is one character in the low byte.
bool IsSingleCharacter(LPCSTR s)
{
    return (reinterpret_cast<ULONG_PTR>(s) >> 16) == 0;
}

// Goes by length, not by terminator, so zero bytes inside the buffer do not stop it.
template <BYTE (*Convert)(BYTE)>
DWORD ConvertBuffer(LPSTR s, DWORD length)
{
    if (s == nullptr) {
        return 0;
    }
    for (DWORD i = 0; i < length; ++i) {
        s[i] = static_cast<char>(Convert(static_cast<BYTE>(s[i])));
    }
    return length;
}

template <BYTE (*Convert)(BYTE)>
LPSTR ConvertString(LPSTR s)
{
    // Null passes this test too, which keeps strlen below from being called on it.
    if (IsSingleCharacter(s)) {
        // The character comes back in the pointer itself: CharUpperA given 0x61 returns 0x41, and
        // no memory is touched.
        BYTE c = static_cast<BYTE>(reinterpret_cast<ULONG_PTR>(s));
        return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(Convert(c)));
    }
    ConvertBuffer<Convert>(s, static_cast<DWORD>(std::strlen(s)));
    return s;
}

BOOL Classify(bool (*test)(BYTE), CHAR c)
{
    // The cast gives the code page's byte: a signed CHAR of -23 is tested as 0xE9.
    return test(static_cast<BYTE>(c)) ? TRUE : FALSE;
}

} // namespace

int lstrlenA(LPCSTR s)
{
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

LPSTR lstrcpyA(LPSTR dst, LPCSTR src)
{
    if (dst == nullptr || src == nullptr) {
        return nullptr;
    }
    return std::strcpy(dst, src);
}

LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int max)
{
    if (dst == nullptr || src == nullptr) {
        return nullptr;
    }
    // Must come before the subtraction below, where a max of 0 would wrap to a huge size.
    if (max <= 0) {
        return dst;
    }
    // `max` counts the terminator: with 4, "abcdef" is cut to "abc". At most max - 1 bytes of src
    // are read, so it needs no terminator within them, and memmove lets the two buffers overlap.
    size_t n = ::strnlen(src, static_cast<size_t>(max) - 1);
    std::memmove(dst, src, n);
    dst[n] = '\0';
    return dst;
}

LPSTR lstrcatA(LPSTR dst, LPCSTR src)
{
    if (dst == nullptr || src == nullptr) {
        return nullptr;
    }
    return std::strcat(dst, src);
}

int lstrcmpA(LPCSTR a, LPCSTR b)
{
    return CompareNullable(a, b, false);
}

int lstrcmpiA(LPCSTR a, LPCSTR b)
{
    return CompareNullable(a, b, true);
}

int CompareStringA(LCID locale, DWORD flags, LPCSTR a, int countA, LPCSTR b, int countB)
{
    // A count of -1 means the string ends at its terminator; a count of 0 is valid and compares as
    // empty.
    if (!vl::kernel::IsKnownLocale(locale) || a == nullptr || b == nullptr || countA < -1 ||
        countB < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & ~static_cast<DWORD>(NORM_IGNORECASE)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    std::string_view va(a, countA < 0 ? std::strlen(a) : static_cast<size_t>(countA));
    std::string_view vb(b, countB < 0 ? std::strlen(b) : static_cast<size_t>(countB));
    // CSTR_EQUAL is 2, so the order -1, 0 or 1 becomes 1, 2 or 3 and 0 is left to mean failure.
    return CSTR_EQUAL + CollateAnsi(va, vb, (flags & NORM_IGNORECASE) != 0);
}

LPSTR CharUpperA(LPSTR s) { return ConvertString<cp1252::ToUpper>(s); }
LPSTR CharLowerA(LPSTR s) { return ConvertString<cp1252::ToLower>(s); }
DWORD CharUpperBuffA(LPSTR s, DWORD length) { return ConvertBuffer<cp1252::ToUpper>(s, length); }
DWORD CharLowerBuffA(LPSTR s, DWORD length) { return ConvertBuffer<cp1252::ToLower>(s, length); }

LPSTR CharNextA(LPCSTR p)
{
    // Stays on the terminator, so a loop that steps too often does not leave the string.
    return const_cast<LPSTR>(p == nullptr || *p == '\0' ? p : p + 1);
}

LPSTR CharPrevA(LPCSTR start, LPCSTR p)
{
    // Never goes before `start`, which is also the answer for a null p.
    return const_cast<LPSTR>(p == nullptr || p <= start ? start : p - 1);
}

BOOL IsCharAlphaA(CHAR c) { return Classify(cp1252::IsAlpha, c); }
BOOL IsCharUpperA(CHAR c) { return Classify(cp1252::IsUpper, c); }
BOOL IsCharLowerA(CHAR c) { return Classify(cp1252::IsLower, c); }

BOOL IsCharAlphaNumericA(CHAR c)
{
    BYTE b = static_cast<BYTE>(c);
    return cp1252::IsAlpha(b) || cp1252::IsDigit(b) ? TRUE : FALSE;
}

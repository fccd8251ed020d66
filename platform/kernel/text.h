// Text of the ANSI code page (1252): string functions, case and classes of
// characters, the default ordering, code page conversion, locale values and the
// formatter. Named text.h so that it never stands in for the C library's <strings.h>.
#pragma once

#include "types.h"

#include <cstdarg>

typedef DWORD LCID;
typedef DWORD LCTYPE;

// Strings. NULL pointers give 0 or NULL, never a crash.
int lstrlenA(LPCSTR s);
LPSTR lstrcpyA(LPSTR dst, LPCSTR src);
// Copies at most max - 1 characters and always terminates when max > 0.
LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int max);
LPSTR lstrcatA(LPSTR dst, LPCSTR src);
// The default ordering: -1, 0 or 1. lstrcmpiA ignores case and only case.
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrcmpiA(LPCSTR a, LPCSTR b);

// Characters. A pointer whose high word is zero carries one character in its low
// byte; the converted character comes back the same way.
LPSTR CharUpperA(LPSTR s);
LPSTR CharLowerA(LPSTR s);
DWORD CharUpperBuffA(LPSTR s, DWORD length);
DWORD CharLowerBuffA(LPSTR s, DWORD length);
LPSTR CharNextA(LPCSTR p);
LPSTR CharPrevA(LPCSTR start, LPCSTR p);
BOOL IsCharAlphaA(CHAR c);
BOOL IsCharAlphaNumericA(CHAR c);
BOOL IsCharUpperA(CHAR c);
BOOL IsCharLowerA(CHAR c);

// Comparison by the default ordering.
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400
#define NORM_IGNORECASE 0x00000001
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3
// A count of -1 reads up to the terminator. 0 with ERROR_INVALID_PARAMETER or
// ERROR_INVALID_FLAGS on bad arguments.
int CompareStringA(LCID locale, DWORD flags, LPCSTR a, int countA, LPCSTR b, int countB);

// Code pages. The ANSI code page is 1252; UTF-8 is understood as well.
#define CP_ACP 0
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
UINT GetACP();
// A source count of -1 converts the terminator too. A destination size of 0 asks for
// the size needed; a short one gives 0 with ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcCount, LPWSTR dst,
                        int dstSize);
// Characters the code page lacks become the default character ('?' unless given)
// and set *usedDefault; both must be NULL for UTF-8.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcCount, LPSTR dst,
                        int dstSize, LPCSTR defaultChar, LPBOOL usedDefault);

// Locale values of US English, the only locale. The result counts the terminator;
// a size of 0 asks for it.
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LOCALE_SLANGUAGE 0x00000002
#define LOCALE_ICOUNTRY 0x00000005
#define LOCALE_SLIST 0x0000000C
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
#define LOCALE_SDATE 0x0000001D
#define LOCALE_STIME 0x0000001E
#define LOCALE_SSHORTDATE 0x0000001F
#define LOCALE_IDATE 0x00000021
#define LOCALE_ITIME 0x00000023
#define LOCALE_S1159 0x00000028
#define LOCALE_S2359 0x00000029
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size);

// The platform's formatter: %[-][#][0][width][.precision][h|l]type with the types
// c C d i s S u x X and %%; any other type character is copied as it stands.
// At most 1024 characters with the terminator; the result excludes it.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);

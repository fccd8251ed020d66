/*
 * Sends trace and assertion text to standard error, aborts after a failed assertion, and tests
 * pointers for null only.
 */
#include "Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void AfxTrace(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    std::vfprintf(stderr, lpszFormat, args);
    va_end(args);
}

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    std::fprintf(stderr, "assertion failed: %s(%d)\n", lpszFileName, nLine);
    std::abort();
}

BOOL AfxIsValidAddress(const void* lp, UINT nBytes, BOOL)
{
    // Null passes for a block of zero bytes.
    return lp != NULL || nBytes == 0;
}

BOOL AfxIsValidString(LPCSTR lpsz, int)
{
    return lpsz != NULL;
}

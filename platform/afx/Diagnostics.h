// Assertions and trace output. They check only in a build that defines _DEBUG; elsewhere they
// compile to nothing (VERIFY still evaluates its expression).
#pragma once

#include "AfxDefs.h"

// Writes a printf-formatted line to the debug output (standard error).
void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...) __attribute__((format(printf, 1, 2)));
// Reports the failed assertion and ends the process.
[[noreturn]] void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);

// Plain non-null checks: the platform cannot tell a readable block from a stray pointer.
BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT nBytes, BOOL bReadWrite = TRUE);
BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int nLength = -1);

#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : ::AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) (ASSERT((pOb) != NULL), (pOb)->AssertValid())
#define TRACE ::AfxTrace
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define TRACE(...) ((void)0)
#endif

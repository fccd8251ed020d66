// The framework's messages: strings of the module's resources, else of the framework's own
// library, with %1 and %2 filled in.
#pragma once

#include "AfxResourceIds.h"
#include "String.h"

// The framework's library as a module: where its own resources are.
HINSTANCE AFXAPI AfxGetFrameworkModule();

// String nIDS with each %1 (and %2) replaced by the text given; an id with no string gives
// an empty text.
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);

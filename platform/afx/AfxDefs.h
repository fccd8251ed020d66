// The framework's basic definitions: linkage markers and the opaque iteration position.
#pragma once

#include "kernel/kernel.h"

// Linkage decorations of the framework's declarations; a shared object exports everything here.
#define AFXAPI
#define AFX_DATA
#define AFX_CDECL
// Marks a message handler in a class declaration; it means nothing to the compiler.
#define afx_msg

// Where an iteration over a list or map stands; only the collection that gave it knows its meaning.
struct __POSITION {};
typedef __POSITION* POSITION;

// The one allocator of the framework: objects, string buffers and collection storage come from
// it, so running out of memory always surfaces as a thrown CMemoryException*.
#pragma once

#include "AfxDefs.h"

// A block of nSize bytes (at least one); throws CMemoryException* when none can be had.
void* AFXAPI AfxAllocate(size_t nSize);
void AFXAPI AfxFree(void* p) noexcept;

// Test hook: the next nCount calls of AfxAllocate made by the calling thread fail (throw), after
// which allocations succeed again. 0 (or a negative count) ends a pending failure run.
void AFXAPI AfxSetAllocFailureCountdown(int nCount);

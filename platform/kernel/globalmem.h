// Global and local memory blocks. A fixed block's handle is its address; a moveable
// block's handle is a value of its own that GlobalLock turns into the address.
// Sizes are exact, as the clipboard hands blocks on by content.
#pragma once

#include "types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// NULL with ERROR_NOT_ENOUGH_MEMORY when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Keeps the content and may move the block; GMEM_ZEROINIT clears what it adds.
// A locked moveable block is not moved. NULL on failure, the block unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
// Counts locks of a moveable block; a fixed block is never counted.
LPVOID GlobalLock(HGLOBAL mem);
// Whether the block is still locked; FALSE with NO_ERROR once it is not.
BOOL GlobalUnlock(HGLOBAL mem);
// NULL on success; the handle itself, with ERROR_INVALID_HANDLE, when it is not a block.
HGLOBAL GlobalFree(HGLOBAL mem);
SIZE_T GlobalSize(HGLOBAL mem);
// The handle of the block at `address` (as GlobalLock gave it), or NULL.
HGLOBAL GlobalHandle(LPCVOID address);

// The same blocks under the local names.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags);
LPVOID LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
HLOCAL LocalFree(HLOCAL mem);
SIZE_T LocalSize(HLOCAL mem);

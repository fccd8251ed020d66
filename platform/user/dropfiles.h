// A list of files handed on by content (CF_HDROP on the clipboard, a drop): a global
// memory block holding a DROPFILES header and, at its pFiles offset, the paths one after
// another, each ended by a NUL, the list by one more. Blocks are read only within their
// size: a damaged one (an offset past its end, a list without its end) holds no file.
#pragma once

#include "kernel/types.h"
#include "user/types.h"

#include <string>
#include <vector>

DECLARE_HANDLE(HDROP);

typedef struct _DROPFILES {
    DWORD pFiles;  // offset of the list from the start of the block
    POINT pt;      // where it was dropped
    BOOL fNC;      // in the non-client area
    BOOL fWide;    // the list is UTF-16
} DROPFILES, *LPDROPFILES;
static_assert(sizeof(DROPFILES) == 20);

// 0xFFFFFFFF as the index gives the count of files; a NULL buffer the length of the path
// without its NUL; otherwise at most size-1 characters are copied, and terminated, and
// their count returned.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size);
// TRUE when the drop was in the client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);

#define DragQueryFile DragQueryFileA

namespace vl::user {

// A moveable block of the paths (ANSI), for CF_HDROP or a drop; NULL with
// ERROR_INVALID_PARAMETER when a path is empty or holds a NUL.
HGLOBAL MakeDropFiles(const std::vector<std::string>& paths);

} // namespace vl::user

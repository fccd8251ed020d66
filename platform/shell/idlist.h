// Item identifier lists: a run of items, each a 16-bit size (its own two bytes included)
// and its bytes, ended by a size of 0. Lists of this shell name file-system paths, one item
// per component from the drive on; they live in the task allocator's memory.
#pragma once

#include "ole/ole.h"

#include <optional>
#include <string>

#pragma pack(push, 1)
typedef struct _SHITEMID {
    USHORT cb;
    BYTE abID[1];
} SHITEMID;

typedef struct _ITEMIDLIST {
    SHITEMID mkid;
} ITEMIDLIST, *LPITEMIDLIST;
#pragma pack(pop)
typedef const ITEMIDLIST* LPCITEMIDLIST;

// The shell's allocator, the task allocator; one reference for the caller.
HRESULT SHGetMalloc(LPMALLOC* ppMalloc);
// Frees a list the shell gave; NULL is allowed.
void ILFree(LPITEMIDLIST pidl);

namespace vl::shell {

// The list of an absolute path ("C:\dir\file", either separator), in the task allocator's
// memory; NULL for a path without a drive or with an empty, "." or ".." component.
LPITEMIDLIST IdListOfPath(const std::string& path);
// The path a list of ours names; nothing for a list of another encoding or a damaged one.
std::optional<std::string> PathOfIdList(LPCITEMIDLIST pidl);
// Bytes of a list of ours with its ending size; 0 when it is not one.
size_t IdListSize(LPCITEMIDLIST pidl);

} // namespace vl::shell

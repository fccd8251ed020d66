// The file functions: argument checks over the kernel's files and searches.
#include "PathText.h"
#include "k32util7.h"

#include "kernel/errors.h"
#include "kernel/handles.h"

#include <climits>

using vl::k32util7::PathArgument;

namespace {

// The kinds of entry a search shows only on request; every other entry always passes.
constexpr DWORD kRequestedKinds = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

// The attributes a new file may be given.
constexpr DWORD kCreateAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool Passes(const WIN32_FIND_DATAA& entry, DWORD attributes)
{
    return (entry.dwFileAttributes & kRequestedKinds & ~attributes) == 0;
}

// The int form of a file handle, for the HFILE functions; a handle an int cannot carry
// is given back.
HFILE ToHFile(HANDLE file)
{
    if (file == INVALID_HANDLE_VALUE)
        return HFILE_ERROR;
    if (reinterpret_cast<uintptr_t>(file) > static_cast<uintptr_t>(INT_MAX)) {
        CloseHandle(file);
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return HFILE_ERROR;
    }
    return static_cast<HFILE>(reinterpret_cast<intptr_t>(file));
}

} // namespace

extern "C" {

HANDLE WINAPI FileFindFirstAttr(LPCSTR path, DWORD attributes, LPWIN32_FIND_DATAA data)
{
    if (!PathArgument(path))
        return INVALID_HANDLE_VALUE;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(path, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return INVALID_HANDLE_VALUE;
    do {
        if (Passes(entry, attributes)) {
            *data = entry;
            return search;
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
}

BOOL WINAPI FileFindClose(HANDLE search)
{
    return FindClose(search);
}

HFILE WINAPI FileCreate(LPCSTR path, int attributes)
{
    if (!PathArgument(path))
        return HFILE_ERROR;
    const DWORD wanted = static_cast<DWORD>(attributes);
    if (wanted & ~kCreateAttributes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    return ToHFile(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               wanted ? wanted : FILE_ATTRIBUTE_NORMAL, nullptr));
}

HFILE WINAPI FileOpen(LPCSTR path, int mode)
{
    return PathArgument(path) ? _lopen(path, mode) : HFILE_ERROR;
}

BOOL WINAPI FileDelete(LPCSTR path)
{
    return PathArgument(path) ? DeleteFileA(path) : FALSE;
}

BOOL WINAPI FileExists(LPCSTR path)
{
    if (!PathArgument(path))
        return FALSE;
    const DWORD found = GetFileAttributesA(path);
    return found != INVALID_FILE_ATTRIBUTES && !(found & FILE_ATTRIBUTE_DIRECTORY) ? TRUE : FALSE;
}

} // extern "C"

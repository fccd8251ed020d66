// The older HFILE functions: the same file handles, under an int.
#include "files.h"
#include "handles.h"

#include <climits>

namespace {

HANDLE HandleOf(HFILE file)
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(file));
}

DWORD AccessOf(int mode)
{
    switch (mode & 0x3) {
    case OF_WRITE: return GENERIC_WRITE;
    case OF_READWRITE: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

DWORD ShareOf(int mode)
{
    switch (mode & 0x70) {
    case OF_SHARE_EXCLUSIVE: return 0;
    case OF_SHARE_DENY_WRITE: return FILE_SHARE_READ;
    case OF_SHARE_DENY_READ: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;  // compatibility mode and deny none
    }
}

} // namespace

HFILE _lopen(LPCSTR pathName, int readWrite)
{
    HANDLE h = CreateFileA(pathName, AccessOf(readWrite), ShareOf(readWrite), nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return HFILE_ERROR;
    // Handles are small multiples of 4; one that an int cannot carry is given back.
    if (reinterpret_cast<uintptr_t>(h) > static_cast<uintptr_t>(INT_MAX)) {
        CloseHandle(h);
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return HFILE_ERROR;
    }
    return static_cast<HFILE>(reinterpret_cast<intptr_t>(h));
}

UINT _lread(HFILE file, LPVOID buffer, UINT bytes)
{
    DWORD done = 0;
    return ReadFile(HandleOf(file), buffer, bytes, &done, nullptr) ? done : static_cast<UINT>(HFILE_ERROR);
}

// Writing no bytes sets the end of the file at the file pointer, as it always has.
UINT _lwrite(HFILE file, LPCSTR buffer, UINT bytes)
{
    if (bytes == 0)
        return SetEndOfFile(HandleOf(file)) ? 0 : static_cast<UINT>(HFILE_ERROR);
    DWORD done = 0;
    return WriteFile(HandleOf(file), buffer, bytes, &done, nullptr) ? done : static_cast<UINT>(HFILE_ERROR);
}

HFILE _lclose(HFILE file)
{
    return CloseHandle(HandleOf(file)) ? 0 : HFILE_ERROR;
}

/*
 * Checks and converts arguments for the module functions, then passes the work to the one Loader.
 * A null module stands for the program itself where a name, path or symbol is looked up. Loader
 * sets the last error for failures it finds; the code here sets it only for bad arguments and
 * short buffers.
 */
#include "Loader.h"
#include "Paths.h"
#include "errors.h"
#include "modules.h"

#include <cstring>

using vl::kernel::Loader;

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Loader::Instance().Load(fileName);
}

BOOL FreeLibrary(HMODULE module)
{
    return Loader::Instance().Free(module) ? TRUE : FALSE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    // Exports are found by name only.
    if (!procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    Loader& loader = Loader::Instance();
    return reinterpret_cast<FARPROC>(loader.FindSymbol(module ? module : loader.ExecutableHandle(), procName));
}

HMODULE GetModuleHandleA(LPCSTR moduleName)
{
    Loader& loader = Loader::Instance();
    return moduleName ? loader.FindLoaded(moduleName) : loader.ExecutableHandle();
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    Loader& loader = Loader::Instance();
    const std::optional<std::string> path = loader.PathOf(module ? module : loader.ExecutableHandle());
    if (!path)
        return 0;
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string windowsPath = vl::kernel::ToWindowsPath(*path);
    // Strictly less, to leave room for the terminator. With size 10, a path of 9 characters fits
    // and returns 9; one of 10 is cut to 9 plus the terminator and returns 10, which tells the
    // caller it was truncated.
    if (windowsPath.size() < size) {
        std::memcpy(fileName, windowsPath.c_str(), windowsPath.size() + 1);
        return static_cast<DWORD>(windowsPath.size());
    }
    std::memcpy(fileName, windowsPath.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

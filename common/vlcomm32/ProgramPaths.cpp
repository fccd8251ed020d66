// The program directory (where VLCOMM32 is), personal file names and the suite's optional
// libraries, all loaded by full path from the program directory.
#include "CommonApp.h"
#include "vlcfgmgr.h"
#include "vlcomm32.h"
#include "vlerrors.h"
#include "vlstrings.h"

#include "k32util7.h"
#include "kernel/errors.h"
#include "kernel/modules.h"
#include "kernel/text.h"

#include <cstring>
#include <string>

namespace {

constexpr size_t kPathSize = MAX_PATH + 1;  // 261: a path and its NUL

void CopyCut(LPSTR buffer, int size, const std::string& text)
{
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace

namespace vlcomm {

// The directory of VLCOMM32's module file, ending with a backslash.
std::string ProgramDirectory()
{
    char module[kPathSize] = {};
    char dir[kPathSize] = {};
    GetModuleFileNameA(GetCommonInstance(), module, MAX_PATH);
    NameReturnPath(module, dir);
    std::string result(dir);
    if (!result.empty() && result.back() != '\\')
        result += '\\';
    return result;
}

} // namespace vlcomm

extern "C" int WINAPI VLProgPathGet(LPSTR buffer, int size)
{
    if (buffer && size > 0)
        CopyCut(buffer, size, vlcomm::ProgramDirectory());
    return 0;
}

extern "C" LPSTR WINAPI SetPersonalFileName(LPSTR out, LPCSTR extension)
{
    if (!out)
        return nullptr;
    char dir[kPathSize] = {};
    if (VLPersonalPathGet(dir, sizeof dir) <= 0) {
        out[0] = '\0';
        SetLastError(ERROR_PATH_NOT_FOUND);
        return nullptr;
    }
    std::string name(dir);
    if (name.empty() || name.back() != '\\')
        name += '\\';
    CopyCut(out, kPathSize, name);

    char base[12] = {};
    if (GetString(IDS_PERSONAL_BASENAME, base, sizeof base) != 1)
        return nullptr;
    name += base;
    if (extension)
        name = name + "." + extension;
    // A name cut to the buffer would name another file: refused, `out` keeps the directory.
    if (name.size() >= kPathSize) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return nullptr;
    }
    CopyCut(out, kPathSize, name);
    return out;
}

extern "C" HINSTANCE WINAPI VLLoadLibrary(UINT fileNameStringId)
{
    char name[13] = {};
    if (GetString(fileNameStringId, name, sizeof name) != 1)
        return nullptr;
    char path[kPathSize] = {};
    VLProgPathGet(path, sizeof path);
    const size_t length = std::strlen(path);
    if (length > 0 && path[length - 1] == '\\' && !NameIsRoot(path))
        path[length - 1] = '\0';
    NameAppendFile(path, name);
    HINSTANCE module = LoadLibraryA(path);
    const INT_PTR result = reinterpret_cast<INT_PTR>(module);
    if (result < 32) {
        char text[kPathSize + 32];
        wsprintfA(text, "%s [%d]", path, static_cast<int>(result));
        DspErr(nullptr, VLERR_LIBRARY_LOAD, VLSEV_ERROR, 0, text);
    }
    return module;
}

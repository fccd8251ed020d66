// Small string helpers of the suite.
#include "vlcomm32.h"

#include "kernel/system.h"

#include <cstdlib>
#include <cstring>

extern "C" LPSTR WINAPI DLLGetEnv(LPCSTR name)
{
    // The host keeps the variables by exact name, as this function compares them.
    if (!name || !*name)
        return nullptr;
    return std::getenv(name);
}

extern "C" int WINAPI DebugOut(LPCSTR text)
{
    OutputDebugStringA(text ? text : "");
    return 1;
}

extern "C" int WINAPI AllBlank(LPCSTR text, int length)
{
    if (!text)
        return -1;
    for (int i = 0; i < length && text[i]; ++i)
        if (text[i] != ' ')
            return 0;
    return text[0] == ' ' ? 2 : 1;
}

extern "C" int WINAPI AppendBackSlash(LPSTR path)
{
    const size_t length = path ? std::strlen(path) : 0;
    if (length == 0)
        return 0;
    if (path[length - 1] == '\\')
        return '\\';
    path[length] = '\\';
    path[length + 1] = '\0';
    return static_cast<int>(length);
}

extern "C" int WINAPI StrReplace(LPSTR text, int from, int to)
{
    const char match = static_cast<char>(from & 0xFF);
    for (char* c = text; c && *c; ++c)
        if (*c == match)
            *c = static_cast<char>(to);
    return 0;
}

extern "C" LPSTR WINAPI str_trim(LPSTR text, int length)
{
    // Only inside the string: a length past its end trims the string as it is.
    size_t end = length > 0 ? strnlen(text, static_cast<size_t>(length)) : 0;
    while (end > 0 && text[end - 1] == ' ')
        --end;
    text[end] = '\0';
    return text + end;
}

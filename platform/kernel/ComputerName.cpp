/*
 * Makes the computer name from the host name, cut at the first dot and at the platform's length
 * limit and put in capitals, then copies it out.
 */
#include "system.h"

#include "errors.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

std::string ComputerName()
{
    // Zeroed and filled one byte short, so the name stays terminated even if truncated.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0])
        std::strcpy(host, "localhost");
    std::string name(host, std::strcspn(host, "."));
    name.resize(std::min<size_t>(name.size(), MAX_COMPUTERNAME_LENGTH));
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

BOOL GetComputerNameA(LPSTR buffer, LPDWORD size)
{
    if (!buffer || !size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string name = ComputerName();
    // The size counts the terminator except on success: BOX reports 4 when the buffer is too
    // short, 3 once copied.
    if (*size < name.size() + 1) {
        *size = static_cast<DWORD>(name.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return TRUE;
}

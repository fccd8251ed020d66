/*
 * Turns a raw path pointer into a bounded view, setting the platform error when it refuses.
 */
#include "PathText.h"

#include "kernel/errors.h"
#include "kernel/types.h"

#include <cstring>

namespace vl::k32util7 {

std::optional<std::string_view> PathArgument(const char* path)
{
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    const size_t length = ::strnlen(path, MAX_PATH);
    // strnlen gives MAX_PATH only when no NUL was found, so 259 characters pass.
    if (length == MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return std::string_view(path, length);
}

} // namespace vl::k32util7

// The platform's way of handing back text of a size the caller did not know: a
// size of 0 asks for the count, a short buffer fails and is left as it was.
#pragma once

#include "errors.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace vl::kernel {

// Copies `text` (with its terminator, where the caller counts one) into `buffer` of
// `size` characters and returns the count, or 0 with the error set.
template <typename Ch>
int CopyCountedText(std::basic_string_view<Ch> text, Ch* buffer, int size)
{
    if (size < 0 || (size > 0 && buffer == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    int needed = static_cast<int>(text.size());
    if (size == 0) {
        return needed;
    }
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), buffer);
    return needed;
}

} // namespace vl::kernel

/*
 * Copies the tab-separated field at `column`, counted from 0, and ends it inside `line` itself, so
 * the columns after it are cut off for later searches.
 */
#include "vlcomm32.h"

#include <algorithm>
#include <cstring>

extern "C" int WINAPI SrchTabbedStr(LPSTR out, LPSTR line, int column)
{
    char* field = line;
    for (int i = 0; i < column && field; ++i) {
        field = std::strchr(field, '\t');
        if (field)
            ++field;
    }
    if (!field) {
        out[0] = '\0';
        return 1;
    }
    if (char* end = std::strchr(field, '\t'))
        *end = '\0';
    const size_t length = std::min<size_t>(std::strlen(field), VLTABBED_FIELD_LENGTH);
    std::memcpy(out, field, length);
    out[length] = '\0';
    return 1;
}

// The name functions: lexical work on Windows path text, nothing is looked up on a disk.
#include "PathText.h"
#include "k32util7.h"

#include "kernel/errors.h"

#include <cstring>
#include <string>

using vl::k32util7::PathArgument;

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The drive and root in front of the components: "X:\" 3, "X:" 2, "\" 1, otherwise 0.
size_t PrefixLength(std::string_view path)
{
    size_t length = 0;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        length = 2;
    if (length < path.size() && IsSeparator(path[length]))
        ++length;
    return length;
}

struct Split {
    std::string_view head;  // the directory, trailing separators dropped down to the root
    std::string_view last;  // the last component, without a trailing separator
};

// nullopt for a path without a component: empty, a root or a drive alone.
std::optional<Split> SplitLast(std::string_view path)
{
    const size_t prefix = PrefixLength(path);
    size_t end = path.size();
    while (end > prefix && IsSeparator(path[end - 1]))
        --end;
    if (end == prefix)
        return std::nullopt;
    size_t start = end;
    while (start > prefix && !IsSeparator(path[start - 1]))
        --start;
    size_t headEnd = start;
    while (headEnd > prefix && IsSeparator(path[headEnd - 1]))
        --headEnd;
    return Split{path.substr(0, headEnd), path.substr(start, end - start)};
}

} // namespace

extern "C" {

BOOL WINAPI NameIsRoot(LPCSTR path)
{
    const std::optional<std::string_view> text = PathArgument(path);
    if (!text)
        return FALSE;
    const size_t prefix = PrefixLength(*text);
    if (prefix == 0 || !IsSeparator((*text)[prefix - 1]))
        return FALSE;
    return text->find_first_not_of("\\/", prefix) == std::string_view::npos ? TRUE : FALSE;
}

BOOL WINAPI NameReturnPath(LPCSTR path, LPSTR dir)
{
    if (!dir) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::optional<std::string_view> text = PathArgument(path);
    const std::optional<Split> split = text ? SplitLast(*text) : std::nullopt;
    if (!split) {
        dir[0] = '\0';
        return FALSE;
    }
    // The head is a prefix of the path, so it always fits, and `dir` may be `path` itself.
    std::memmove(dir, split->head.data(), split->head.size());
    dir[split->head.size()] = '\0';
    return TRUE;
}

BOOL WINAPI NameStripFile(LPSTR path)
{
    const std::optional<std::string_view> text = PathArgument(path);
    const std::optional<Split> split = text ? SplitLast(*text) : std::nullopt;
    if (!split)
        return FALSE;
    path[split->head.size()] = '\0';
    return TRUE;
}

BOOL WINAPI NameAppendFile(LPSTR path, LPCSTR name)
{
    const std::optional<std::string_view> head = PathArgument(path);
    std::optional<std::string_view> tail = head ? PathArgument(name) : std::nullopt;
    if (!tail)
        return FALSE;
    while (!tail->empty() && IsSeparator(tail->front()))
        tail->remove_prefix(1);
    if (tail->empty())
        return TRUE;
    std::string joined(*head);
    // "X:" alone names a directory too, and takes the name without a separator.
    if (!joined.empty() && !IsSeparator(joined.back()) && PrefixLength(joined) != joined.size())
        joined += '\\';
    joined += *tail;
    if (joined.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    std::memcpy(path, joined.c_str(), joined.size() + 1);
    return TRUE;
}

BOOL WINAPI NameStripExtension(LPSTR path)
{
    const std::optional<std::string_view> text = PathArgument(path);
    if (!text || text->empty() || IsSeparator(text->back()))
        return FALSE;
    const std::optional<Split> split = SplitLast(*text);
    if (!split)
        return FALSE;
    // A dot that only dots come before ("..", ".profile") starts no extension.
    const size_t dot = split->last.rfind('.');
    if (dot == std::string_view::npos || split->last.find_first_not_of('.') >= dot)
        return FALSE;
    path[static_cast<size_t>(split->last.data() - path) + dot] = '\0';
    return TRUE;
}

LPSTR WINAPI XLBstrrchr(LPCSTR text, int ch)
{
    return text ? const_cast<LPSTR>(std::strrchr(text, ch)) : nullptr;
}

} // extern "C"

// Long and short forms of file names. The short form of a path is built component by
// component from the last one up; nothing on disk is created or removed for it.
#include "vlcomm32.h"

#include "k32util7.h"
#include "kernel/files.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kAnyEntry = 0x37;  // read-only, hidden, system, directory, archive
constexpr int kMaxLevels = 16;

// The entry `path` names, or false when there is none.
bool FindEntry(LPCSTR path, WIN32_FIND_DATAA& data)
{
    HANDLE search = FileFindFirstAttr(path, kAnyEntry, &data);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FileFindClose(search);
    return true;
}

// The last component as written, without trailing separators.
std::string LastComponent(const char* path)
{
    std::string text(path);
    while (!text.empty() && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    const size_t slash = text.find_last_of("\\/:");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

bool CopyOut(LPSTR out, const std::string& text)
{
    if (text.size() > MAX_PATH)
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

extern "C" int WINAPI VLGetLongFileName(LPCSTR path, LPSTR out, int)
{
    if (!path || !*path || !out)
        return 0;
    WIN32_FIND_DATAA data = {};
    if (FindEntry(path, data))
        return CopyOut(out, data.cFileName) ? 1 : 0;
    CopyOut(out, path);
    return 0;
}

extern "C" int WINAPI VLGetShortFileName(LPCSTR path, LPSTR out, int)
{
    if (!path || !*path || !out || strnlen(path, MAX_PATH + 1) > MAX_PATH)
        return 0;
    if (NameIsRoot(path))
        return CopyOut(out, path) ? 1 : 0;

    char head[MAX_PATH + 1];
    std::strcpy(head, path);
    std::vector<std::string> components;  // last first
    for (int level = 0; level < kMaxLevels && head[0] && !NameIsRoot(head); ++level) {
        WIN32_FIND_DATAA data = {};
        if (FindEntry(head, data))
            components.push_back(data.cAlternateFileName[0] ? data.cAlternateFileName : data.cFileName);
        else if (level == 0)
            components.push_back(LastComponent(head));  // a missing file keeps its own name
        else
            break;
        if (!NameStripFile(head))
            break;
    }
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (!NameAppendFile(head, it->c_str()))
            return 0;
    return CopyOut(out, head) ? 1 : 0;
}

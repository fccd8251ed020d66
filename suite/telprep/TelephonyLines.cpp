/*
 * Finds the INI file beside a module and reads its numbered sections into a list, without keeping
 * anything between calls.
 */
#include "TelephonyLines.h"

#include "kernel/files.h"
#include "kernel/modules.h"
#include "kernel/profile.h"

namespace vl::telprep {

std::optional<std::vector<TelephonyLine>> ReadLines(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    std::vector<TelephonyLine> lines;
    for (;;) {
        // The list size is the next section number: Line0, Line1 and so on. A missing or empty
        // Name ends the list, so a gap hides the sections after it.
        const std::string section = "Line" + std::to_string(lines.size());
        char name[kLineNameLength + 1] = {};
        if (GetPrivateProfileStringA(section.c_str(), "Name", "", name, sizeof name, path.c_str()) == 0)
            return lines;
        lines.push_back({name, GetPrivateProfileIntA(section.c_str(), "Permanent", 0, path.c_str())});
    }
}

std::string LinesFileOf(HMODULE module)
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return {};
    std::string file(path, length);
    // Without a backslash, npos + 1 wraps to 0 and the bare file name remains.
    return file.substr(0, file.find_last_of('\\') + 1) + "TELPREP.INI";
}

} // namespace vl::telprep

/*
 * Makes the `personal` directory inside the user's directory and gives its Windows path; on
 * failure it returns 0 and leaves `out` alone.
 */
#include "vlcfgmgr.h"

#include "Locations.h"
#include "kernel/Paths.h"

#include <cstring>

extern "C" int WINAPI VLPersonalPathGet(LPSTR out, int capacity)
{
    if (!out || capacity <= 0)
        return 0;
    const std::string host = vl::cfgmgr::UserDirectory() + "/personal";
    if (!vl::cfgmgr::MakeDirectories(host))
        return 0;
    const std::string path = vl::kernel::ToWindowsPath(host);
    // A path of 10 characters needs capacity 11; it is never cut.
    if (path.size() >= static_cast<size_t>(capacity))
        return 0;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return 1;
}

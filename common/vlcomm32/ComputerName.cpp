// The computer name the suite shows: the host's, none, or the one the user stored.
#include "SharedData.h"
#include "vlcfgmgr.h"
#include "vlcomm32.h"

#include "kernel/system.h"
#include "kernel/text.h"

#include <cstring>
#include <string>

namespace {

constexpr int kNameSize = 24;  // `out` holds 25; the stored name at most 23 and its NUL

std::string HostName()
{
    char name[16] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name) : std::string();
}

std::string StoredName()
{
    char name[kNameSize] = {};
    return VLGetOptionString(0, 1, name, kNameSize) > 0 ? std::string(name) : std::string();
}

} // namespace

extern "C" int WINAPI GetVLComputerName(LPSTR out, int)
{
    const WORD useHostName = CSharedData().GetComputerNameSource();
    int choice = 0;
    VLGetOptionValue(0, 2, &choice, 0);
    if (!useHostName && choice == 2)
        return 0;

    std::string name;
    if (useHostName || choice == 1) {
        name = HostName();
        if (name.empty())
            name = StoredName();
    } else {
        // Nothing stored yet: the host's name rather than an empty one.
        name = StoredName();
        if (name.empty())
            name = HostName();
    }
    name.resize(std::min<size_t>(name.size(), kNameSize - 1));
    std::memcpy(out, name.c_str(), name.size() + 1);
    CharUpperA(out);
    return 1;
}

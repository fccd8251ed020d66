// Init and terminate pairs nest. Options need neither (the shell extension reads them
// without an init); the last terminate closes the data files a caller left open.
#include "vlcfgmgr.h"

#include "Locations.h"

#include <mutex>

namespace {

std::mutex g_lifetimeLock;
int g_initCount = 0; // guarded by g_lifetimeLock

} // namespace

extern "C" {

int WINAPI VLConfigFilesInit(LPCSTR, LPCSTR)
{
    if (!vl::cfgmgr::MakeDirectories(vl::cfgmgr::UserDirectory()))
        return VLCFG_E_NO_FILE;
    const std::lock_guard lock(g_lifetimeLock);
    ++g_initCount;
    return 0;
}

int WINAPI VLConfigFilesTerminate(int, int)
{
    const std::lock_guard lock(g_lifetimeLock);
    if (g_initCount == 0)
        return 0;
    if (--g_initCount == 0) {
        ModemCloseFile();
        TerminalCloseFile();
    }
    return 0;
}

} // extern "C"

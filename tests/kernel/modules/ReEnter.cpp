// A module whose entry point loads and frees another module, beside it on disk.
#include "kernel/modules.h"
#include "kernel/modules/EventRecorder.h"

#include <string>

namespace {
HMODULE g_neighbour;  // written by the loader's calls only, under its lock
}

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH) {
        vl::test::RecordEvent("detach REENTER");
        FreeLibrary(g_neighbour);
        return TRUE;
    }
    vl::test::RecordEvent("attach REENTER");
    char path[MAX_PATH];
    std::string dir(path, GetModuleFileNameA(instance, path, sizeof path));
    dir.erase(dir.find_last_of('\\') + 1);
    g_neighbour = LoadLibraryA((dir + "MODB.DLL").c_str());
    return g_neighbour != nullptr;
}

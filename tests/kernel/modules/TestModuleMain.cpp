// The entry point of a test module: records each call and attaches as it is told to.
#include "kernel/modules.h"
#include "kernel/modules/EventRecorder.h"
#include "kernel/modules/TestModules.h"

namespace {
HINSTANCE g_instance;  // written by the loader's calls only, under its lock
}

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    g_instance = instance;
    vl::test::RecordEvent(std::string(reason == DLL_PROCESS_ATTACH ? "attach " : "detach ") + VL_TEST_MODULE);
    return reason != DLL_PROCESS_ATTACH || VL_TEST_ATTACH_RESULT;
}

HINSTANCE TestModuleInstance()
{
    return g_instance;
}

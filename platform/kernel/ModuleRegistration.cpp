// Compiled into every module. The references are hidden and weak: each module binds
// to its own DllMain and resource blob, or to none, never to another module's.
#include "ModuleDefinition.h"


extern "C" {
__attribute__((weak, visibility("hidden"))) BOOL DllMain(HINSTANCE, DWORD, LPVOID);
__attribute__((weak, visibility("hidden"))) extern const BYTE vl_module_resources[];
__attribute__((weak, visibility("hidden"))) extern const size_t vl_module_resources_size;
}

namespace {

struct Registrar {
    Registrar()
    {
        vl::kernel::RegisterModule({
            DllMain,
            vl_module_resources,
            &vl_module_resources_size ? vl_module_resources_size : 0,
            this,
        });
    }
};

Registrar g_registrar;

} // namespace

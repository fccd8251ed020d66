// A module whose only content is its resource blob, which it hands out for the test.
#include "kernel/types.h"

extern "C" {
__attribute__((visibility("hidden"))) extern const BYTE vl_module_resources[];
__attribute__((visibility("hidden"))) extern const size_t vl_module_resources_size;

const BYTE* RcTestModuleResources(size_t* size)
{
    *size = vl_module_resources_size;
    return vl_module_resources;
}
}

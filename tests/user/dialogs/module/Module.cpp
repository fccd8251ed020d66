// A module whose only content is its resource blob: the dialogs the tests build.
#include "kernel/types.h"

extern "C" {
// Referenced by the tests so that the module is linked in and loaded with them.
int DialogTestModuleMarker()
{
    return 1;
}
}

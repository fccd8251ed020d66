// A module whose only content is its resource blob: callers' templates for the dialogs.
#include "kernel/types.h"

extern "C" {
// Referenced by the tests so that the module is linked in and loaded with them.
int CommonDialogTestModuleMarker()
{
    return 1;
}
}

// A module whose only content is its resource blob: the templates the tests find through
// the framework's resource handle.
#include "kernel/types.h"

extern "C" {
// Referenced by the tests so that the module is linked in and loaded with them.
int AfxDialogResourcesMarker()
{
    return 1;
}
}

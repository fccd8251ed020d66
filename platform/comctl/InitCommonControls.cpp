// The classes of the common controls are registered when this library loads; a program
// calls InitCommonControls to make sure that it is loaded.
#include "comctl/comctl.h"

void InitCommonControls() {}

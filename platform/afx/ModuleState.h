// Which module the framework loads its resources from.
#pragma once

#include "AfxDefs.h"
#include "kernel/modules.h"

// The executable's module unless AfxSetResourceHandle chose another.
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);

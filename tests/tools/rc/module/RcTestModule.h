/*
 * Hands out a module's resource blob and writes its length through size.
 */
#pragma once

#include "kernel/types.h"

extern "C" const BYTE* RcTestModuleResources(size_t* size);

// The entry point every program of the suite provides; the layer's main calls it once
// the modules linked into the program are attached.
#pragma once

#include "types.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

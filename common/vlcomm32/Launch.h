// Starting the suite's programs.
#pragma once

#include "kernel/types.h"

namespace vlcomm {

// Starts `program` (with VLCOMM32's directory before it when `inProgramDir`) with
// `arguments`; non-zero when it started. A failure is shown in a box. With
// `closeMainWindow` the application's main window is sent WM_CLOSE once it started.
BOOL LaunchProgram(LPCSTR program, LPCSTR arguments, BOOL inProgramDir, BOOL closeMainWindow);

} // namespace vlcomm

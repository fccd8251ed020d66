// vlconvrt, the converter of an earlier version's configuration files.
#pragma once

#include "kernel/types.h"

extern "C" {

// Looks for configuration files to convert and says what it found in a dialog modal to
// `owner` (NULL: no owner). Gives the number of files converted.
int WINAPI Convert(HWND owner);

}

// VLRASAPI, the suite's dial-up networking interface.
#pragma once

#include "kernel/types.h"

extern "C" {

// Non-zero when dial-up networking can be used: its phonebook is present.
BOOL WINAPI RASIsInstalled();

}

// VLWIZ32, the suite's setup wizards, as the main program calls them.
#pragma once

#include "kernel/types.h"

extern "C" {

// The first-run setup, modal to `owner` (NULL: no owner). Finish records the setup as
// done, option (0, 14) = 1, and gives 1; Cancel records nothing and gives 0, so the main
// program offers the setup again at its next start.
int WINAPI SmartSetupWizard(HWND owner);

}

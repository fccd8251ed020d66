// The framework's private messages, in the range it reserves for itself; the platform's values.
#pragma once

#include "user/user.h"

#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_COMMANDHELP 0x0365

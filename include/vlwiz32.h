// VLWIZ32, the suite's setup wizards, as the main program calls them.
#pragma once

#include "kernel/types.h"

struct tagRECINFO;

extern "C" {

// The first-run setup, modal to `owner` (NULL: no owner). Finish records the setup as
// done, option (0, 14) = 1, and gives 1; Cancel records nothing and gives 0, so the main
// program offers the setup again at its next start.
int WINAPI SmartSetupWizard(HWND owner);

// The new-item wizards of the item kinds, modal to `owner`. Each asks for a name and the
// kind's essential settings, then creates the item file in `directory` (a Windows path)
// through VLIO, fills `info` (cleared by the caller) with its record information and
// closes the file. Results: 0 nothing made (cancelled, or bad arguments: no `info` or no
// `directory`), 1 the item was made, 2 made and the user asked to use it at once.
// `reserved` is 0.
int WINAPI CallHostWizard(HWND owner, tagRECINFO* info, LPCSTR directory, DWORD reserved);
int WINAPI FileTransferWizard(HWND owner, tagRECINFO* info, LPCSTR directory, DWORD reserved);
int WINAPI BeAHostWizard(HWND owner, tagRECINFO* info, LPCSTR directory, DWORD reserved);
int WINAPI GatewayWizard(HWND owner, tagRECINFO* info, LPCSTR directory, DWORD reserved);
int WINAPI CallOnlineServiceWizard(HWND owner, tagRECINFO* info, LPCSTR directory, DWORD reserved);
int WINAPI CallerWizard(HWND owner, tagRECINFO* info, LPCSTR directory, DWORD reserved);

}

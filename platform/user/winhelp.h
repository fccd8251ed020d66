// The help engine's entry. There is no help viewer on this host: each call is recorded
// (see WinHelpSeams.h) and nothing is opened.
#pragma once

#include "kernel/types.h"

#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_HELPONHELP 0x0004L
#define HELP_SETINDEX 0x0005L
#define HELP_CONTEXTPOPUP 0x0008L
#define HELP_FORCEFILE 0x0009L
#define HELP_CONTEXTMENU 0x000AL
#define HELP_FINDER 0x000BL
#define HELP_WM_HELP 0x000CL

// TRUE when the call was taken; FALSE with ERROR_INVALID_PARAMETER for a NULL file with
// a command other than HELP_QUIT.
BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data);
#define WinHelp WinHelpA

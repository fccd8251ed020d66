// Starting the common controls. Their classes are registered when the library loads, so
// these calls only confirm it.
#pragma once

#include "user/user.h"

typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_WIN95_CLASSES 0x000000FF

void InitCommonControls();
// FALSE for a missing structure or one of the wrong size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

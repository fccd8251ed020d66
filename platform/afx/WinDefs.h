// The framework's private messages, and the button and notification-header values its
// maps need until the window manager's common controls provide them. Values are the platform's documented ones.
#pragma once

#include "user/user.h"

// The framework's private messages, in the range it reserves for itself.
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_COMMANDHELP 0x0365

#ifndef BN_CLICKED
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#endif




#ifndef VL_USER_HAS_NMHDR
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;
#endif


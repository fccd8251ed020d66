// Ids shared by the dialog tests and their resource scripts.
#pragma once

#define IDD_BOTH 100      // in the program and, with another caption, in the resource module
#define IDD_PROGRAM 101   // in the program only
#define IDD_DATA 102      // a control of every kind data exchange knows
#define IDD_RESOURCES 103 // in the resource module only

#define IDC_NAME 1001
#define IDC_THROW 1002
#define IDC_COUNT 1003
#define IDC_CHECK 1004
#define IDC_RADIO_A 1005
#define IDC_RADIO_B 1006
#define IDC_RADIO_C 1007
#define IDC_OTHER_RADIO 1008
#define IDC_COMBO 1009
#define IDC_DROPLIST 1010
#define IDC_LIST 1011
#define IDC_BYTE 1012
#define IDC_UINT 1013
#define IDC_LONG 1014
#define IDC_DWORD 1015

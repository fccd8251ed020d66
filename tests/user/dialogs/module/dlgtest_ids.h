// Ids of the dialog test module's resources.
#pragma once

// Dialog numbers start at 100 and control numbers at 1000, for the tests to pass to
// MAKEINTRESOURCE and GetDlgItem.
#define IDD_ALL 100
#define IDD_BROKEN 101
#define IDD_STATUS 102
#define IDD_SMALL 103

#define IDI_DOT 200

#define IDC_LABEL 1000
#define IDC_NAME 1001
#define IDC_REMEMBER 1002
#define IDC_THREE 1003
#define IDC_GROUP 1004
#define IDC_SLOW 1005
#define IDC_FAST 1006
#define IDC_AUTO 1007
#define IDC_LIST 1008
#define IDC_COMBO 1009
#define IDC_LINE 1010
#define IDC_OWNERDRAW 1011
#define IDC_HIDDEN 1012
#define IDC_DISABLED 1013

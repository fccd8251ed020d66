// Ids of the main program WINVL32 shared with the resource library vlres: its menus,
// commands, pictures, dialogs and texts.
#pragma once

// The main window: menu, accelerators and icon share one id, as the frame loads them.
#define IDR_MAINFRAME               2005    // the menu of an ordinary start
#define IDR_RECENT_POPUP            12001   // first pop-up: new items; recent programs follow
#define IDR_ADMIN_MENU              12002   // the menu of administrator mode
#define IDI_MAINFRAME               2005
#define IDB_ACTIONBAR_LARGE         2005    // 8 pictures of 32 by 32, in image-index order
#define IDB_ACTIONBAR_SMALL         10295   // the same 8 pictures at 16 by 16
#define IDB_SPLASH                  11852

// Kind switching (the action bar's buttons and the View menu).
#define ID_VIEW_ONLINESVC           32772
#define ID_VIEW_BEHOST              32773
#define ID_VIEW_GATEWAY             32774
#define ID_VIEW_RAS                 32777
#define ID_VIEW_REMOTECTRL          32780
#define ID_VIEW_CALLERS             32814
#define ID_VIEW_FILEXFER            40001

// New items, each showing its kind first.
#define ID_NEW_BEHOST               40006
#define ID_NEW_FILEXFER             40007
#define ID_NEW_GATEWAY              40010
#define ID_NEW_ONLINESVC            40011
#define ID_NEW_REMOTECTRL           40012

#define ID_NEW_OR_RECENT            40003   // the pop-up of menu 12001 at the cursor
#define ID_RECENT_PROGRAM_FIRST     40013   // recent program n is 40013 + n, n below 4
#define ID_RECENT_PROGRAM_LAST      40016
#define ID_MAIN_EXIT                32776
#define ID_OPTIONS                  32829
#define ID_SHARED_DATA              40009   // administrator mode only
#define ID_SET_PASSWORD             40008   // administrator mode only
#define ID_PLAYBACK                 32822
#define ID_PLAYBACK_UNLOAD          1317
#define ID_ACTIVITY_REPORT          32823
#define ID_SCRIPTS                  32824
#define ID_CONVERT                  40005
#define ID_SETUP_WIZARD             40018
#define ID_HELP_CONTENTS            40017
#define ID_HELP_GETTING_STARTED     40019
#define ID_HELP_TROUBLESHOOTING     40020

// Commands of the framework that the menus carry, with the framework's values.
#define ID_MENU_PRINT_SETUP         57606
#define ID_MENU_ABOUT               57664
#define ID_MENU_HELP_USING          57667
#define ID_MENU_CONTEXT_HELP        57668
#define ID_MENU_HELP                57669
#define ID_MENU_ACTION_BAR          59392   // shows or hides the action bar
#define ID_MENU_STATUS_BAR          59393

// Dialogs.
#define IDD_ABOUTBOX                2000
#define IDD_PASSWORD                11847
#define IDD_NEW_PASSWORD            11848
#define IDC_PASSWORD_CONFIRM_LABEL  10094
#define IDC_PASSWORD                10097   // the typed password; the new one in 11848
#define IDC_PASSWORD_CONFIRM        10098
#define IDC_PASSWORD_NEXT           10211   // 11848: to the confirmation, then done
#define IDC_PASSWORD_MAX            16      // characters a password holds

// Texts. The launcher's argument templates quote the item's file name, which is a
// full path and holds no quote character.
#define IDS_HELP_TROUBLESHOOTING    1275    // appended to the help file: the window of 40020
#define IDS_HELP_GETTING_STARTED    1276    // appended to the help file: the window of 40019
#define IDS_PASSWORD_CONFIRM_MISSING 961
#define IDS_PASSWORD_MISMATCH       962
#define IDS_OPTIONS_CAPTION         976
#define IDS_OLE_INIT_FAILED         2001
#define IDS_COMPANY_KEY             2054    // the profile's key under HKCU\Software
#define IDS_ITEM_ARGUMENTS          2057    // %s: the item's file name
#define IDS_HOST_PROGRAM            2058    // the host program's file name
#define IDS_CALLHOST_PROGRAM        2059    // the program of Remote Control and File Transfer items
#define IDS_ONLINE_SERVICE_PROGRAM  2060    // the program of Online Service items
#define IDS_GATEWAY_PROGRAM         2071    // the program of Gateway items
#define IDS_RAS_ITEM_ARGUMENTS      2062    // %s entry name, %s item file name
#define IDS_FILEXFER_ARGUMENTS      2069    // %s: the item's file name, whose length is the extra length
#define IDS_SERVICE_START_FAILED    2072
#define IDS_SERVICE_START_FAILED_NAMED 2073 // %s: the service's display name
#define IDS_SERVICE_ASK_STOP_NAMED  2074    // %s: the service's display name
#define IDS_SERVICE_ASK_STOP        2075
#define IDS_SERVICE_STOP_FAILED_NAMED 2076  // %s: the service's display name
#define IDS_SERVICE_STOP_FAILED     2077
#define IDS_PROGRAM_START_FAILED_NAMED 2078 // %s: the program
#define IDS_PROGRAM_START_FAILED    2079

// Resource ids of VLWIZ32's own dialogs and texts.
#pragma once

#define IDD_SMART_SETUP         100
#define IDS_SETUP_CAPTION       101
#define IDS_SETUP_NOT_SAVED     102

// The new-item wizard, one template for every kind: the name page, then the settings page.
#define IDD_ITEM_WIZARD         200
#define IDC_WIZ_INTRO           1001
#define IDC_WIZ_NAME_LABEL      1002
#define IDC_WIZ_NAME            1003
#define IDC_WIZ_FIELD1_LABEL    1004
#define IDC_WIZ_FIELD1          1005
#define IDC_WIZ_FIELD2_LABEL    1006
#define IDC_WIZ_FIELD2          1007    // a secret: shown as bullets
#define IDC_WIZ_OPEN_NOW        1008
#define IDC_WIZ_BACK            1010
#define IDC_WIZ_NEXT            1011
// Finish is IDOK, Cancel IDCANCEL.

// Messages of the new-item wizards; %s is a typed text, %u a number.
#define IDS_WIZ_BAD_NAME        250
#define IDS_WIZ_LONG_NAME       251
#define IDS_WIZ_NAME_TAKEN      252
#define IDS_WIZ_NOT_CREATED     253
#define IDS_WIZ_LOGIN_REQUIRED  254
#define IDS_WIZ_BAD_NUMBER      255
#define IDS_WIZ_LOGIN_TAKEN     256

// Texts of each kind's wizard: the kind's base plus these offsets.
#define IDS_WIZ_CAPTION         0
#define IDS_WIZ_NAME_INTRO      1
#define IDS_WIZ_SETTINGS_INTRO  2
#define IDS_WIZ_FIELD1          3
#define IDS_WIZ_FIELD2          4

#define IDS_WIZ_REMOTE_CONTROL  300
#define IDS_WIZ_FILE_TRANSFER   310
#define IDS_WIZ_BE_A_HOST       320
#define IDS_WIZ_GATEWAY         330
#define IDS_WIZ_ONLINE_SERVICE  340
#define IDS_WIZ_CALLER          350

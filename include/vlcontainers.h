// Ids the item containers share with the resource library and the frames that host them.
#pragma once

// Commands of the item lists.
#define ID_ITEM_RENAME              32805
#define ID_ITEM_PROPERTIES          32806   // also Alt+Enter
#define ID_ITEM_DELETE              32808
#define ID_ITEM_SORT_BY_NAME        32796
#define ID_ITEM_REFRESH             32827
#define ID_ITEM_NEW                 40004   // the new-item row makes an item
#define ID_VIEW_LARGE_ICONS         32790
#define ID_VIEW_SMALL_ICONS         32791
#define ID_VIEW_LIST                32792
#define ID_VIEW_DETAILS             32793
#define ID_VIEW_AUTO_ARRANGE        32800

// The container window posts this to itself: sort by the saved code, then show the list.
#define WM_CONTAINER_SORT_AND_SHOW  0x0900

// Texts.
#define IDS_CONFIRM_DELETE_ONE      2008
#define IDS_CONFIRM_DELETE_MANY     2009    // %d: the number of items

// The lists of the item-file kinds: their menus, pictures and texts.
// Context menus; each kind shows its own sub-menu, by position.
#define IDR_CONTAINER_MENU          2011    // the list's background
#define IDR_ENTRY_MENU              2012    // one item; its first command is the item's default
#define IDR_SEVERAL_ENTRIES_MENU    2018    // two or more items selected
#define IDR_NEW_ITEM_MENU           11849   // the new-item row
#define SUBMENU_CONTAINER_ANY       0       // menu 2011: an item-file kind without one of its own
#define SUBMENU_CONTAINER_BEHOST    1
#define SUBMENU_CONTAINER_CALLHOST  2       // Remote Control and File Transfer
#define SUBMENU_CONTAINER_CALLER    3
#define SUBMENU_CONTAINER_ONLINESVC 4
#define SUBMENU_CONTAINER_GATEWAY   5
#define SUBMENU_CONTAINER_RAS       6
#define SUBMENU_ENTRY_BEHOST        0       // menu 2012
#define SUBMENU_ENTRY_REMOTECTRL    1
#define SUBMENU_ENTRY_CALLER        2
#define SUBMENU_ENTRY_ONLINESVC     3
#define SUBMENU_ENTRY_GATEWAY       4
#define SUBMENU_ENTRY_RAS           5
#define SUBMENU_ENTRY_FILEXFER      6
#define SUBMENU_SEVERAL_ANY         0       // menu 2018
#define SUBMENU_SEVERAL_RAS         1
#define SUBMENU_SEVERAL_GATEWAY     2
#define SUBMENU_NEW_RAS             0       // menu 11849
#define SUBMENU_NEW_ITEM            1

// What runs an item, by kind.
#define ID_ITEM_CONNECT             32778   // Remote Control and Online Service
#define ID_ITEM_FILE_TRANSFER       40002
#define ID_ITEM_BE_A_HOST           32810
#define ID_ITEM_RUN_GATEWAY         32819

// Sort commands besides sort by name; the kind maps each to its sort code.
#define ID_ITEM_SORT_BY_DEVICE      32797   // Remote Control, File Transfer, Be-a-Host, Gateway: 1
#define ID_ITEM_SORT_BY_CALLERS_DIR 32798   // Be-a-Host: 2
#define ID_ITEM_SORT_BY_ADDRESS     32811   // Remote Control, File Transfer: 2
#define ID_ITEM_SORT_BY_PHONE       32812   // Remote Control, File Transfer: 3; Online Service: 1
#define ID_ITEM_SORT_BY_TERMINAL    32816   // Online Service: 2
#define ID_ITEM_SORT_BY_PROTOCOL    32817   // Online Service: 3
#define ID_ITEM_SORT_BY_GATEWAY_ID  32818   // Gateway: 2
#define ID_ITEM_COPY                57634   // the framework's copy and paste
#define ID_ITEM_PASTE               57637

// Pictures: image 0 an item, image 1 the new-item row. Icons on later Windows, bitmaps of
// 32 and 16 pixels on earlier ones.
#define IDI_ONLINESVC_ITEM          2004
#define IDI_ONLINESVC_NEW           2031
#define IDI_BEHOST_ITEM             2008
#define IDI_BEHOST_NEW              2009
#define IDI_CALLHOST_ITEM           2019    // Remote Control and File Transfer
#define IDI_CALLHOST_NEW            2020
#define IDI_CALLER_ITEM             2026
#define IDI_CALLER_NEW              2028
#define IDI_GATEWAY_ITEM            2036
#define IDI_GATEWAY_NEW             2037
#define IDB_BEHOST_SMALL_ITEM       2013
#define IDB_BEHOST_SMALL_NEW        2014
#define IDB_BEHOST_LARGE_ITEM       2015
#define IDB_BEHOST_LARGE_NEW        2016
#define IDB_CALLHOST_LARGE_ITEM     2021
#define IDB_CALLHOST_SMALL_ITEM     2022
#define IDB_CALLHOST_LARGE_NEW      2023
#define IDB_CALLHOST_SMALL_NEW      2024
#define IDB_CALLER_LARGE_ITEM       2025
#define IDB_CALLER_SMALL_ITEM       2027
#define IDB_CALLER_LARGE_NEW        2029
#define IDB_CALLER_SMALL_NEW        2030
#define IDB_ONLINESVC_LARGE_ITEM    2032
#define IDB_ONLINESVC_SMALL_ITEM    2033
#define IDB_ONLINESVC_SMALL_NEW     2034
#define IDB_ONLINESVC_LARGE_NEW     2035
#define IDB_GATEWAY_LARGE_ITEM      2038
#define IDB_GATEWAY_SMALL_ITEM      2039
#define IDB_GATEWAY_LARGE_NEW       2040
#define IDB_GATEWAY_SMALL_NEW       2041

// Column titles, in column order; column n sorts by code n.
#define IDS_CALLER_COL_NAME         3000
#define IDS_CALLER_COL_CALLBACK     3001
#define IDS_ONLINESVC_COL_NAME      4000
#define IDS_ONLINESVC_COL_PHONE     4001
#define IDS_ONLINESVC_COL_TERMINAL  4002
#define IDS_ONLINESVC_COL_PROTOCOL  4003
#define IDS_GATEWAY_COL_NAME        5000
#define IDS_GATEWAY_COL_DEVICES     5001
#define IDS_GATEWAY_COL_ID          5002
#define IDS_BEHOST_COL_NAME         6000
#define IDS_BEHOST_COL_DEVICES      6001
#define IDS_BEHOST_COL_CALLERS_DIR  6002
#define IDS_CALLHOST_COL_NAME       7000
#define IDS_CALLHOST_COL_DEVICE     7001
#define IDS_CALLHOST_COL_ADDRESS    7002
#define IDS_CALLHOST_COL_PHONE      7003

// Labels of the new-item rows, and the Callers list's callback column.
#define IDS_NEW_CALLER              3050
#define IDS_NEW_ONLINESVC           4050
#define IDS_NEW_GATEWAY             5050
#define IDS_NEW_BEHOST              6050
#define IDS_NEW_REMOTECTRL          7050
#define IDS_NEW_FILEXFER            7051
#define IDS_CALLER_CALLBACK_ON      2055

// The container frames: the pane of the current kind in the main window, its directory
// toolbar and the messages the main window exchanges with it.
#define IDB_BEHOST_TOOLBAR          2017
#define IDB_CALLHOST_TOOLBAR        2049    // Remote Control and File Transfer
#define IDB_ONLINESVC_TOOLBAR       2050
#define IDB_GATEWAY_TOOLBAR         2052
#define IDB_CALLER_TOOLBAR          2053
#define IDC_DIRECTORY_COMBO         2002    // the directory list, also its toolbar place
#define ID_DIRECTORY_TOOLBAR        0xE821  // the directory toolbar's bar id and its toggle
#define ID_CHOOSE_DIRECTORY         32781
#define ID_ITEM_NEW_BUTTON          57600   // the toolbar's new-item button
#define ID_LAUNCH_ONLINESVC         32778   // also Remote Control
#define ID_LAUNCH_GATEWAY           32819
#define ID_LAUNCH_FILEXFER          40002
#define ID_LAUNCH_BEHOST            32810
#define WM_CONTAINER_FRAME_NEW_ITEM 0x0900  // sent by the main window: make a new item
#define WM_CONTAINER_FRAME_REBUILD  2025    // sent by the main window: rebuild the toolbar
#define NM_CONTAINER_DIR_CHANGED    (-3000) // WM_NOTIFY code: the frame's directory changed

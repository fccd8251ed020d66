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
#define WM_CONTAINER_FRAME_NEW_ITEM 0x0900  // sent by the main window: make a new item
#define WM_CONTAINER_FRAME_REBUILD  2025    // sent by the main window: rebuild the toolbar
#define NM_CONTAINER_DIR_CHANGED    (-3000) // WM_NOTIFY code: the frame's directory changed

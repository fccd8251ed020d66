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

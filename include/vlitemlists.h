// Resource ids of the item lists of the six item-file kinds: the menus every kind shares,
// and per kind its column titles, new-item row label, images and commands.
#pragma once

// Menus shared by the kinds; each kind shows its own sub-menu.
#define IDR_ITEMLIST_BACKGROUND     2011    // the list's background
#define IDR_ITEMLIST_ENTRY          2012    // one item
#define IDR_ITEMLIST_SEVERAL        2018    // several selected items
#define IDR_ITEMLIST_NEW_ITEM       11849   // the new-item row (sub-menu 1)
#define ITEMLIST_NEW_ITEM_SUBMENU   1

// Remote Control and File Transfer: the same item files, so the same columns and images.
#define IDS_CALLHOST_COL_NAME       7000
#define IDS_CALLHOST_COL_DEVICE     7001
#define IDS_CALLHOST_COL_ADDRESS    7002
#define IDS_CALLHOST_COL_PHONE      7003
#define IDS_REMOTECTRL_NEW_ITEM     7050
#define IDS_FILEXFER_NEW_ITEM       7051
#define IDI_CALLHOST_ITEM           2019
#define IDI_CALLHOST_NEW_ITEM       2020
#define IDB_CALLHOST_ITEM_LARGE     2021
#define IDB_CALLHOST_ITEM_SMALL     2022
#define IDB_CALLHOST_NEW_LARGE      2023
#define IDB_CALLHOST_NEW_SMALL      2024
#define CALLHOST_BACKGROUND_SUBMENU 2
#define REMOTECTRL_ENTRY_SUBMENU    1
#define FILEXFER_ENTRY_SUBMENU      6
#define ID_REMOTECTRL_RUN           32778   // run a Remote Control item
#define ID_FILEXFER_RUN             40002   // run a File Transfer item
#define ID_CALLHOST_SORT_DEVICE     32797
#define ID_CALLHOST_SORT_ADDRESS    32811
#define ID_CALLHOST_SORT_PHONE      32812

// Be-a-Host.
#define IDS_BEHOST_COL_NAME         6000
#define IDS_BEHOST_COL_DEVICES      6001
#define IDS_BEHOST_COL_CALLERS      6002
#define IDS_BEHOST_NEW_ITEM         6050
#define IDI_BEHOST_ITEM             2008
#define IDI_BEHOST_NEW_ITEM         2009
#define IDB_BEHOST_ITEM_LARGE       2015
#define IDB_BEHOST_ITEM_SMALL       2013
#define IDB_BEHOST_NEW_LARGE        2016
#define IDB_BEHOST_NEW_SMALL        2014
#define BEHOST_BACKGROUND_SUBMENU   1
#define BEHOST_ENTRY_SUBMENU        0
#define ID_BEHOST_RUN               32810   // start the host with a Be-a-Host item
#define ID_BEHOST_SORT_DEVICES      32797
#define ID_BEHOST_SORT_CALLERS      32798

// Online Service.
#define IDS_ONLINESVC_COL_NAME      4000
#define IDS_ONLINESVC_COL_PHONE     4001
#define IDS_ONLINESVC_COL_TERMINAL  4002
#define IDS_ONLINESVC_COL_PROTOCOL  4003
#define IDS_ONLINESVC_NEW_ITEM      4050
#define IDI_ONLINESVC_ITEM          2004
#define IDI_ONLINESVC_NEW_ITEM      2031
#define IDB_ONLINESVC_ITEM_LARGE    2032
#define IDB_ONLINESVC_ITEM_SMALL    2033
#define IDB_ONLINESVC_NEW_LARGE     2035
#define IDB_ONLINESVC_NEW_SMALL     2034
#define ONLINESVC_BACKGROUND_SUBMENU 4
#define ONLINESVC_ENTRY_SUBMENU     3
#define ID_ONLINESVC_RUN            32778   // connect to the service
#define ID_ONLINESVC_SORT_PHONE     32812
#define ID_ONLINESVC_SORT_TERMINAL  32816
#define ID_ONLINESVC_SORT_PROTOCOL  32817

// Callers: no command of their own; Enter opens the properties.
#define IDS_CALLER_COL_NAME         3000
#define IDS_CALLER_COL_CALLBACK     3001
#define IDS_CALLER_NEW_ITEM         3050
#define IDS_CALLER_CALLBACK         2055    // the callback column of a caller called back
#define IDI_CALLER_ITEM             2026
#define IDI_CALLER_NEW_ITEM         2028
#define IDB_CALLER_ITEM_LARGE       2025
#define IDB_CALLER_ITEM_SMALL       2027
#define IDB_CALLER_NEW_LARGE        2029
#define IDB_CALLER_NEW_SMALL        2030
#define CALLER_BACKGROUND_SUBMENU   3
#define CALLER_ENTRY_SUBMENU        2

// Gateway.
#define IDS_GATEWAY_COL_NAME        5000
#define IDS_GATEWAY_COL_DEVICES     5001
#define IDS_GATEWAY_COL_ID          5002
#define IDS_GATEWAY_NEW_ITEM        5050
#define IDI_GATEWAY_ITEM            2036
#define IDI_GATEWAY_NEW_ITEM        2037
#define IDB_GATEWAY_ITEM_LARGE      2038
#define IDB_GATEWAY_ITEM_SMALL      2039
#define IDB_GATEWAY_NEW_LARGE       2040
#define IDB_GATEWAY_NEW_SMALL       2041
#define GATEWAY_BACKGROUND_SUBMENU  5
#define GATEWAY_ENTRY_SUBMENU       4
#define GATEWAY_SEVERAL_SUBMENU     2
#define ID_GATEWAY_RUN              32819   // start the gateway with a Gateway item
#define ID_GATEWAY_SORT_DEVICES     32797
#define ID_GATEWAY_SORT_ID          32818

// The sub-menus of the other kinds: an item-file kind without a background pop-up of its
// own, several items of any kind but Gateway, and dial-up networking.
#define ITEMLIST_BACKGROUND_SUBMENU 0
#define ITEMLIST_SEVERAL_SUBMENU    0
#define RAS_BACKGROUND_SUBMENU      6
#define RAS_ENTRY_SUBMENU           5
#define RAS_SEVERAL_SUBMENU         1
#define RAS_NEW_ITEM_SUBMENU        0
#define ID_RAS_CONNECT              32778

// The framework's copy and paste (ID_EDIT_COPY, ID_EDIT_PASTE), for the menus.
#define ID_ITEMLIST_COPY            57634
#define ID_ITEMLIST_PASTE           57637

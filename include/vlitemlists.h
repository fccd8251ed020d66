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

// Ids of the frame tests' resources and commands (the framework's own in plain numbers, as
// resource scripts see them).
#pragma once

#define IDR_MAIN 100
#define IDB_BUTTONS 101
#define IDR_CHILD 102

#define IDM_VIEW_TOOLBAR 0xE800
#define IDM_VIEW_STATUS_BAR 0xE801
#define IDM_CONTEXT_HELP 0xE144

#define ID_ITEM_OPEN 32801
#define ID_ITEM_DELETE 32802
#define ID_ITEM_NOBODY 32803
#define ID_ITEM_LOCK 32804
#define ID_SHOW_LARGE 32811
#define ID_SHOW_SMALL 32812

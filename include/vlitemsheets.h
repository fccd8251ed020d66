// Ids the item property sheets share with the resource library.
#pragma once

#define IDS_ITEM_SHEET_CAPTION      1007    // %s: the item's name
#define IDS_ITEM_SAVE_FAILED        1010    // %s: the item's name

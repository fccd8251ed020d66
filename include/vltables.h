// Ids of the type-300 tables of the resource library vlres.
#pragma once

#define RT_VLTABLE              300     // the resource type of every table

// Device list: WORD count, then per device WORD name string, WORD device number,
// WORD device type.
#define IDT_DEVICE_LIST         310

// Page orders of the item sheets: WORD count, then the pages' dialog ids in order.
#define IDT_PAGES_CALLER        427
#define IDT_PAGES_CALLHOST      428     // Remote Control and File Transfer
#define IDT_PAGES_BEHOST        429
#define IDT_PAGES_ONLINESVC     430
#define IDT_PAGES_GATEWAY       431

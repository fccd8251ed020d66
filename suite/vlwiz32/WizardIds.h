// Resource ids of VLWIZ32's own dialogs and texts.
#pragma once

#define IDD_SMART_SETUP         100
#define IDS_SETUP_CAPTION       101
#define IDS_SETUP_NOT_SAVED     102

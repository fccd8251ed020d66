// The common controls: list view, image lists, toolbar, status bar, tab control,
// up-down control and property sheets.
#pragma once

#include "user/user.h"
#include "comctl/initcontrols.h"
#include "comctl/imagelist.h"
#include "comctl/listview.h"
#include "comctl/statusbar.h"
#include "comctl/toolbar.h"
#include "comctl/updown.h"
#include "comctl/tab.h"
#include "comctl/propsheet.h"

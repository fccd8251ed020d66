// The framework's wrappers of the common controls.
#pragma once

#include "afxwin.h"

#include "comctl/comctl.h"

#include "ImageList.h"
#include "ListCtrl.h"
#include "SpinButtonCtrl.h"
#include "TabCtrl.h"

// The framework's extensions: frames' control bars, the toolbar and the status bar.
#pragma once

#include "afxwin.h"

#include "ControlBar.h"
#include "StatusBar.h"
#include "ToolBar.h"

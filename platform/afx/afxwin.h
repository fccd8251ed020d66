// The windowed framework: command targets, windows, threads and the application.
#pragma once

#include "afx.h"

#include "Types.h"
#include "FrameworkMessages.h"
#include "CmdTarget.h"
#include "Menu.h"
#include "GdiObject.h"
#include "Bitmap.h"
#include "Font.h"
#include "PenAndBrush.h"
#include "DC.h"
#include "WindowDC.h"
#include "Wnd.h"
#include "Dialog.h"
#include "DataExchange.h"
#include "Controls.h"
#include "WaitCursor.h"
#include "UserException.h"
#include "MessageBox.h"
#include "WinThread.h"
#include "WinApp.h"

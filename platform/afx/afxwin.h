// The windowed framework: command targets, windows, threads and the application.
#pragma once

#include "afx.h"

#include "Types.h"
#include "FrameworkMessages.h"
#include "CmdTarget.h"
#include "Menu.h"
#include "Wnd.h"
#include "Dialog.h"
#include "PropertySheet.h"
#include "DataExchange.h"
#include "Controls.h"
#include "WaitCursor.h"
#include "UserException.h"
#include "MessageBox.h"
#include "WinThread.h"
#include "WinApp.h"
#include "FrameWnd.h"

// The common dialogs: open and save file names, fonts and print set-up.
#pragma once

#include "comdlg/CommonDialogIds.h"
#include "user/user.h"

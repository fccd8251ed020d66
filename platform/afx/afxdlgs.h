// The framework's common dialogs.
#pragma once

#include "afxwin.h"

#include "CommonDialog.h"
#include "FileDialog.h"
#include "PrintDialog.h"

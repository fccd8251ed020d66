// The framework's message box: the text with the application's name as caption, owned as a
// dialog would be (CWnd::GetSafeOwner). It is shown through a seam, MessageBoxA by default;
// tests may replace the seam to see what was shown.
#pragma once

#include "AfxDefs.h"
#include "FrameworkMessages.h"

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Shows one message box; returns the button chosen (IDOK ...).
using AFX_MESSAGEBOX_HANDLER = int (*)(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
// Returns the handler it replaces; NULL restores the default.
AFX_MESSAGEBOX_HANDLER AFXAPI AfxSetMessageBoxHandler(AFX_MESSAGEBOX_HANDLER pfnHandler);

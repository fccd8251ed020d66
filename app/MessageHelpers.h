// Message boxes with the application's name as caption, error boxes owned by the right
// top-level window, resource strings formatted into string objects, and the Windows
// version tests used when sizing images. None of them throws.
#pragma once

#include "afx/afxwin.h"

#include <cstdarg>

// The string from the resource library in a box owned by pOwner, or without an owner the
// framework's box with the string id as help context. 0 when the string cannot be loaded.
int ResMessageBox(CWnd* pOwner, UINT nIDString, UINT nType);
// Up the parent chain while the parent exists and is enabled; NULL: the main window.
CWnd* GetTopEnabledOwner(CWnd* pWnd);
// VLCOMM32's error box owned by GetTopEnabledOwner(pWnd); returns nCode.
int DspErrOwner(CWnd* pWnd, int nCode, int nSeverity, DWORD dwExtra, LPCSTR lpszText);
int AppMessageBox(CWnd* pWnd, LPCSTR lpszText, UINT nType);
// IDABORT when the string cannot be loaded; nothing is shown then.
int AppMessageBoxId(CWnd* pWnd, UINT nIDString, UINT nType);
// The string, formatted by the platform's formatter (at most 1024 characters), into
// strOut: its length, or 0 (strOut unchanged when the string cannot be loaded).
int FormatResString(CString& strOut, UINT nIDString, int nExtraLength, ...);
// The output's real length decides the buffer; nExtraLength is the caller's estimate and
// is only kept for the callers' sake. 0 with strOut empty on failure.
int FormatStringV(CString& strOut, LPCSTR lpszTemplate, int nExtraLength, va_list args);
BOOL IsVersion4OrLater();
// The small-icon sizes are fixed at 16 before Windows 4.0.
int GetSystemMetricsCompat(int nIndex);

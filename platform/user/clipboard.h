// The clipboard, the desktop's: what one process of the desktop puts on it every other
// reads. One opener at a time, in any process; data goes in and comes out by content
// (global memory blocks of exact size), so handles never cross processes. Registered
// formats are the desktop's atoms, so a name gives the same format everywhere. Without a
// usable desktop the clipboard is the process's own.
#pragma once

#include "kernel/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16

#define WM_DESTROYCLIPBOARD 0x0307

#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// ERROR_ACCESS_DENIED while another window, thread or process has the clipboard open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Makes the opener's window the owner; the previous owner gets WM_DESTROYCLIPBOARD.
BOOL EmptyClipboard();
// `data` is a global memory block, the clipboard's from then on (freed when the clipboard
// closes). Formats whose data is a GDI handle, and NULL data (rendering later), are refused
// with ERROR_INVALID_PARAMETER.
HANDLE SetClipboardData(UINT format, HANDLE data);
// A block the clipboard owns, valid until the format changes or the clipboard closes.
HANDLE GetClipboardData(UINT format);
// These three need no open clipboard.
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
HWND GetClipboardOwner();
// The formats in the order they were put; 0 after the last (with NO_ERROR).
UINT EnumClipboardFormats(UINT format);
DWORD GetClipboardSequenceNumber();
// Formats in 0xC000..0xFFFF, shared with registered window messages; names are
// case-insensitive.
UINT RegisterClipboardFormatA(LPCSTR name);
int GetClipboardFormatNameA(UINT format, LPSTR buffer, int bufferMax);

#define RegisterClipboardFormat RegisterClipboardFormatA
#define GetClipboardFormatName GetClipboardFormatNameA

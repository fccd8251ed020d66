// Message boxes: a caption, a text, an icon and one of the standard button sets, shown as
// a modal dialog of the dialog manager ("#32770"; the text is the Static with id 0xFFFF).
// The result is the id of the button chosen; 0 with the last error set for a bad owner
// (ERROR_INVALID_WINDOW_HANDLE) or a bad type (ERROR_INVALID_MSGBOX_STYLE).
#pragma once

#include "user/types.h"

#define ERROR_INVALID_MSGBOX_STYLE 1438L

// Button sets.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
// Icons.
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
// The default button, counted in the order the buttons appear (Help included).
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_DEFMASK 0x00000F00L
// Modality: the owner only (application modal), or with no owner every top-level window
// of the thread (task modal); system modal behaves as application modal here.
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_MODEMASK 0x00003000L
// A Help button: it sends WM_HELP to the owner and leaves the box open.
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L

// What WM_HELP carries in its lParam.
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002
typedef struct tagHELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
} HELPINFO, *LPHELPINFO;

// A NULL caption gives "Error".
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// The language is accepted and not used: the buttons are always English.
int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId);
// Counted, not played: see MessageBeepCount in user/ModalSeams.h.
BOOL MessageBeep(UINT type);

#define MessageBox MessageBoxA
#define MessageBoxEx MessageBoxExA

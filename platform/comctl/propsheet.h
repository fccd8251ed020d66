// The common controls' property sheet: a modal dialog with a tab control over pages and the
// buttons OK, Cancel, Apply and (on request) Help.
//
// CreatePropertySheetPageA copies dwSize bytes of the page description, so a caller may
// carry fields of its own after PROPSHEETPAGEA; the copy is what the page's callback gets
// and what WM_INITDIALOG's lParam points to. A page's window is made on its first
// activation from its template, as a child dialog of the sheet whatever the template's
// style. The sheet talks to its pages through WM_NOTIFY (PSHNOTIFY) and takes a page's
// answer from what SendMessage returns (a dialog procedure sets it with DWL_MSGRESULT).
//
// The end of a sheet: the page windows are destroyed, the sheet gets WM_DESTROY, each page
// is released (PSPCB_RELEASE, pcRefParent counted down) in page order, then the sheet gets
// WM_NCDESTROY. SetPageReleaseOrder in comctl/PropSheetSeams.h moves the releases after
// WM_NCDESTROY instead.
#pragma once

#include "user/user.h"

struct _PSP;
typedef struct _PSP* HPROPSHEETPAGE;

struct _PROPSHEETPAGEA;
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND hwnd, UINT message, struct _PROPSHEETPAGEA* page);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND sheet, UINT message, LPARAM lParam);
typedef BOOL(CALLBACK* LPFNADDPROPSHEETPAGE)(HPROPSHEETPAGE page, LPARAM lParam);

#define PSP_DEFAULT 0x0000
#define PSP_DLGINDIRECT 0x0001
#define PSP_USETITLE 0x0008
#define PSP_HASHELP 0x0020
#define PSP_USEREFPARENT 0x0040
#define PSP_USECALLBACK 0x0080

#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

typedef struct _PROPSHEETPAGEA {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCSTR pszTemplate;
        LPCDLGTEMPLATEA pResource;  // with PSP_DLGINDIRECT
    };
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszTitle;  // with PSP_USETITLE: a text or a string id; else the template's caption
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKA pfnCallback;
    UINT* pcRefParent;  // with PSP_USEREFPARENT: counted up while the page exists
} PROPSHEETPAGEA, *LPPROPSHEETPAGEA, PROPSHEETPAGE, *LPPROPSHEETPAGE;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;

#define PSH_DEFAULT 0x0000
#define PSH_PROPTITLE 0x0001
#define PSH_PROPSHEETPAGE 0x0008
#define PSH_USEPSTARTPAGE 0x0040
#define PSH_NOAPPLYNOW 0x0080
#define PSH_USECALLBACK 0x0100
#define PSH_HASHELP 0x0200

#define PSCB_INITIALIZED 1

typedef struct _PROPSHEETHEADERA {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;  // for a caption or a page title given as a string id
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCSTR pStartPage;  // with PSH_USEPSTARTPAGE: the start page's title
    };
    union {
        LPCPROPSHEETPAGEA ppsp;  // with PSH_PROPSHEETPAGE: descriptions, each dwSize long
        HPROPSHEETPAGE* phpage;  // else pages made by CreatePropertySheetPageA, now the sheet's
    };
    PFNPROPSHEETCALLBACK pfnCallback;
} PROPSHEETHEADERA, *LPPROPSHEETHEADERA, PROPSHEETHEADER;
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;

// The notifications pages get; the header's hwndFrom is the sheet.
#define PSN_FIRST (0u - 200u)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

typedef struct _PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;  // PSN_APPLY: TRUE when OK asked for it
} PSHNOTIFY, *LPPSHNOTIFY;

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)  // wParam index, or lParam a page handle
#define PSM_CHANGED (WM_USER + 104)    // wParam the page window: Apply becomes enabled
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The sheet's own controls.
#define IDC_PROPSHEET_TAB 0x3020
#define IDC_PROPSHEET_APPLY 0x3021

HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page);
// Releases a page the caller still holds (one never given to a sheet): PSPCB_RELEASE, then
// pcRefParent counted down. FALSE with ERROR_INVALID_HANDLE for a handle that is not a page.
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// Runs the sheet modally: 1 when OK or Apply saved the pages' changes, 0 when nothing was
// saved, -1 with the last error set when the sheet could not be made.
INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header);

#define CreatePropertySheetPage CreatePropertySheetPageA
#define PropertySheet PropertySheetA

#define PropSheet_Changed(sheet, page) SendMessageA((sheet), PSM_CHANGED, (WPARAM)(HWND)(page), 0)
#define PropSheet_UnChanged(sheet, page) SendMessageA((sheet), PSM_UNCHANGED, (WPARAM)(HWND)(page), 0)
#define PropSheet_SetCurSel(sheet, page, index) \
    SendMessageA((sheet), PSM_SETCURSEL, (WPARAM)(int)(index), (LPARAM)(HPROPSHEETPAGE)(page))
#define PropSheet_PressButton(sheet, button) SendMessageA((sheet), PSM_PRESSBUTTON, (WPARAM)(int)(button), 0)
#define PropSheet_CancelToClose(sheet) SendMessageA((sheet), PSM_CANCELTOCLOSE, 0, 0)
#define PropSheet_GetTabControl(sheet) ((HWND)SendMessageA((sheet), PSM_GETTABCONTROL, 0, 0))
#define PropSheet_GetCurrentPageHwnd(sheet) ((HWND)SendMessageA((sheet), PSM_GETCURRENTPAGEHWND, 0, 0))

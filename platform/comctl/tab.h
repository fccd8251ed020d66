// The tab control ("SysTabControl32"): one row of labelled tabs over a display area, one
// of them selected. A click or an arrow key asks the parent first (TCN_SELCHANGING, a
// non-zero answer keeps the current tab), then selects and says so (TCN_SELCHANGE);
// TCM_SETCURSEL selects without asking.
#pragma once

#include "user/user.h"

#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA

// With this style a click still selects the tab but leaves the keyboard focus where it was.
#define TCS_FOCUSNEVER 0x8000

#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_GETITEM TCM_GETITEMA
#define TCM_SETITEM TCM_SETITEMA
#define TCM_INSERTITEM TCM_INSERTITEMA

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008

typedef struct tagTCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    // Used for reading only: the size of pszText with its terminator, so 8 yields at most 7
    // characters.
    int cchTextMax;
    int iImage;
    LPARAM lParam;
} TCITEMA, *LPTCITEMA, TC_ITEMA, TCITEM, TC_ITEM;

// Unsigned wrap-around is intended: the codes count down from 4294966746, and TCN_SELCHANGE is
// 4294966745, which fits the UINT code of NMHDR.
#define TCN_FIRST (0u - 550u)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

typedef struct tagNMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
} NMTCKEYDOWN, TC_KEYDOWN;

inline int TabCtrl_GetItemCount(HWND tab)
{
    return static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
}
// Returns the index really used, which is lower than `index` when that lies past the end, or -1
// for a NULL item or a negative index.
inline int TabCtrl_InsertItem(HWND tab, int index, const TCITEMA* item)
{
    return static_cast<int>(SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
inline BOOL TabCtrl_DeleteItem(HWND tab, int index)
{
    return static_cast<BOOL>(SendMessageA(tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0));
}
inline int TabCtrl_GetCurSel(HWND tab)
{
    return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
}
// Returns the tab selected before. -1 means either that none was selected or that `index` is out
// of range, in which case the selection stays as it was.
inline int TabCtrl_SetCurSel(HWND tab, int index)
{
    return static_cast<int>(SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
}
inline BOOL TabCtrl_GetItemRect(HWND tab, int index, RECT* rect)
{
    return static_cast<BOOL>(SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
// With `larger` FALSE a control rectangle shrinks to its display area; with TRUE a display area
// grows to the control rectangle it needs.
inline void TabCtrl_AdjustRect(HWND tab, BOOL larger, RECT* rect)
{
    SendMessageA(tab, TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}

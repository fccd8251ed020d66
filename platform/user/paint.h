// Painting windows: device contexts over a window's pixels, the update region each window
// keeps, and WM_PAINT. Every top-level window paints into a surface of its own; a child
// paints into its top-level window's surface, clipped to the part of it that shows.
#pragma once

#include "gdi/gdi.h"
#include "kernel/types.h"

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // the background is still to be erased: WM_ERASEBKGND returned 0
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// A DC for the client area (GetDC) or the whole window (GetWindowDC), clipped to what of
// it shows; ReleaseDC gives it back (1, or 0 for a DC that is not the window's).
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// BeginPaint draws a pending frame (WM_NCPAINT), takes the update region, which leaves the
// window valid, and erases it through WM_ERASEBKGND when it was invalidated with erase.
// Its DC draws only inside the update region.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Update regions, in client coordinates. Invalidating a window without WS_CLIPCHILDREN
// invalidates the children it covers too.
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// The update region's kind (NULLREGION ...), copied into `region`.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

// The Win32 surface of painting: invalidation, validation, the update region, UpdateWindow,
// RedrawWindow, BeginPaint and EndPaint.
#include "user/WindowSurface.h"

#include "user/Window.h"

#include "gdi/DrawingObjects.h"

using namespace vl::user;
using vl::gdi::Region;

namespace {

// The part a call names: the region, else the rectangle, else all of the client area.
bool PartOf(const Window& w, const RECT* rect, HRGN hrgn, Region* part)
{
    // A region takes precedence over a rectangle when both are given. If it can't be read the
    // result is false, and the public calls then return FALSE without changing the window.
    if (hrgn)
        return vl::gdi::ReadRegion(hrgn, part);
    *part = Region(rect ? *rect : ClientBounds(w));
    return true;
}

// RDW_ALLCHILDREN wins when both child flags are set; with neither, WS_CLIPCHILDREN on the window
// decides.
Reach ReachOf(UINT flags)
{
    return (flags & RDW_ALLCHILDREN) ? Reach::AllChildren : (flags & RDW_NOCHILDREN) ? Reach::NoChildren : Reach::ByStyle;
}

bool Invalidate(HWND hwnd, const RECT* rect, HRGN hrgn, bool erase)
{
    Guard guard(Lock());
    if (!hwnd) {
        // A null window stands for every window, so the rectangle and region are ignored and each
        // client area is invalidated whole.
        for (HWND each : AllWindows())
            InvalidateLocked(*FindWindowObject(each), nullptr, erase);
        return true;
    }
    Window* w = CheckWindow(hwnd);
    Region part;
    if (!w || !PartOf(*w, rect, hrgn, &part))
        return false;
    InvalidateRegionLocked(*w, part, erase, Reach::ByStyle);
    return true;
}

bool Validate(HWND hwnd, const RECT* rect, HRGN hrgn)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    Region part;
    if (!w || !PartOf(*w, rect, hrgn, &part))
        return false;
    // Passing nullptr is more than passing the full client rectangle: it also drops a pending
    // erase and frame, while a named part is only subtracted from the update region.
    ValidateRegionLocked(*w, (rect || hrgn) ? &part : nullptr, Reach::NoChildren);
    return true;
}

// Erases a pending background now, through WM_ERASEBKGND on a DC over the update region;
// true when the window's procedure erased it.
bool EraseNow(HWND hwnd)
{
    Region update;
    {
        Guard guard(Lock());
        Window* w = FindWindowObject(hwnd);
        if (!w || !w->eraseNeeded)
            return true;
        // Cleared under the lock before the message goes out, so a nested call made while the
        // background is being erased returns at once. The update region is only copied, so the
        // window still needs its WM_PAINT.
        w->eraseNeeded = false;
        update = w->update;
    }
    HDC hdc = OpenWindowDC(hwnd, true, &update);
    const bool erased = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) != 0;
    CloseWindowDC(hwnd, hdc);
    return erased;
}

// Tests and clears the flag in one hold of the lock, so one request leads to one WM_NCPAINT.
bool TakeFrame(HWND hwnd)
{
    Guard guard(Lock());
    Window* w = FindWindowObject(hwnd);
    if (!w || !w->frameNeeded)
        return false;
    w->frameNeeded = false;
    return true;
}

void PaintFrameIfDue(HWND hwnd)
{
    // The lock is free again by now, as the window procedure may call back into painting. A wParam
    // of 1 means the whole frame.
    if (TakeFrame(hwnd))
        SendMessageA(hwnd, WM_NCPAINT, 1, 0);
}

// A window that has been destroyed counts as not due, so callers may pass handles collected
// earlier.
bool PaintIsDue(HWND hwnd)
{
    Guard guard(Lock());
    Window* w = FindWindowObject(hwnd);
    return w && NeedsPaint(*w) && IsShown(hwnd);
}

// The window and, as `reach` says, its descendants, parents first.
std::vector<HWND> Subtree(HWND hwnd, Reach reach)
{
    std::vector<HWND> out{hwnd};
    if (reach == Reach::NoChildren)
        return out;
    WalkWindows(hwnd, [&](HWND h, int) {
        out.push_back(h);
        return true;
    });
    if (reach == Reach::ByStyle) {
        // A window with WS_CLIPCHILDREN paints apart from its children: they are not updated with it.
        Guard guard(Lock());
        const Window* w = FindWindowObject(hwnd);
        if (w && (w->style & WS_CLIPCHILDREN))
            out.resize(1);
    }
    return out;
}

} // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return Invalidate(hwnd, rect, nullptr, erase != FALSE);
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    return Invalidate(hwnd, nullptr, region, erase != FALSE);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    return Validate(hwnd, rect, nullptr);
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    return Validate(hwnd, nullptr, region);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    bool invalid;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return FALSE;
        // The bounds are read before any erasing, and the lock ends with this block because
        // EraseNow sends a message.
        invalid = !w->update.Empty();
        if (rect)
            *rect = w->update.Bounds();
    }
    if (invalid && erase)
        EraseNow(hwnd);
    return invalid;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    Region update;
    {
        Guard guard(Lock());
        if (!CheckWindow(hwnd))
            return ERROR;
        update = FindWindowObject(hwnd)->update;
    }
    if (!vl::gdi::WriteRegion(region, update))
        return ERROR;
    // The region has been written by now, so the caller gets it as it was before the window
    // procedure ran.
    if (!update.Empty() && erase)
        EraseNow(hwnd);
    return update.Kind();
}

BOOL UpdateWindow(HWND hwnd)
{
    {
        Guard guard(Lock());
        if (!CheckWindow(hwnd))
            return FALSE;
    }
    // Sends WM_PAINT straight to the procedure instead of waiting for the queue to be empty. With
    // nothing due the call still succeeds.
    if (PaintIsDue(hwnd))
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    if (!hwnd) {
        // The calling thread's top-level windows are collected first, so that no window procedure
        // runs inside the enumeration. The rectangle and region are dropped, and RDW_ALLCHILDREN
        // overrides RDW_NOCHILDREN.
        std::vector<HWND> tops;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM l) {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&tops));
        for (HWND top : tops)
            RedrawWindow(top, nullptr, nullptr, flags | RDW_ALLCHILDREN);
        return TRUE;
    }
    const Reach reach = ReachOf(flags);
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        Region part;
        if (!w || !PartOf(*w, rect, region, &part))
            return FALSE;
        const bool whole = !rect && !region;
        // RDW_INVALIDATE wins when RDW_VALIDATE is set too. The frame flags act on this window
        // alone, not on the children that `reach` adds.
        if (flags & RDW_INVALIDATE) {
            InvalidateRegionLocked(*w, part, (flags & RDW_ERASE) != 0, reach);
            if (flags & RDW_FRAME)
                w->frameNeeded = true;
        } else if (flags & RDW_VALIDATE) {
            ValidateRegionLocked(*w, whole ? nullptr : &part, reach);
            if (flags & RDW_NOFRAME)
                w->frameNeeded = false;
        }
        // Comes after the invalidation, so RDW_NOERASE cancels both an older erase request and one
        // made by RDW_ERASE in the same call.
        if (flags & RDW_NOERASE)
            w->eraseNeeded = false;
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        for (HWND each : Subtree(hwnd, reach)) {
            // Asked afresh for each window, since painting an earlier one may have validated,
            // hidden or destroyed it.
            if (!PaintIsDue(each))
                continue;
            if (flags & RDW_UPDATENOW) {
                SendMessageA(each, WM_PAINT, 0, 0);
            } else {
                // RDW_ERASENOW alone paints the frame and background but leaves the update region,
                // so WM_PAINT still follows later.
                PaintFrameIfDue(each);
                EraseNow(each);
            }
        }
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    {
        Guard guard(Lock());
        if (!CheckWindow(hwnd))
            return nullptr;
    }
    // Sent before the update region is taken and without the lock. The procedure may invalidate
    // more or destroy the window, which is why the window is looked up again below.
    PaintFrameIfDue(hwnd);
    Region update;
    bool erase;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return nullptr;
        update = w->update;
        erase = w->eraseNeeded;
        // Emptying the region here is what stops further WM_PAINT messages; anything invalidated
        // during painting starts a new region.
        w->update = {};
        w->eraseNeeded = false;
    }
    *paint = {};
    paint->hdc = OpenWindowDC(hwnd, true, &update);
    // The bounding box may cover clean pixels: parts (0,0,10,10) and (50,50,60,60) give
    // (0,0,60,60).
    paint->rcPaint = update.Bounds();
    // fErase ends up TRUE when the procedure returned 0, which leaves the background to the
    // caller. With no erase pending it stays FALSE.
    if (erase)
        paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // BeginPaint has already emptied the update region, so only the DC is left to close.
    return CloseWindowDC(hwnd, paint->hdc);
}

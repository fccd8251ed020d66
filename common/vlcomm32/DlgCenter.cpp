// Centring a window over another one's client area, or over the desktop.
#include "vlcomm32.h"

#include "user/user.h"

extern "C" BOOL WINAPI DlgCenter(HWND window, HWND reference, int dy)
{
    if (!IsWindow(reference))
        reference = GetDesktopWindow();
    RECT area = {};
    GetClientRect(reference, &area);
    // A child is placed in its parent's client coordinates, which the rectangle already uses, so
    // it is not mapped to the screen.
    const bool isChild = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) && GetParent(window) == reference;
    if (!isChild)
        MapWindowPoints(reference, nullptr, reinterpret_cast<POINT*>(&area), 2);

    RECT own = {};
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // A width of 200 over an area from 100 to 500 gives 100 + (400 - 200) / 2 = 200.
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2 + dy;
    return MoveWindow(window, x, y, width, height, TRUE);
}

// A window with its children, as a PNG file.
#include "present/Presenter.h"

#include "user/WindowSurface.h"

#include "gdi/Png.h"

#include <algorithm>
#include <cerrno>

namespace vl::present {

int SnapshotWindow(HWND hwnd, const std::string& hostPath)
{
    HWND top;
    RECT area;
    std::shared_ptr<gdi::Surface> surface = user::TopLevelSurface(hwnd);
    if (!surface || !user::WindowInSurface(hwnd, &top, &area))
        return EINVAL;
    // Clipping to the surface keeps the row copies below within its pixels; any part of the window
    // beyond its top-level window is cut off.
    area = gdi::Intersection(area, surface->Bounds());
    // Each side is at least 1, so a window clipped to nothing still gives an image.
    gdi::Surface crop(std::max<LONG>(area.right - area.left, 1), std::max<LONG>(area.bottom - area.top, 1));
    for (int y = area.top; y < area.bottom; ++y)
        std::copy_n(surface->Row(y) + area.left, area.right - area.left, crop.Row(y - area.top));
    return gdi::WritePng(crop, hostPath);
}

} // namespace vl::present

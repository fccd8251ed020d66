// Presenters show the top-level windows' surfaces somewhere. One is chosen per process, on
// the first window change after the library is loaded: headless (the default, nothing is
// shown), or X11 when VL_PRESENTER=x11, or when DISPLAY is set and VL_PRESENTER is not
// "headless". The window manager's listeners call it on the thread that made the change.
#pragma once

#include "user/user.h"

#include <memory>
#include <string>

namespace vl::present {

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual const char* Name() const = 0;
    // Each for a top-level window.
    virtual void Shown(HWND hwnd) = 0;
    virtual void Hidden(HWND hwnd) = 0;
    virtual void Placed(HWND hwnd) = 0;  // moved or resized
    virtual void Damaged(HWND hwnd) = 0;
    virtual void Destroyed(HWND hwnd) = 0;  // the handle may be stale already
};

// The process's presenter, chosen on first use.
Presenter& ThePresenter();

// An X display's presenter (X11Presenter.cpp); nullptr when the display cannot be opened.
std::unique_ptr<Presenter> OpenX11Presenter();

// Writes the window with its children, as its top-level window's surface shows them, to a
// PNG file. Returns 0, or an errno (EINVAL for a bad window).
int SnapshotWindow(HWND hwnd, const std::string& hostPath);

} // namespace vl::present

// Choosing the presenter and telling it of the top-level windows' changes.
#include "present/Presenter.h"

#include "user/WindowSeams.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vl::present {

namespace {

class HeadlessPresenter final : public Presenter {
public:
    const char* Name() const override { return "headless"; }
    void Shown(HWND) override {}
    void Hidden(HWND) override {}
    void Placed(HWND) override {}
    void Damaged(HWND) override {}
    void Destroyed(HWND) override {}
};

bool WantsX11()
{
    const char* choice = std::getenv("VL_PRESENTER");
    if (choice && std::strcmp(choice, "x11") == 0)
        return true;
    const char* display = std::getenv("DISPLAY");
    return display && *display && !(choice && std::strcmp(choice, "headless") == 0);
}

std::unique_ptr<Presenter> Choose()
{
    if (WantsX11()) {
        if (auto x11 = OpenX11Presenter())
            return x11;
        std::fprintf(stderr, "vlpresent: cannot open the X display; windows stay headless\n");
    }
    return std::make_unique<HeadlessPresenter>();
}

bool IsTopLevelWindow(HWND hwnd)
{
    return IsWindow(hwnd) && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
}

void Tell(HWND hwnd, vl::user::WindowChange change)
{
    using C = vl::user::WindowChange;
    if (change == C::Destroyed) {
        ThePresenter().Destroyed(hwnd);
        return;
    }
    if (!IsTopLevelWindow(hwnd))
        return;
    switch (change) {
    case C::Visibility:
        if (IsWindowVisible(hwnd))
            ThePresenter().Shown(hwnd);
        else
            ThePresenter().Hidden(hwnd);
        break;
    case C::Geometry: ThePresenter().Placed(hwnd); break;
    case C::Damaged: ThePresenter().Damaged(hwnd); break;
    default: break;
    }
}

// Loading the library is what puts a presenter behind the windows.
const int kListener = vl::user::AddWindowListener(Tell);

} // namespace

Presenter& ThePresenter()
{
    (void)kListener;
    // Made once and kept to the end of the process: its thread may outlive any owner.
    static Presenter* presenter = Choose().release();
    return *presenter;
}

} // namespace vl::present

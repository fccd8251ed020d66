// The X11 presenter: each visible top-level window is an X window showing its surface.
// One X connection, used only by the presenter's own thread. Window threads hand it copies
// of their pixels and placements; X input goes back through the window manager's input
// entry and queues, never straight into a window procedure.
#include "present/Presenter.h"
#include "present/X11Keys.h"

#include "user/Input.h"
#include "user/ModalLoop.h"
#include "user/WindowSurface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

namespace vl::present {

namespace {

// What the X side should show of one top-level window.
struct Shown {
    ::Window xwindow = 0;
    RECT rect{};
    bool visible = false;
    bool placed = true;  // rect changed since the X window last followed it
    bool damaged = true;
    bool gone = false;
    std::string title;
    std::vector<gdi::Pixel> pixels;
    int width = 0;
    int height = 0;
};

class X11Presenter final : public Presenter {
public:
    explicit X11Presenter(Display* display) : m_display(display)
    {
        m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        // A display that goes away leaves the windows headless instead of ending the process.
        XSetIOErrorExitHandler(m_display, [](Display*, void* self) { static_cast<X11Presenter*>(self)->m_lost = true; }, this);
        if (pipe(m_wake) != 0)
            m_wake[0] = m_wake[1] = -1;
        std::thread([this] { Run(); }).detach();
    }

    const char* Name() const override { return "x11"; }
    void Shown(HWND hwnd) override { Change(hwnd, [](struct Shown& s) { s.visible = true; s.damaged = true; }); }
    void Hidden(HWND hwnd) override { Change(hwnd, [](struct Shown& s) { s.visible = false; }); }
    void Placed(HWND hwnd) override { Change(hwnd, [](struct Shown&) {}); }
    void Damaged(HWND hwnd) override { Change(hwnd, [](struct Shown&) {}); }
    void Destroyed(HWND hwnd) override
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            auto it = m_windows.find(hwnd);
            if (it == m_windows.end())
                return;
            it->second.gone = true;
        }
        Wake();
    }

private:
    // On the window's thread: takes the window's placement and a copy of its pixels.
    template <typename F>
    void Change(HWND hwnd, F edit)
    {
        RECT rect;
        if (!GetWindowRect(hwnd, &rect))
            return;
        std::shared_ptr<gdi::Surface> surface = user::TopLevelSurface(hwnd);
        char title[256];
        GetWindowTextA(hwnd, title, sizeof title);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            struct Shown& s = m_windows[hwnd];
            edit(s);
            s.title = title;
            s.visible = s.visible && !IsIconic(hwnd);
            if (!EqualRect(&s.rect, &rect))
                s.rect = rect, s.placed = true;
            if (surface && surface->Width() > 0 && surface->Height() > 0) {
                s.width = surface->Width();
                s.height = surface->Height();
                s.pixels.assign(surface->Row(0), surface->Row(0) + static_cast<size_t>(s.width) * s.height);
                s.damaged = true;
            }
        }
        Wake();
    }

    void Wake()
    {
        const char byte = 1;
        if (m_wake[1] >= 0 && write(m_wake[1], &byte, 1) < 0) {
            // A full pipe already holds a wake-up.
        }
    }

    void Run()
    {
        const int xfd = ConnectionNumber(m_display);
        while (!m_lost) {
            Reconcile();
            while (!m_lost && XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                Handle(event);
            }
            XFlush(m_display);
            pollfd fds[2] = {{xfd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents & POLLIN) {
                char buffer[64];
                if (read(m_wake[0], buffer, sizeof buffer) < 0)
                    continue;
            }
        }
    }

    // Makes the X windows match what the window threads asked for.
    void Reconcile()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            struct Shown& s = it->second;
            if (s.gone) {
                if (s.xwindow)
                    XDestroyWindow(m_display, s.xwindow);
                it = m_windows.erase(it);
                continue;
            }
            if (s.visible && !s.xwindow)
                Create(s);
            if (s.xwindow) {
                if (s.placed && s.rect.right > s.rect.left && s.rect.bottom > s.rect.top)
                    XMoveResizeWindow(m_display, s.xwindow, s.rect.left, s.rect.top, s.rect.right - s.rect.left,
                                      s.rect.bottom - s.rect.top);
                s.placed = false;
                if (s.visible)
                    XMapWindow(m_display, s.xwindow);
                else
                    XUnmapWindow(m_display, s.xwindow);
                if (s.visible && s.damaged)
                    Put(s);
            }
            ++it;
        }
    }

    void Create(struct Shown& s)
    {
        const int screen = DefaultScreen(m_display);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = BlackPixel(m_display, screen);
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                                KeyReleaseMask | StructureNotifyMask;
        s.xwindow = XCreateWindow(m_display, RootWindow(m_display, screen), s.rect.left, s.rect.top,
                                  std::max<LONG>(s.rect.right - s.rect.left, 1), std::max<LONG>(s.rect.bottom - s.rect.top, 1),
                                  0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
        XSetWMProtocols(m_display, s.xwindow, &m_deleteWindow, 1);
        // Where the window manager allows it, the window stays where the layer put it.
        XSizeHints hints{};
        hints.flags = USPosition | PPosition;
        hints.x = s.rect.left;
        hints.y = s.rect.top;
        XSetWMNormalHints(m_display, s.xwindow, &hints);
        XStoreName(m_display, s.xwindow, s.title.c_str());
        s.placed = false;
    }

    void Put(struct Shown& s)
    {
        s.damaged = false;
        if (s.pixels.empty())
            return;
        const int screen = DefaultScreen(m_display);
        XImage* image = XCreateImage(m_display, DefaultVisual(m_display, screen), 24, ZPixmap, 0,
                                     reinterpret_cast<char*>(s.pixels.data()), s.width, s.height, 32, s.width * 4);
        if (!image)
            return;
        XPutImage(m_display, s.xwindow, DefaultGC(m_display, screen), image, 0, 0, 0, 0, s.width, s.height);
        image->data = nullptr;  // the pixels stay ours
        XDestroyImage(image);
    }

    // The window and where on the screen an event of its X window happened.
    bool Locate(::Window xwindow, int x, int y, HWND* hwnd, POINT* screen)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto& [h, s] : m_windows) {
            if (s.xwindow == xwindow) {
                *hwnd = h;
                *screen = {s.rect.left + x, s.rect.top + y};
                return true;
            }
        }
        return false;
    }

    static UINT ButtonMessage(unsigned button, bool down)
    {
        switch (button) {
        case Button1: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case Button2: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        case Button3: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        default: return 0;
        }
    }

    void Handle(XEvent& event)
    {
        HWND hwnd;
        POINT screen;
        switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) {
                std::lock_guard<std::mutex> guard(m_lock);
                for (auto& [h, s] : m_windows)
                    if (s.xwindow == event.xexpose.window && s.visible)
                        Put(s);
            }
            break;
        case ButtonPress:
        case ButtonRelease:
            if (const UINT message = ButtonMessage(event.xbutton.button, event.type == ButtonPress);
                message && Locate(event.xbutton.window, event.xbutton.x, event.xbutton.y, &hwnd, &screen))
                user::InjectMouse(message, screen);
            break;
        case MotionNotify:
            if (Locate(event.xmotion.window, event.xmotion.x, event.xmotion.y, &hwnd, &screen))
                user::InjectMouse(WM_MOUSEMOVE, screen);
            break;
        case KeyPress:
        case KeyRelease:
            Key(event.xkey, event.type == KeyPress);
            break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == m_deleteWindow &&
                Locate(event.xclient.window, 0, 0, &hwnd, &screen))
                user::RunOnWindowThread(hwnd, [hwnd] { SendMessageA(hwnd, WM_CLOSE, 0, 0); });
            break;
        default:
            break;
        }
    }

    void Key(XKeyEvent& key, bool down)
    {
        char text[8] = {};
        KeySym keysym = 0;
        const int length = XLookupString(&key, text, sizeof text - 1, &keysym, nullptr);
        if (const UINT vk = VirtualKeyForKeysym(keysym)) {
            user::InjectKey(vk, down);
            return;
        }
        // A character without a key of its own arrives as the character.
        if (down && length == 1)
            user::InjectChar(text[0]);
    }

    Display* m_display;
    std::atomic<bool> m_lost{false};
    Atom m_deleteWindow;
    int m_wake[2] = {-1, -1};
    std::mutex m_lock;  // guards m_windows
    std::map<HWND, struct Shown> m_windows;
};

} // namespace

std::unique_ptr<Presenter> OpenX11Presenter()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    // Xlib's own handler ends the process; ours returns, and the exit handler then marks the
    // presenter's connection lost. Process-wide, set once here: no other part of the layer uses X.
    XSetIOErrorHandler([](Display*) { return 0; });
    // A request about a window the server has already dropped is no reason to end either.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return std::make_unique<X11Presenter>(display);
}

} // namespace vl::present

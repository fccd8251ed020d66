// The X11 presenter under a private Xvfb: a window shows on the display, a click through
// the X server reaches a child window, and closing the X window sends WM_CLOSE.
#include "present/Presenter.h"
#include "support/Argv.h"

#include "user/support/WindowTest.h"

#include "support/ScopedEnv.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Drives the X11 presenter from the far side of a real X server. PrivateDisplay starts Xvfb and
// keeps a second client connection to it, through which the tests list windows, read pixels and
// send events. The fixture points DISPLAY at that server before any window is made. Results arrive
// asynchronously, as X state or as flags set by the window procedures, so the tests wait for them
// with PumpUntil, which keeps the thread's messages moving meanwhile.
extern char** environ;

namespace {

// Searches PATH entry by entry, as a shell would, and returns an empty string when no executable
// Xvfb is found; the fixture takes that as the signal to skip.
std::string FindXvfb()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty entry is passed over, since it would otherwise turn into "/Xvfb" in the root
        // directory.
        if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0)
            return dir + "/Xvfb";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

// An Xvfb of the test's own on a display number nobody uses.
class PrivateDisplay {
public:
    // Looks for a free display number and returns true once a connection to the new server is
    // open. The search begins at a number taken from the process id, so tests running side by side
    // tend to start apart: process 1234 begins at 100 + 1234 % 400 = 134. It gives up after 50
    // numbers, or at once if the program cannot be spawned.
    bool Start(const std::string& xvfb)
    {
        for (int n = 100 + getpid() % 400, tries = 0; tries < 50; ++n, ++tries) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            // A lock file or a socket means that some server holds this number, or once did.
            if (std::filesystem::exists(lock) || std::filesystem::exists(socket))
                continue;
            m_name = ":" + std::to_string(n);
            std::vector<std::string> args{xvfb, m_name, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-ac"};
            std::vector<char*> argv = vl::test::ArgvOf(args);
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            // Descriptors 1 and 2 are the server's output and error streams; sending them to
            // /dev/null keeps its chatter out of the test log.
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
            const int spawned = posix_spawn(&m_pid, xvfb.c_str(), &quiet, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&quiet);
            if (spawned != 0)
                return false;
            // The server needs time before it listens, so a successful connection serves as the
            // ready signal. 200 tries 25 ms apart give it about five seconds.
            for (int wait = 0; wait < 200; ++wait) {
                if (Display* d = XOpenDisplay(m_name.c_str())) {
                    m_display = d;
                    return true;
                }
                int status;
                // WNOHANG only looks whether the server has already exited. If it has, this call
                // also reaps it, and clearing m_pid keeps the destructor from signalling a process
                // id that may belong to someone else by then.
                if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                    m_pid = 0;
                    break;  // lost the race for this number: try the next
                }
                usleep(25000);
            }
        }
        return false;
    }

    ~PrivateDisplay()
    {
        // The connection is closed while the server still runs, because Xlib ends the whole
        // process by default when it finds its server gone.
        if (m_display)
            XCloseDisplay(m_display);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Waiting after the signal reaps the child, so no zombie stays behind for the rest of
            // the test run.
            waitpid(m_pid, nullptr, 0);
        }
    }

    const std::string& Name() const { return m_name; }
    Display* Connection() const { return m_display; }

private:
    std::string m_name;
    pid_t m_pid = 0;
    Display* m_display = nullptr;
};

// Set by the window procedures, which run on the test's own thread while it pumps, so plain bools
// need no lock.
bool clicked = false;
bool closed = false;

// Acts as a minimal push button: releasing the left button over it posts WM_COMMAND to the parent,
// with the control id in the low word and zero as the notification code.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP)
        PostMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), 0), reinterpret_cast<LPARAM>(hwnd));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == 7)
        clicked = true;
    if (message == WM_CLOSE) {
        closed = true;
        // Returning without DefWindowProcA keeps the window alive on WM_CLOSE, so the test can
        // destroy it later and watch the X window go separately.
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Pumps the thread's messages until `done` holds or about five seconds pass.
template <typename F>
bool PumpUntil(F done)
{
    // 250 rounds of at most 20 ms make the five seconds. The timeout matters for conditions that
    // live in the X server, since a change there need not wake this thread with a message.
    for (int i = 0; i < 250 && !done(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        test::Pump();
    }
    // The condition is evaluated once more here, so `done` must give the same answer when asked
    // again.
    return done();
}

// The top-level X windows that are mapped.
std::vector<::Window> MappedWindows(Display* d)
{
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::vector<::Window> out;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
            out.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return out;
}

// Reads one pixel as its low 24 bits. A failed read returns all ones, which no masked value can
// equal, so callers can simply compare and try again.
unsigned long PixelOf(Display* d, ::Window w, int x, int y)
{
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// Delivers a synthetic button event with coordinates relative to `w`. The mask must fit the event
// type, as the server passes the event to clients that selected that mask on the window.
void SendButton(Display* d, ::Window w, int type, int x, int y)
{
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.display = d;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(d);
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.button = Button1;
    e.xbutton.same_screen = True;
    XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
}

// Each test gets an X server of its own and the X11 presenter, or is skipped without Xvfb.
class X11Presenter : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string xvfb = FindXvfb();
        if (xvfb.empty())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(display.Start(xvfb));
        // The display name is known only after Start, which is why these settings are optionals
        // filled here and not plain members.
        m_env.emplace("DISPLAY", display.Name().c_str());
        m_presenter.emplace("VL_PRESENTER", "x11");
    }

    // Declared before the environment settings and so destroyed after them: the variables are
    // dropped while the server is still up.
    PrivateDisplay display;

private:
    std::optional<vl::test::ScopedEnv> m_env;
    std::optional<vl::test::ScopedEnv> m_presenter;
};

TEST_F(X11Presenter, AClickThroughTheServerReachesAChildAndClosingTheXWindowSendsClose)
{
    WNDCLASSA main{};
    main.lpfnWndProc = MainProc;
    main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    main.lpszClassName = "SmokeMain";
    RegisterClassA(&main);
    WNDCLASSA button{};
    button.lpfnWndProc = ButtonProc;
    button.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
    button.lpszClassName = "SmokeButton";
    RegisterClassA(&button);

    HWND top = CreateWindowExA(0, "SmokeMain", "Smoke", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "SmokeButton", "OK", WS_CHILD | WS_VISIBLE, 20, 20, 80, 30, top,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    test::Pump();
    EXPECT_STREQ(vl::present::ThePresenter().Name(), "x11");

    Display* d = display.Connection();
    std::vector<::Window> shown;
    // The lambda refreshes `shown` on each poll, so after success it holds the very list that met
    // the condition.
    ASSERT_TRUE(PumpUntil([&] { return (shown = MappedWindows(d)).size() == 1; }));
    const ::Window xwindow = shown.front();

    // The child's middle, in the X window's coordinates (its window rectangle's).
    POINT p{40, 15};
    // (40, 15) is half of the child's 80 by 30. The top window stands at (100, 100) on the screen,
    // so taking 100 off each screen coordinate gives the position inside the X window.
    ClientToScreen(child, &p);
    // The X window shows the surface: the child's background where the child is.
    EXPECT_TRUE(PumpUntil([&] { return PixelOf(d, xwindow, p.x - 100, p.y - 100) == 0x000080ul; }));
    SendButton(d, xwindow, ButtonPress, p.x - 100, p.y - 100);
    SendButton(d, xwindow, ButtonRelease, p.x - 100, p.y - 100);
    // Xlib buffers requests, and the wait that follows makes no call on this connection, so
    // without the flush the click might never leave the process.
    XFlush(d);
    EXPECT_TRUE(PumpUntil([] { return clicked; }));

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = xwindow;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    // This is the message a window manager sends when the user closes a window: WM_PROTOCOLS
    // carrying the WM_DELETE_WINDOW atom in its first long.
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events that client selected.
    XSendEvent(d, xwindow, False, NoEventMask, &close);
    XFlush(d);
    EXPECT_TRUE(PumpUntil([] { return closed; }));

    DestroyWindow(top);
    EXPECT_TRUE(PumpUntil([&] { return MappedWindows(d).empty(); }));
}

TEST_F(X11Presenter, BringingAWindowForwardRaisesItsXWindow)
{
    WNDCLASSA plain{};
    plain.lpfnWndProc = DefWindowProcA;
    plain.lpszClassName = "SmokeStack";
    RegisterClassA(&plain);
    HWND first = CreateWindowExA(0, "SmokeStack", "First", WS_OVERLAPPED | WS_VISIBLE, 50, 50, 200, 150, nullptr,
                                 nullptr, nullptr, nullptr);
    Display* d = display.Connection();
    std::vector<::Window> shown;
    // The first window is awaited alone, so that its X id is known for certain before a second one
    // appears.
    ASSERT_TRUE(PumpUntil([&] { return (shown = MappedWindows(d)).size() == 1; }));
    const ::Window firstX = shown.front();
    HWND second = CreateWindowExA(0, "SmokeStack", "Second", WS_OVERLAPPED | WS_VISIBLE, 80, 80, 200, 150, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return (shown = MappedWindows(d)).size() == 2; }));
    ASSERT_NE(shown.back(), firstX) << "the newer window starts on top";

    BringWindowToTop(first);
    // The X server lists the root's children bottom first.
    EXPECT_TRUE(PumpUntil([&] { return (shown = MappedWindows(d)).size() == 2 && shown.back() == firstX; }));
    DestroyWindow(second);
    DestroyWindow(first);
}

} // namespace

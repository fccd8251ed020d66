// A window class whose procedure writes down every message it gets, so that tests compare
// the order of what arrived with what is expected. Windows are named by their creation
// caption; handlers can be given per window name and message.
#pragma once

#include "user/user.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test {

// One window procedure logs every message and then lets a test's handler answer it or passes it on
// to DefWindowProcA. MakeWindow announces the caption through Creating before the window exists,
// so that messages sent ahead of WM_NCCREATE get a name too. Tests then run Pump and ask for the
// log by window name or by message. All windows share one Recorder, whose lock guards log,
// handlers and names, and the queries return copies.
struct Logged {
    std::string window;
    UINT message;
    WPARAM wParam;
    // Kept as a raw value: where it was a pointer, as in WM_NCCREATE, what it pointed to may be
    // gone when the log is read.
    LPARAM lParam;
};

class Recorder {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, WPARAM, LPARAM)>;

    static Recorder& Get()
    {
        static Recorder recorder;
        return recorder;
    }

    // Registers `className` (once per process) with the recording procedure.
    static void Register(const char* className, UINT style = 0, int wndExtra = 0)
    {
        WNDCLASSA wc{};
        wc.style = style;
        wc.lpfnWndProc = &Recorder::Proc;
        wc.cbWndExtra = wndExtra;
        wc.lpszClassName = className;
        RegisterClassA(&wc);
    }

    // Names go as well, so a window still alive is logged as "?" afterwards and its handlers no
    // longer match. Clear empties only the log.
    void Reset()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log.clear();
        m_handlers.clear();
        m_names.clear();
    }

    // A second handler for the same name and message replaces the first. Windows with the same
    // name share their handlers.
    void On(const std::string& window, UINT message, Handler handler)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_handlers[{window, message}] = std::move(handler);
    }

    // "window:message" for each message of `messages` in arrival order.
    std::vector<std::string> Sequence(const std::set<UINT>& messages)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::string> out;
        for (const Logged& l : m_log) {
            if (messages.count(l.message))
                out.push_back(l.window + ":" + NameOf(l.message));
        }
        return out;
    }

    std::vector<Logged> Of(const std::string& window, UINT message)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<Logged> out;
        for (const Logged& l : m_log) {
            if (l.window == window && l.message == message)
                out.push_back(l);
        }
        return out;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log.clear();
    }

    std::string Name(HWND hwnd)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_names.find(hwnd);
        return it == m_names.end() ? "?" : it->second;
    }

    // A message without an entry becomes its decimal number. Adding an entry changes the text that
    // Sequence returns, and expectations written with the number must change with it.
    static std::string NameOf(UINT message)
    {
        static const std::map<UINT, const char*> names = {
            {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
            {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
            {WM_ENABLE, "WM_ENABLE"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_CANCELMODE, "WM_CANCELMODE"},
            {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
            {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_NCCREATE, "WM_NCCREATE"},
            {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
            {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"},
            {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_SYSCHAR, "WM_SYSCHAR"},
            {WM_TIMER, "WM_TIMER"}, {WM_PAINT, "WM_PAINT"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
            {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
            {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
            {WM_RBUTTONUP, "WM_RBUTTONUP"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
            {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
            {WM_CLOSE, "WM_CLOSE"}, {WM_QUIT, "WM_QUIT"}, {WM_USER, "WM_USER"}, {WM_USER + 1, "WM_USER+1"}, {WM_USER + 2, "WM_USER+2"},
            {WM_USER + 3, "WM_USER+3"},
        };
        auto it = names.find(message);
        return it == names.end() ? std::to_string(message) : it->second;
    }

    // The caption of the window the calling thread is making now.
    static std::string& Creating()
    {
        // One per thread, so threads that create windows at the same time do not mix up their
        // names.
        thread_local std::string name;
        return name;
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return Get().Handle(hwnd, message, wParam, lParam);
    }

private:
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Copied under the lock but called after its release. A handler or DefWindowProcA may send
        // further messages, which come back into Handle on the same thread, and std::mutex cannot
        // be locked twice by one thread.
        Handler handler;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (message == WM_NCCREATE) {
                const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
                // Overwrites an older entry, since names stay after a window is destroyed and its
                // handle value may come back for a new one.
                m_names[hwnd] = cs->lpszName ? cs->lpszName : "";
            } else if (!m_names.count(hwnd) && !Creating().empty()) {
                m_names[hwnd] = Creating();  // WM_GETMINMAXINFO comes before the name
            }
            // Looks before indexing: operator[] would add an empty name for an unknown window, and
            // the branch above would then never name it.
            const std::string name = m_names.count(hwnd) ? m_names[hwnd] : "?";
            // Logged before it is handled, so messages sent during the handling come later in the
            // log.
            m_log.push_back({name, message, wParam, lParam});
            auto it = m_handlers.find({name, message});
            if (it != m_handlers.end())
                handler = it->second;
        }
        if (handler) {
            // Only an empty optional goes on to the default handling; a result of 0 is an answer
            // and ends here.
            if (std::optional<LRESULT> result = handler(hwnd, wParam, lParam))
                return *result;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    std::mutex m_lock;
    std::vector<Logged> m_log;
    std::map<std::pair<std::string, UINT>, Handler> m_handlers;
    std::map<HWND, std::string> m_names;
};

// Handles everything waiting in the calling thread's queue.
inline void Pump()
{
    MSG msg;
    // PeekMessageA does not remove WM_PAINT while the window has an update region. A handler that
    // answers WM_PAINT without validating would therefore keep this loop running forever.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The name must not be null, as it is assigned to a std::string. For a child window, id takes the
// menu parameter's place as its control identifier.
inline HWND MakeWindow(const char* name, DWORD style, HWND parent = nullptr, int x = 0, int y = 0, int cx = 100,
                       int cy = 50, const char* cls = "Recorder", LONG_PTR id = 0)
{
    Recorder::Creating() = name;
    HWND hwnd = CreateWindowExA(0, cls, name, style, x, y, cx, cy, parent, reinterpret_cast<HMENU>(id), nullptr, nullptr);
    // Left set, it would also name the next unknown window whose message reaches this thread.
    Recorder::Creating().clear();
    return hwnd;
}

// Destroys what a test left of the calling thread's windows.
inline void DestroyThreadWindows()
{
    // Collected first and destroyed afterwards, so the set of windows does not change while it is
    // being enumerated. Children are not listed; they go with their parents.
    std::vector<HWND> tops;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM l) {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&tops));
    for (HWND h : tops)
        DestroyWindow(h);
    // Empties the queue, so no message is left over for what this thread does next.
    Pump();
}

} // namespace test

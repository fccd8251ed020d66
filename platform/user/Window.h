// Inside the window manager: the class and window objects and the table that maps window
// handles to them. Not for other areas; they use user.h and the seam headers.
#pragma once

#include "user/user.h"
#include "user/WindowSeams.h"

#include "gdi/Region.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vl::user {

// Guards every class, window and queue of the process. Never held while a window
// procedure, hook or timer procedure runs, so any thread may take it at any time.
std::recursive_mutex& Lock();
using Guard = std::lock_guard<std::recursive_mutex>;

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    HINSTANCE module = nullptr;
    bool global = false;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr;  // a resource id or the caller's string, kept as given
    std::vector<BYTE> extra;
    int windows = 0;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    DWORD threadId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // the desktop for top-level windows
    HWND owner = nullptr;
    std::vector<HWND> children;  // top of the z-order first
    RECT rect{};                 // in the parent's client coordinates
    RECT client{};               // relative to the window's top-left corner
    RECT normalRect{};           // where a restored window goes, in parent coordinates
    std::string text;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;     // a child's control id
    HMENU menu = nullptr;  // a top-level window's menu
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::map<std::string, HANDLE> props;
    HFONT font = nullptr;
    vl::gdi::Region update;  // client coordinates
    bool eraseNeeded = false;
    bool frameNeeded = false;  // WM_NCPAINT is due
    bool captionActive = false;  // as the last WM_NCACTIVATE left it
    bool destroying = false;
    HWND lastActivePopup = nullptr;
    std::shared_ptr<void> surface;
};

// Call these with Lock() held; a Window* stays valid only while it is held.
Window* FindWindowObject(HWND hwnd);
// As FindWindowObject, and sets ERROR_INVALID_WINDOW_HANDLE when there is none, or
// ERROR_ACCESS_DENIED for a window of another process on the desktop.
Window* CheckWindow(HWND hwnd);
// As CheckWindow, and sets ERROR_ACCESS_DENIED for a window of another thread.
Window* CheckOwnWindow(HWND hwnd);
// Makes a window in a free slot with a new generation; nullptr with the error set when
// every slot is taken.
Window* NewWindow();
// Frees the slot; its handle is stale from now on.
void FreeWindow(HWND hwnd);
Window& Desktop();
// Every window of the process, the desktop excepted.
std::vector<HWND> AllWindows();

// Tree helpers, also with the lock held.
bool IsTopLevel(const Window& w);
HWND TopLevelOf(HWND hwnd);
bool IsDescendant(HWND ancestor, HWND hwnd);
bool IsShown(HWND hwnd);  // visible with every ancestor
POINT ClientOrigin(HWND hwnd);  // screen coordinates of the client area's top-left
// The client area's top-left in the parent's client coordinates (WM_MOVE's point).
POINT ClientOriginInParent(const Window& w);
void Unlink(Window& w);
// Puts `w` into its parent's child list after `after` (HWND_TOP, HWND_BOTTOM or a sibling),
// keeping topmost windows above the others.
void LinkAt(Window& w, HWND after);

// The client rectangle the window's frame leaves for a window rectangle.
RECT ClientFromStyle(DWORD style, DWORD exStyle, const RECT& windowRect);

// Marks part of the client area (all of it for nullptr) as needing paint.
void InvalidateLocked(Window& w, const RECT* rect, bool erase);
// The whole window, frame and children included, as showing or sizing it needs.
void InvalidateWindowLocked(Window& w);
bool NeedsPaint(const Window& w);
// The first window of the queue's thread to paint, parents before their children; nullptr
// when none is.
struct Queue;
HWND WindowToPaint(const Queue& queue, HWND filter, bool (*matches)(HWND filter, HWND hwnd));

// Copies as much of `text` as fits, always terminated; the count copied.
int CopyTextCut(std::string_view text, LPSTR buffer, int bufferMax);

// Classes (WindowClass.cpp): by name or atom, the module's own class before a global one.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE module);

// Removes a window that has had its last message: from the tree, its timers, the focus,
// activation and capture state, then frees its handle.
void ForgetWindow(Window& w);

// A thread that ends takes its windows with it, without messages.
void DiscardWindowsOf(DWORD threadId);

// Tells the window listeners; call without Lock() held.
void NotifyListeners(HWND hwnd, WindowChange change);

// Calls the window's procedure with the lock released; 0 for a handle that is stale.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace vl::user

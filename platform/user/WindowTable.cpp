/*
 * Maps window handles to Window objects through a table of slots. A slot's index and generation go
 * into the handle, so a handle whose slot has been reused no longer matches the window there.
 * Windows refer to parents and children by handle, and the tree functions climb by looking up each
 * parent in turn. Only CallWindowProcedure takes Lock() itself; the rest use the shared table
 * without locking, so callers hold the lock and keep it while they use a returned pointer.
 */
#include "user/Window.h"

#include "user/WindowHandles.h"
#include "user/WindowSeams.h"
#include "user/desktop/RemoteWindow.h"

#include "kernel/KernelObject.h"

#include <algorithm>

#include <unistd.h>

namespace vl::user {

namespace {

// The layout of handles is in WindowHandles.h.
struct Slot {
    std::unique_ptr<Window> window;
    uint32_t generation = 0;
};

// Where a new slot's generations start: different in every process, so that a process
// taking a gone process's place does not hand out the handles that one had.
uint32_t FirstGeneration()
{
    // Unsigned multiplication wraps, and it moves neighbouring process ids far apart: ids 1 and 2
    // give 2654435761 and 1013904226.
    static const uint32_t seed = static_cast<uint32_t>(::getpid()) * 2654435761u;
    return seed;
}

struct Table {
    std::vector<Slot> slots{1};  // slot 0 is never used: no handle is 0
    // Indexes of slots whose window is gone; the one freed last is reused first.
    std::vector<size_t> freeSlots;
};

Table& TheTable()
{
    // Owned by Lock(); never destroyed, as threads may end after static destruction.
    static Table* table = new Table;
    return *table;
}

} // namespace

// Recursive, so code already holding it can call CallWindowProcedure, which locks again.
std::recursive_mutex& Lock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

Window* FindWindowObject(HWND hwnd)
{
    if (!HasHandleShape(hwnd))
        return nullptr;
    // The first call creates the desktop window and may grow the slot vector, so it comes before
    // the size check and before a reference to a slot is taken.
    Desktop();
    Table& t = TheTable();
    const size_t index = SlotOf(hwnd);
    if (index >= t.slots.size())
        return nullptr;
    Slot& slot = t.slots[index];
    // The whole handle is compared, not just the index: after a slot is reused, a handle with the
    // earlier generation finds nothing.
    if (!slot.window || slot.window->handle != hwnd)
        return nullptr;
    return slot.window.get();
}

Window* CheckWindow(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        // Another process's window is seen only through the calls the desktop serves.
        const bool remote = desktop::IsRemoteHandle(hwnd) && desktop::RemoteRecord(hwnd);
        SetLastError(remote ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    }
    return w;
}

// Narrower than CheckWindow: a window of this process that belongs to another thread also gives
// null, with ERROR_ACCESS_DENIED.
Window* CheckOwnWindow(HWND hwnd)
{
    Window* w = CheckWindow(hwnd);
    if (w && w->threadId != kernel::CurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return w;
}

// Null with ERROR_NOT_ENOUGH_MEMORY once all slots are taken. The new window has its handle but is
// in no parent's child list; LinkAt does that. This must not call Desktop(), whose static
// initialiser runs through here.
Window* NewWindow()
{
    Table& t = TheTable();
    size_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else if (t.slots.size() < kSlotCount) {
        index = t.slots.size();
        t.slots.emplace_back();
        t.slots.back().generation = (FirstGeneration() + static_cast<uint32_t>(index)) % kGenerationCount;
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Slot& slot = t.slots[index];
    // Stepped before use, so a reused slot gives a different handle from last time: a slot
    // starting at 7 hands out 8, then 9. After kGenerationCount - 1 comes 0.
    slot.generation = (slot.generation + 1) % kGenerationCount;
    slot.window = std::make_unique<Window>();
    slot.window->handle = MakeWindowHandle(static_cast<uint32_t>(index), slot.generation, desktop::OwnPlace());
    return slot.window.get();
}

// The handle must name a live window, as nothing is checked; a second call would list the index
// twice and give one slot to two windows. Parent and child lists are left alone.
void FreeWindow(HWND hwnd)
{
    Table& t = TheTable();
    const size_t index = SlotOf(hwnd);
    t.slots[index].window.reset();
    t.freeSlots.push_back(index);
}

Window& Desktop()
{
    static Window* desktop = [] {
        Window& d = *NewWindow();
        d.style = WS_VISIBLE | WS_CLIPCHILDREN;
        const SIZE screen = ScreenSize();
        d.rect = {0, 0, screen.cx, screen.cy};
        d.client = d.rect;
        d.text = "";
        return &d;
    }();
    return *desktop;
}

std::vector<HWND> AllWindows()
{
    std::vector<HWND> all;
    // Fetched before the loop, because creating the desktop inside it could grow the vector being
    // walked.
    const HWND desktop = Desktop().handle;
    for (const Slot& slot : TheTable().slots) {
        if (slot.window && slot.window->handle != desktop)
            all.push_back(slot.window->handle);
    }
    return all;
}

bool IsTopLevel(const Window& w)
{
    return w.parent == Desktop().handle;
}

// For a button in a dialog on the desktop this gives the dialog. A window without a parent gives
// itself; a broken link in the chain gives null.
HWND TopLevelOf(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    while (w && !IsTopLevel(*w) && w->parent)
        w = FindWindowObject(w->parent);
    return w ? w->handle : nullptr;
}

// A window is not its own descendant. The ancestor's handle is only compared, never looked up.
bool IsDescendant(HWND ancestor, HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    while (w && w->parent) {
        if (w->parent == ancestor)
            return true;
        w = FindWindowObject(w->parent);
    }
    return false;
}

bool IsShown(HWND hwnd)
{
    for (Window* w = FindWindowObject(hwnd); w; w = FindWindowObject(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return false;
    }
    return hwnd != nullptr;
}

// Adds up each level's window position and client offset, leaving out the parentless root. A
// window at 100 with client offset 4, holding a child at 10 with offset 1, gives the child 115.
POINT ClientOrigin(HWND hwnd)
{
    POINT origin{0, 0};
    for (Window* w = FindWindowObject(hwnd); w && w->parent; w = FindWindowObject(w->parent)) {
        origin.x += w->rect.left + w->client.left;
        origin.y += w->rect.top + w->client.top;
    }
    return origin;
}

POINT ClientOriginInParent(const Window& w)
{
    return {w.rect.left + w.client.left, w.rect.top + w.client.top};
}

void Unlink(Window& w)
{
    if (Window* parent = FindWindowObject(w.parent))
        std::erase(parent->children, w.handle);
}

// The front of the child list is the top of the stack. The band is chosen by w.exStyle, so
// WS_EX_TOPMOST must be set or cleared before the call, even for HWND_TOPMOST.
void LinkAt(Window& w, HWND after)
{
    Window* parent = FindWindowObject(w.parent);
    if (!parent)
        return;
    std::vector<HWND>& list = parent->children;
    // Taken out first, so a move leaves no duplicate, and before the iterators below are made,
    // since erasing would invalidate them.
    std::erase(list, w.handle);
    auto isTopmost = [](HWND h) {
        Window* s = FindWindowObject(h);
        return s && (s->exStyle & WS_EX_TOPMOST);
    };
    // The band the window may stand in: topmost windows above all the others.
    const auto bandStart = (w.exStyle & WS_EX_TOPMOST) ? list.begin()
                                                        : std::find_if_not(list.begin(), list.end(), isTopmost);
    const auto bandEnd = (w.exStyle & WS_EX_TOPMOST) ? std::find_if_not(list.begin(), list.end(), isTopmost)
                                                      : list.end();
    // Also the place used when `after` is not in the list.
    auto position = bandStart;
    if (after == HWND_BOTTOM) {
        position = bandEnd;
    } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
        auto it = std::find(list.begin(), list.end(), after);
        // With topmost T1, T2 above A, B, an ordinary window put after T1 is clamped to just below
        // T2, and a topmost one put after B also lands just below T2.
        if (it != list.end())
            position = std::clamp(it + 1, bandStart, bandEnd);
    }
    list.insert(position, w.handle);
}

// The result is relative to the window's own top left corner, not to its parent.
RECT ClientFromStyle(DWORD style, DWORD exStyle, const RECT& windowRect)
{
    RECT client{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & (WS_BORDER | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXBORDER);
    InflateRect(&client, -frame, -frame);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so both must be present; a plain
    // non-zero test would give bordered windows a caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        client.top += GetSystemMetrics(SM_CYCAPTION);
    if (exStyle & WS_EX_CLIENTEDGE)
        InflateRect(&client, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    // A window too small for its frame gets an empty client area, not an inverted one: 6 wide with
    // a frame of 4 gives left 4 and right 2, so right becomes 4.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

// The lock covers only the lookup and is let go before the procedure runs, as that may take long
// or wait for other threads. An unknown window returns 0 with the error CheckWindow set.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return 0;
        proc = w->proc;
    }
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

} // namespace vl::user

/*
 * Keeps a surface with each window, passes window changes on to registered listeners and walks the
 * window tree for a visitor. Window data is read and written under the window manager's Lock(),
 * the listener list under its own mutex. Listeners and visitors are called from copies with
 * neither lock held by this code, so they may call back into these functions.
 */
#include "user/WindowSeams.h"

#include "user/Window.h"

#include <algorithm>

namespace vl::user {

namespace {

struct Listeners {
    std::mutex lock;  // guards list and next
    std::vector<std::pair<int, WindowListener>> list;
    int next = 1;
};

Listeners& TheListeners()
{
    static auto* listeners = new Listeners;
    return *listeners;
}

void Walk(HWND hwnd, int depth, const std::function<bool(HWND, int)>& visit, bool* stop)
{
    std::vector<HWND> children;
    {
        Guard guard(Lock());
        Window* w = FindWindowObject(hwnd);
        if (!w)
            return;
        // A visit may change the tree: a child destroyed meanwhile is still visited from this
        // copy, but Walk then finds no window and goes no deeper.
        children = w->children;
    }
    for (HWND child : children) {
        if (*stop)
            return;
        if (!visit(child, depth)) {
            *stop = true;
            return;
        }
        Walk(child, depth + 1, visit, stop);
    }
}

} // namespace

bool SetWindowSurface(HWND hwnd, std::shared_ptr<void> surface)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return false;
    w->surface = std::move(surface);
    return true;
}

std::shared_ptr<void> GetWindowSurface(HWND hwnd)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    return w ? w->surface : nullptr;
}

int AddWindowListener(WindowListener listener)
{
    Listeners& l = TheListeners();
    std::lock_guard<std::mutex> guard(l.lock);
    l.list.emplace_back(l.next, std::move(listener));
    return l.next++;
}

void RemoveWindowListener(int id)
{
    Listeners& l = TheListeners();
    std::lock_guard<std::mutex> guard(l.lock);
    std::erase_if(l.list, [id](const auto& entry) { return entry.first == id; });
}

void NotifyListeners(HWND hwnd, WindowChange change)
{
    // A listener removed while this round runs can still be called once more from the copy.
    std::vector<WindowListener> copy;
    {
        Listeners& l = TheListeners();
        std::lock_guard<std::mutex> guard(l.lock);
        for (auto& entry : l.list)
            copy.push_back(entry.second);
    }
    for (auto& listener : copy)
        listener(hwnd, change);
}

void WalkWindows(HWND root, const std::function<bool(HWND, int depth)>& visit)
{
    bool stop = false;
    Walk(root ? root : GetDesktopWindow(), 0, visit, &stop);
}

} // namespace vl::user

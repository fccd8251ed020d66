// The update region of each window: what WM_PAINT is made from and what BeginPaint takes.
// One model serves InvalidateRect and RedrawWindow, the queue and the paint DCs.
#include "user/Queue.h"

#include "user/WindowSurface.h"

namespace vl::user {

// Moves the client rectangle to the origin: {10, 30, 210, 130} becomes {0, 0, 200, 100}.
RECT ClientBounds(const Window& w)
{
    return {0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

namespace {

void WakePainter(const Window& w)
{
    // A thread without a queue is not woken, but the update region stays recorded in the window.
    if (auto queue = QueueOf(w.threadId))
        Wake(*queue, QS_PAINT);
}

// `part` in the window's client coordinates, as seen in a child's client coordinates.
gdi::Region InChild(const gdi::Region& part, const Window& child)
{
    // For a child whose client origin is (20, 10) in its parent, (30, 15, 50, 40) becomes (10, 5,
    // 30, 30).
    gdi::Region r = part;
    const POINT origin = ClientOriginInParent(child);
    r.Translate(-origin.x, -origin.y);
    return r;
}

bool ReachesChildren(const Window& w, Reach reach)
{
    return reach == Reach::AllChildren || (reach == Reach::ByStyle && !(w.style & WS_CLIPCHILDREN));
}

} // namespace

void InvalidateRegionLocked(Window& w, const gdi::Region& part, bool erase, Reach reach)
{
    gdi::Region inside = part;
    inside.Intersect(ClientBounds(w));
    for (const RECT& r : inside.Rects())
        w.update.Add(r);
    if (!inside.Empty()) {
        // An earlier erase request survives a later invalidation that doesn't ask for one.
        w.eraseNeeded = w.eraseNeeded || erase;
        WakePainter(w);
    }
    if (!ReachesChildren(w, reach))
        return;
    for (HWND child : w.children) {
        Window* c = FindWindowObject(child);
        // A hidden child is skipped with its whole subtree. Children get the unclipped `part` and
        // clip it to their own bounds; under ByStyle each level checks its own WS_CLIPCHILDREN.
        if (c && (c->style & WS_VISIBLE))
            InvalidateRegionLocked(*c, InChild(part, *c), erase, reach == Reach::AllChildren ? reach : Reach::ByStyle);
    }
}

void ValidateRegionLocked(Window& w, const gdi::Region* part, Reach reach)
{
    if (!part) {
        w.update = {};
        w.eraseNeeded = false;
        w.frameNeeded = false;
    } else {
        for (const RECT& r : part->Rects())
            w.update.Subtract(r);
        // While some of the region is left, the erase stays pending for that rest.
        if (w.update.Empty())
            w.eraseNeeded = false;
    }
    if (!ReachesChildren(w, reach))
        return;
    for (HWND child : w.children) {
        if (Window* c = FindWindowObject(child)) {
            const gdi::Region mine = part ? InChild(*part, *c) : gdi::Region();
            // A null part stays null all the way down, so whole validation clears the frame and
            // erase flags of each window reached. Unlike invalidation, this includes hidden
            // children.
            ValidateRegionLocked(*c, part ? &mine : nullptr, reach == Reach::AllChildren ? reach : Reach::ByStyle);
        }
    }
}

void InvalidateLocked(Window& w, const RECT* rect, bool erase)
{
    InvalidateRegionLocked(w, gdi::Region(rect ? *rect : ClientBounds(w)), erase, Reach::ByStyle);
}

void InvalidateWindowLocked(Window& w)
{
    w.frameNeeded = true;
    InvalidateRegionLocked(w, gdi::Region(ClientBounds(w)), true, Reach::AllChildren);
    for (HWND child : w.children) {
        if (Window* c = FindWindowObject(child))
            c->frameNeeded = true;
    }
    // Needed when the client area is empty: InvalidateRegionLocked then wakes nobody, yet the
    // frame is still due.
    WakePainter(w);
}

bool NeedsPaint(const Window& w)
{
    return !w.update.Empty() || w.frameNeeded;
}

HWND WindowToPaint(const Queue& queue, HWND filter, bool (*matches)(HWND filter, HWND hwnd))
{
    // Depth first from the desktop, so that a parent erases before its children paint.
    std::vector<HWND> pending(Desktop().children.rbegin(), Desktop().children.rend());
    while (!pending.empty()) {
        const HWND hwnd = pending.back();
        pending.pop_back();
        Window* w = FindWindowObject(hwnd);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        // Windows of other threads are not returned, but their children are still searched, as a
        // child may belong to this thread.
        if (w->threadId == queue.threadId && NeedsPaint(*w) && matches(filter, hwnd))
            return hwnd;
        // Pushed in reverse so that the first child is popped next. With siblings A and B and a
        // child A1 of A, the order is A, A1, B.
        pending.insert(pending.end(), w->children.rbegin(), w->children.rend());
    }
    return nullptr;
}

bool TakeUpdateState(HWND hwnd, UpdateState* state)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    // A window with only its frame pending gives false, and frameNeeded is left as it is in either
    // case.
    if (!w || w->update.Empty())
        return false;
    if (state)
        *state = {w->update.Bounds(), w->eraseNeeded};
    w->update = {};
    w->eraseNeeded = false;
    return true;
}

} // namespace vl::user

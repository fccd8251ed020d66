// Tracking a menu: TrackPopupMenu and the menu bar share one loop, the layer's modal loop
// with MSGF_MENU, which reads the keys and the mouse while the menus are open.
#include "user/MenuTracking.h"

#include "user/MenuWindows.h"
#include "user/ModalLoop.h"

#include <cctype>
#include <mutex>
#include <vector>

namespace vl::user {

namespace {

struct Level {
    HMENU menu;
    HWND window;
};

// Lives on the stack of the thread that tracks; other threads reach it only through the
// fields under g_mutex.
struct Tracking {
    // Tracking a menu bar leaves the flags at 0, so its owner gets the notifications.
    HWND owner = nullptr;
    UINT flags = 0;
    HMENU bar = nullptr;   // when tracking a window's menu bar
    HMENU root = nullptr;  // when tracking a pop-up
    // The bar item last opened or selected; it stays set when its pop-up closes, so the keyboard
    // can go on from there.
    int barItem = -1;
    std::vector<Level> levels;  // the open pop-ups, outermost first
    // Ends the loop at the next KeepRunning; with chosen still 0 it means the menu was dismissed.
    bool done = false;
    UINT chosen = 0;
    // Guarded by g_mutex:
    HMENU shown = nullptr;
    // Set by Request on the calling thread and taken back by KeepRunning on the tracking thread,
    // which alone touches done and chosen.
    bool requested = false;
    UINT requestedId = 0;
};

std::mutex g_mutex;
Tracking* g_active = nullptr;  // guarded by g_mutex; at most one menu is tracked at a time

void Notify(const Tracking& t, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sent rather than posted, so the owner has finished its handler, and any change it makes to
    // the menu, before tracking goes on.
    if (!(t.flags & TPM_NONOTIFY))
        SendMessageA(t.owner, message, wParam, lParam);
}

void SetShown(Tracking& t)
{
    // The levels belong to the tracking thread; this copy of the outermost handle is what other
    // threads read, so it must follow each change of the levels.
    std::lock_guard<std::mutex> lock(g_mutex);
    t.shown = t.levels.empty() ? nullptr : t.levels.front().menu;
}

const MenuItem* ItemOf(const Level& level, int index)
{
    // The result points into the pop-up's own view, so it must not be used after that level is
    // closed.
    const MenuView* view = PopupView(level.window);
    if (!view || index < 0 || index >= static_cast<int>(view->items.size()))
        return nullptr;
    return &view->items[static_cast<size_t>(index)];
}

void SendSelect(const Tracking& t, HMENU menu, int index, const MenuItem& item)
{
    const UINT flags = item.Flags() | MF_HILITE;
    // WM_MENUSELECT names a command by its id but an item with a sub-menu by its position: the
    // third item, if it opens one, is sent as 2.
    const UINT id = item.subMenu ? static_cast<UINT>(index) : item.id;
    Notify(t, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu));
}

void CloseFrom(Tracking& t, size_t depth)
{
    // Innermost first, until `depth` levels are left; 0 closes them all.
    while (t.levels.size() > depth) {
        DestroyWindow(t.levels.back().window);
        t.levels.pop_back();
    }
    // The outermost pop-up keeps the mouse capture while any is open, so clicks outside the menus
    // still reach the loop.
    if (t.levels.empty())
        ReleaseCapture();
    else
        SetCapture(t.levels.front().window);
    SetShown(t);
}

bool OpenPopup(Tracking& t, HMENU menu, int index, POINT at, UINT align)
{
    // Must come before ViewMenu: owners commonly fill in, check or grey items in answer to this
    // message, and the window shows the view taken afterwards.
    Notify(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index < 0 ? 0 : index, FALSE));
    const std::optional<MenuView> view = ViewMenu(menu);
    if (!view)
        return false;
    HWND window = OpenPopupWindow(t.owner, *view, at, align);
    if (!window)
        return false;
    t.levels.push_back({menu, window});
    SetCapture(t.levels.front().window);
    SetShown(t);
    return true;
}

void Select(Tracking& t, size_t depth, int index)
{
    const Level& level = t.levels[depth];
    // Mouse moves within one item end here, so the owner is not sent WM_MENUSELECT again for each
    // of them.
    if (PopupSelection(level.window) == index)
        return;
    SetPopupSelection(level.window, index);
    // Index -1 clears the selection and has no item to report.
    if (const MenuItem* item = ItemOf(level, index))
        SendSelect(t, level.menu, index, *item);
}

// The next item the keyboard may land on, going `step` from `from` with wrap-around.
int NextSelectable(const Level& level, int from, int step)
{
    const MenuView* view = PopupView(level.window);
    const int count = view ? static_cast<int>(view->items.size()) : 0;
    // With nothing selected, start just outside the list: going down from -1 tries item 0 first,
    // going up from count tries the last one.
    int at = from >= 0 ? from : step > 0 ? -1 : count;
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the sum from going negative: with four items, up from 0 gives (0 - 1
        // + 4) % 4 = 3, and down from 3 gives 0. After count steps the starting item itself has
        // been tried.
        at = (at + step + count) % count;
        if (IsItemEnabled(view->items[static_cast<size_t>(at)]))
            return at;
    }
    return -1;
}

void Choose(Tracking& t, UINT id)
{
    t.done = true;
    t.chosen = id;
}

// Opens the sub-menu of the selected item of the innermost pop-up, selecting its first
// item when the keyboard opened it.
bool OpenSelected(Tracking& t, bool selectFirst)
{
    // A copy, because OpenPopup adds to the levels and may move the elements a reference would
    // point at.
    const Level level = t.levels.back();
    const int index = PopupSelection(level.window);
    const MenuItem* item = ItemOf(level, index);
    if (!item || !item->subMenu || !IsItemEnabled(*item))
        return false;
    const RECT box = PopupItemRect(level.window, index);
    // Placed with its top left corner at the item's top right, so the sub-menu opens beside its
    // parent.
    if (!OpenPopup(t, item->subMenu, index, {box.right, box.top}, TPM_LEFTALIGN))
        return false;
    if (selectFirst)
        Select(t, t.levels.size() - 1, NextSelectable(t.levels.back(), -1, 1));
    return true;
}

// Activates the selected item of the innermost pop-up: opens its sub-menu or chooses it.
void Activate(Tracking& t)
{
    const Level& level = t.levels.back();
    const MenuItem* item = ItemOf(level, PopupSelection(level.window));
    // Nothing selected, or a disabled item: the key or letter is ignored and the menu stays open.
    if (!item || !IsItemEnabled(*item))
        return;
    if (item->subMenu)
        OpenSelected(t, true);
    else
        Choose(t, item->id);
}

// Opens bar item `index`'s pop-up (or, for a command on the bar, notes the selection).
void OpenBarItem(Tracking& t, int index, bool openPopup, bool selectFirst)
{
    // Whatever was open closes first, even if the index then proves out of range; in that case
    // barItem keeps its old value.
    CloseFrom(t, 0);
    const std::optional<MenuView> bar = ViewMenu(t.bar);
    if (!bar || index < 0 || index >= static_cast<int>(bar->items.size()))
        return;
    t.barItem = index;
    HiliteMenuBarItem(t.owner, index);
    const MenuItem& item = bar->items[static_cast<size_t>(index)];
    // Reported even when no pop-up follows, so the owner hears of a bar item selected by Alt or
    // F10 alone.
    SendSelect(t, t.bar, index, item);
    if (!openPopup || !item.subMenu || !IsItemEnabled(item))
        return;
    const RECT box = MenuBarItemRect(t.owner, index);
    if (OpenPopup(t, item.subMenu, index, {box.left, box.bottom}, TPM_LEFTALIGN) && selectFirst)
        Select(t, 0, NextSelectable(t.levels.back(), -1, 1));
}

void MoveOnBar(Tracking& t, int step)
{
    const int count = GetMenuItemCount(t.bar);
    // Whether a pop-up is open is read before OpenBarItem closes it, so moving along the bar opens
    // the neighbour's pop-up only if one was open. The index wraps: with five items, left from 0
    // gives (0 - 1 + 5) % 5 = 4.
    if (count > 0)
        OpenBarItem(t, (t.barItem + step + count) % count, !t.levels.empty(), true);
}

void OnKey(Tracking& t, MSG& msg)
{
    const UINT key = static_cast<UINT>(msg.wParam);
    const bool open = !t.levels.empty();
    switch (key) {
    case VK_ESCAPE:
        // Esc steps back one level. On a bar, closing the last pop-up leaves the bar item selected
        // and a second Esc ends the tracking; without a bar, Esc at the outermost pop-up ends it
        // at once.
        if (t.levels.size() > 1 || (t.bar && open))
            CloseFrom(t, t.levels.size() - 1);
        else
            t.done = true;
        return;
    case VK_MENU:
    case VK_F10:
        t.done = true;
        return;
    case VK_UP:
    case VK_DOWN:
        // On a bar with nothing open, either arrow opens the current item's pop-up with its first
        // enabled item selected.
        if (!open && t.bar)
            OpenBarItem(t, t.barItem, true, true);
        else if (open)
            Select(t, t.levels.size() - 1,
                   NextSelectable(t.levels.back(), PopupSelection(t.levels.back().window), key == VK_DOWN ? 1 : -1));
        return;
    case VK_RIGHT:
        // A sub-menu under the selection takes the key first. Failing that, the bar moves on, but
        // only from the bar or its outermost pop-up; deeper down the key does nothing.
        if ((!open || !OpenSelected(t, true)) && t.bar && t.levels.size() <= 1)
            MoveOnBar(t, 1);
        return;
    case VK_LEFT:
        // The reverse of VK_RIGHT: leave a sub-menu first, and move along the bar only from its
        // outermost pop-up.
        if (t.levels.size() > 1)
            CloseFrom(t, t.levels.size() - 1);
        else if (t.bar)
            MoveOnBar(t, -1);
        return;
    case VK_RETURN:
        if (open)
            Activate(t);
        else if (t.bar)
            OpenBarItem(t, t.barItem, true, true);
        return;
    default:
        // Turns the key into a WM_CHAR or WM_SYSCHAR, which comes back through PreTranslate to
        // OnChar. The keys handled above return before this and so produce no character.
        TranslateMessage(&msg);
        return;
    }
}

void OnChar(Tracking& t, char typed)
{
    // The cast matters: tolower is undefined for negative values, which a plain char may hold for
    // letters beyond ASCII.
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
    // With no pop-up open the letter is looked for on the bar; otherwise only the innermost pop-up
    // is searched.
    if (t.levels.empty()) {
        const std::optional<MenuView> bar = ViewMenu(t.bar);
        for (size_t i = 0; bar && i < bar->items.size(); ++i)
            if (MenuMnemonic(bar->items[i].text) == key)
                return OpenBarItem(t, static_cast<int>(i), true, true);
        return;
    }
    const Level& level = t.levels.back();
    const MenuView* view = PopupView(level.window);
    for (size_t i = 0; view && i < view->items.size(); ++i)
        if (MenuMnemonic(view->items[i].text) == key && IsItemEnabled(view->items[i])) {
            // Activate works on the selection, so the item is selected first. The first enabled
            // match wins when two items share a letter.
            Select(t, t.levels.size() - 1, static_cast<int>(i));
            return Activate(t);
        }
}

void OnMouse(Tracking& t, const MSG& msg)
{
    const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN;
    const bool release = msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP;
    // Innermost first, because a sub-menu may overlap the pop-up it came from and lies on top of
    // it.
    for (size_t depth = t.levels.size(); depth-- > 0;) {
        int index;
        if (!PopupItemAt(t.levels[depth].window, msg.pt, &index))
            continue;
        // Inside the pop-up but on no item: the selection and any open sub-menus stay as they are.
        if (index < 0)
            return;
        // Pointing at the item whose sub-menu is already open keeps that sub-menu and those below
        // it. With three levels open, another item of the outermost one closes the two inner
        // levels before it is selected.
        const bool keepsSub = t.levels.size() > depth + 1 && PopupSelection(t.levels[depth].window) == index;
        if (!keepsSub)
            CloseFrom(t, depth + 1);
        Select(t, depth, index);
        const MenuItem* item = ItemOf(t.levels[depth], index);
        if (item && !keepsSub && item->subMenu)
            OpenSelected(t, false);
        else if (item && release && !item->subMenu && IsItemEnabled(*item))
            Choose(t, item->id);
        return;
    }
    if (t.bar) {
        const int index = MenuBarItemAt(t.owner, msg.pt, nullptr);
        if (index >= 0) {
            // A press on the item whose pop-up is open closes the menu. Merely passing over
            // another item opens its pop-up if one was open already, and otherwise just selects
            // it.
            if (press && index == t.barItem && !t.levels.empty())
                t.done = true;
            else if (index != t.barItem || (press && t.levels.empty()))
                OpenBarItem(t, index, press || !t.levels.empty(), false);
            return;
        }
    }
    // A release outside is ignored, so letting go of the button that opened the menu does not
    // dismiss it.
    if (press)
        t.done = true;
}

bool PreTranslate(Tracking& t, MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKey(t, msg);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        OnChar(t, static_cast<char>(msg.wParam));
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Key releases are swallowed too, so the window does not act on the end of a key press
        // that the menu handled.
        return true;
    default:
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            OnMouse(t, msg);
            return true;
        }
        return false;
    }
}

bool KeepRunning(Tracking& t)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // A request to cancel carries id 0, so Choose ends the tracking with nothing chosen.
    if (t.requested) {
        t.requested = false;
        Choose(t, t.requestedId);
    }
    // The owner may be destroyed by its own handlers while the menu is open; that ends the loop as
    // well.
    return !t.done && IsWindow(t.owner);
}

// Runs the loop once `open` has shown the first menu; the chosen command, 0 for none.
template<typename Open>
UINT Track(Tracking& t, bool popup, Open open)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // A second menu, from this thread or another, is refused here before its owner has been
        // sent any message.
        if (g_active) {
            SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
            return 0;
        }
        g_active = &t;
    }
    // Sent after the lock is released: a handler may call TrackedMenu or CancelTracking, which
    // lock the same mutex and would otherwise deadlock.
    Notify(t, WM_ENTERMENULOOP, popup, 0);
    Notify(t, WM_INITMENU, reinterpret_cast<WPARAM>(t.bar ? t.bar : t.root), 0);
    open();
    RunModalLoop([&t] { return KeepRunning(t); }, MSGF_MENU, [&t](MSG& msg) { return PreTranslate(t, msg); });
    // Stands outside the lock below because it ends in SetShown, which takes g_mutex itself.
    CloseFrom(t, 0);
    if (t.bar)
        HiliteMenuBarItem(t.owner, -1);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Must happen before returning, since `t` lives on the caller's stack and other threads
        // reach it through this pointer.
        g_active = nullptr;
    }
    if (IsWindow(t.owner)) {
        // Flags of 0xFFFF with no menu are the standard sign that the menu has closed, on which
        // owners clear their status text.
        Notify(t, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        Notify(t, WM_EXITMENULOOP, popup, 0);
    }
    return t.chosen;
}

// The enabled command item `id` among the menu and its sub-menus.
bool HasCommand(HMENU menu, UINT id, int depth)
{
    const std::optional<MenuView> view = ViewMenu(menu);
    // The depth limit stops the recursion if the menus nest without end; commands sixteen or more
    // levels down are not found.
    for (size_t i = 0; view && depth < 16 && i < view->items.size(); ++i) {
        const MenuItem& item = view->items[i];
        // A disabled pop-up hides everything inside it, as the user could not open it either.
        if (!IsItemEnabled(item))
            continue;
        if (item.subMenu ? HasCommand(item.subMenu, id, depth + 1) : item.id == id)
            return true;
    }
    return false;
}

// Hands the tracking thread a request and wakes its loop.
bool Request(bool choose, UINT id)
{
    HMENU searched;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_active)
            return false;
        // With a bar selected but no pop-up open, the search covers the whole bar.
        searched = g_active->shown ? g_active->shown : g_active->bar;
    }
    if (choose && !(searched && HasCommand(searched, id, 0)))
        return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    // Looked at again because the lock was let go during the search, and the tracking may have
    // ended meanwhile.
    if (!g_active)
        return false;
    g_active->requested = true;
    g_active->requestedId = choose ? id : 0;
    // WM_NULL asks nothing of the owner; its arrival makes a waiting loop turn and see the
    // request.
    PostMessageA(g_active->owner, WM_NULL, 0, 0);
    return true;
}

} // namespace

void TrackMenuBar(HWND hwnd, int index, bool openPopup, bool fromKeyboard)
{
    Tracking t;
    t.owner = hwnd;
    t.bar = MenuOfWindow(hwnd);
    if (!t.bar)
        return;
    const UINT chosen = Track(t, false, [&] {
        OpenBarItem(t, index, openPopup, fromKeyboard);
        const std::optional<MenuView> bar = ViewMenu(t.bar);
        // A command on the bar itself is chosen by the click that reaches it.
        if (bar && openPopup && index >= 0 && index < static_cast<int>(bar->items.size())) {
            const MenuItem& item = bar->items[static_cast<size_t>(index)];
            if (!item.subMenu && IsItemEnabled(item))
                Choose(t, item.id);
        }
    });
    // Posted, so the command is handled after the tracking has been cleared away and its handler
    // may open a menu itself.
    if (chosen)
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

HMENU TrackedMenu()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_active ? g_active->shown : nullptr;
}

bool ChooseTrackedItem(UINT id)
{
    return Request(true, id);
}

bool CancelTracking()
{
    return Request(false, 0);
}

} // namespace vl::user

using namespace vl::user;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS)
{
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    Tracking t;
    t.owner = owner;
    t.flags = flags;
    t.root = menu;
    const UINT chosen = Track(t, true, [&] {
        // If the window cannot be opened there is nothing to track; setting done makes the call
        // end as if dismissed.
        if (!OpenPopup(t, menu, 0, {x, y}, flags))
            t.done = true;
    });
    // With TPM_RETURNCMD the id itself is the result and no WM_COMMAND is posted; 0 means
    // dismissed or failed. Without it, TRUE says that a command was posted.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (!chosen)
        return FALSE;
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    // The reserved argument and the rectangle have no effect.
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

/*
 * Reads a program's windows through window messages and drives them with injected mouse and
 * keyboard input, reporting each failure as what was wanted and what was found instead. A click
 * names a row, a button or a client point; that is first resolved to client coordinates, then
 * ClickAt converts it to the screen, injects the events and waits in WaitIdle for the program to
 * settle. State that belongs to a window's thread, such as focus and menus, is reached through
 * OnWindowThread. Clicks and drags first move the virtual clock on, so the order of clock, input
 * and wait matters. Quit leaves an exit code in an atomic that RequestedExitCode reads back.
 */
#include "WindowTarget.h"

#include "AnswerBook.h"
#include "BarReadings.h"
#include "Lexer.h"
#include "ListViewRows.h"
#include "MenuWalk.h"
#include "TabReading.h"
#include "WindowClassName.h"
#include "WindowSearch.h"
#include "present/Presenter.h"
#include "user/Clock.h"
#include "user/Input.h"
#include "user/MenuTracking.h"
#include "user/ModalLoop.h"
#include "user/ModalSeams.h"
#include "user/WinHelpSeams.h"
#include "user/listcontrols.h"
#include "user/user.h"


#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace vl::automation {

namespace {

// Button messages; only buttons answer them, every other window's default procedure gives 0.
constexpr UINT kBmGetCheck = 0x00F0;
// Describe compares for equality with this value, so the third state of a three-state box (2)
// counts as unchecked.
constexpr LRESULT kBstChecked = 1;

// Bounds on real time, so a hung program fails a script instead of hanging it.
constexpr auto kThreadWait = std::chrono::seconds(5);
// WaitIdle returns quietly when this runs out; its callers are not told that the program was still
// busy.
constexpr auto kIdleWait = std::chrono::seconds(10);
// A drag is split into this many mouse moves, with a wait for idle after each one.
constexpr int kDragSteps = 4;

// -1 while no `quit CODE` has asked for an exit code.
std::atomic<int> requestedExitCode{-1};

// A destroyed window yields thread id 0, which no running thread has, so the answer for it is
// false.
bool OwnedByCallingThread(HWND window)
{
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// Runs `work` on the thread that owns `window` and waits for its result: focus and
// activation belong to that thread. Nothing when the window is gone or its thread hangs.
template <typename T>
std::optional<T> OnWindowThread(HWND window, std::function<T()> work)
{
    // Work for the caller's own window runs directly: queued instead, it would wait for a thread
    // that is itself blocked in the wait below.
    if (OwnedByCallingThread(window))
        return work();
    // Shared between the waiting caller and the work, because the work may still finish after the
    // caller has timed out and returned. For the same reason the callers' lambdas capture their
    // window handles and paths by value.
    struct Result {
        std::mutex lock;
        std::condition_variable done;
        std::optional<T> value;
    };
    auto result = std::make_shared<Result>();
    if (!vl::user::RunOnWindowThread(window, [result, work] {
            T value = work();
            std::lock_guard<std::mutex> guard(result->lock);
            result->value = value;
            result->done.notify_all();
        }))
        return std::nullopt;
    std::unique_lock<std::mutex> guard(result->lock);
    // The predicate covers work that finished before the wait began as well as spurious wake-ups.
    // On a timeout the value is still empty and the caller gets nothing, but the work is not
    // cancelled and may take effect later.
    result->done.wait_for(guard, kThreadWait, [&] { return result->value.has_value(); });
    return result->value;
}

// The messages that read a list box's rows, or a combo box's.
struct ListMessages {
    // The order matters: the two tables below fill these fields by position.
    UINT count, textLength, text, current;
};
constexpr ListMessages kListBoxMessages{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL};
constexpr ListMessages kComboMessages{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL};

enum class ListKind { None, ListBox, ComboBox, ListView, Tabs };

// Sorts a window by its class; the first match wins. ComboLBox, the class of a combo box's list,
// counts as a list box, which lets SelectInCombo recognise the dropped list and measure its rows
// with list box messages.
ListKind KindOf(HWND window)
{
    if (IsClass(window, "ListBox") || IsClass(window, "ComboLBox"))
        return ListKind::ListBox;
    if (IsClass(window, "ComboBox"))
        return ListKind::ComboBox;
    if (IsListView(window))
        return ListKind::ListView;
    if (IsTabControl(window))
        return ListKind::Tabs;
    return ListKind::None;
}

// Row i's text; empty for a row that is not there.
std::string RowText(HWND window, const ListMessages& messages, LRESULT i)
{
    // A bad index answers with -1 (LB_ERR or CB_ERR), so this one test covers both a missing row
    // and an empty one. SelectInCombo relies on it when the combo box reports -1 for no selection.
    const LRESULT length = SendMessageA(window, messages.textLength, static_cast<WPARAM>(i), 0);
    if (length <= 0)
        return {};
    // The length leaves out the terminating zero, hence the extra byte.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    SendMessageA(window, messages.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

// A count of -1, the answer to a failed request, skips the loop and gives an empty list. Pass
// multipleSelection for list boxes alone, since it makes the loop send LB_GETSEL.
std::vector<ListRow> ReadRows(HWND window, const ListMessages& messages, bool multipleSelection)
{
    std::vector<ListRow> rows;
    const LRESULT count = SendMessageA(window, messages.count, 0, 0);
    const LRESULT current = SendMessageA(window, messages.current, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        ListRow row;
        row.cells.push_back(RowText(window, messages, i));
        // LB_GETSEL answers above 0 for a selected row, 0 for an unselected one and -1 on failure,
        // hence the comparison. In the single-selection case a current row of -1 matches no i, so
        // no row is marked.
        row.selected = multipleSelection ? SendMessageA(window, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 : i == current;
        rows.push_back(std::move(row));
    }
    return rows;
}

Outcome NotAList(HWND window)
{
    return Outcome::Failed("a list box, combo box or list view", "a window of class " + ClassOf(window));
}

// An index takes precedence over text and must lie inside the list: with 3 rows, 2 is accepted and
// 3 gives nothing. Text must equal the first cell exactly, case included, and the first of several
// equal rows is taken.
std::optional<uint32_t> RowIndex(const std::vector<ListRow>& rows, const RowRef& row)
{
    if (row.index)
        return *row.index < rows.size() ? row.index : std::nullopt;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].cells.empty() && rows[i].cells[0] == row.text)
            return static_cast<uint32_t>(i);
    }
    return std::nullopt;
}

std::string RowName(const RowRef& row)
{
    return row.index ? "row " + std::to_string(*row.index) : "row " + Quote(row.text);
}

// The centre of a list box row in client coordinates, scrolled into view first as a
// person would.
std::optional<POINT> RowCentre(HWND list, uint32_t index)
{
    RECT client{};
    GetClientRect(list, &client);
    RECT item{};
    // The first pass measures the row and, if it is not wholly visible, scrolls it to the top; the
    // second measures it again, because the first rectangle is out of date after the scroll.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR)
            return std::nullopt;
        if (item.top >= 0 && item.bottom <= client.bottom)
            return POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        SendMessageA(list, LB_SETTOPINDEX, index, 0);
    }
    // Reached when the row still does not fit, for example when it is taller than the list. The
    // clamp keeps the point inside the client area: a row from 0 to 30 in a list 10 high has its
    // centre at 15, which becomes 9.
    return POINT{(item.left + item.right) / 2, std::clamp<LONG>((item.top + item.bottom) / 2, 0, client.bottom - 1)};
}

// A client rectangle starts at 0,0, so half of right and bottom is the centre.
POINT ClientCentre(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// A point of a click or a drag end: a list box or list view row, a client point, or the centre.
Reading<POINT> PointFor(HWND window, const std::optional<Point>& point, const std::optional<RowRef>& row,
                        RowPart part = RowPart::Label)
{
    // An explicit point wins over a row and is taken as it is, without a check against the client
    // area.
    if (point)
        return POINT{static_cast<LONG>(point->x), static_cast<LONG>(point->y)};
    if (!row)
        return ClientCentre(window);
    // List views and tabs have their own readers and measuring functions, so they are settled here
    // before the list box messages further down.
    if (KindOf(window) == ListKind::ListView) {
        const std::optional<uint32_t> index = RowIndex(ReadListViewRows(window), *row);
        if (!index)
            return Outcome::Failed(RowName(*row), "no such row");
        const std::optional<POINT> at = ListViewRowPoint(window, *index, part);
        if (!at)
            return Outcome::Failed(RowName(*row) + (part == RowPart::StateIcon ? " with a state image" : " with a label"),
                                   "no such part on the screen");
        return *at;
    }
    if (KindOf(window) == ListKind::Tabs) {
        const std::optional<uint32_t> tab = RowIndex(ReadTabs(window), *row);
        const std::optional<POINT> centre = tab ? TabCentre(window, *tab) : std::nullopt;
        if (!centre)
            return Outcome::Failed("tab " + RowName(*row), "no such tab");
        return *centre;
    }
    // List views have already returned by now, and among the kinds handled here they alone have
    // state images.
    if (part == RowPart::StateIcon)
        return Outcome::Failed("a state image", "a list box row, which has none");
    if (KindOf(window) != ListKind::ListBox)
        return Outcome::Failed("a list box for " + RowName(*row), "a window of class " + ClassOf(window));
    // The rows are read to match an index or a text; their selection does not matter here, so
    // false will do even for a multiple-selection list.
    const std::optional<uint32_t> index = RowIndex(ReadRows(window, kListBoxMessages, false), *row);
    if (!index)
        return Outcome::Failed(RowName(*row), "no such row");
    const std::optional<POINT> centre = RowCentre(window, *index);
    if (!centre)
        return Outcome::Failed(RowName(*row), "no rectangle for it");
    return *centre;
}

// Gives the down and up messages as a pair; a button other than Right is treated as the left one.
std::pair<UINT, UINT> ButtonMessages(MouseButton button)
{
    return button == MouseButton::Right ? std::pair<UINT, UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}
                                        : std::pair<UINT, UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP};
}

// Modifiers are released in the reverse of the order they were pressed, so they nest: A and B go
// down as A, B and come up as B, A. Each call with down set needs a matching one without it, or
// the keys stay held for later input.
void PressModifiers(KeyModifiers modifiers, bool down)
{
    std::vector<uint8_t> keys = ModifierVirtualKeys(modifiers);
    if (!down)
        std::reverse(keys.begin(), keys.end());
    for (uint8_t key : keys)
        vl::user::InjectKey(key, down);
}

// Pumps the calling thread's own queue, so a test that owns the windows can drive them.
void PumpOwnQueue()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has just removed the quit message, so it is posted again, with its exit
            // code, for the thread's own message loop to find. Returning at once matters: carrying
            // on would fetch the same message again and again.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

// Lists the windows from the front of the Z order to the back, so Quit, which stops at its first
// match, closes the frontmost one that qualifies.
std::vector<HWND> WindowTarget::TopLevelWindows()
{
    std::vector<HWND> windows;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        windows.push_back(w);
    return windows;
}

// Lists direct children, not their descendants.
std::vector<HWND> WindowTarget::Children(HWND window)
{
    std::vector<HWND> children;
    for (HWND w = GetWindow(window, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        children.push_back(w);
    return children;
}

// Collects the facts one call at a time while the window's own thread may be running. The window
// is therefore checked before and after, and a window destroyed in between gives nothing rather
// than a half-filled record.
std::optional<WindowFacts> WindowTarget::Describe(HWND window)
{
    if (!IsWindow(window))
        return std::nullopt;
    WindowFacts facts;
    // Only a WS_CHILD window has a real parent and control id. For a pop-up GetParent would give
    // the owner, and the id slot of a window that is not a child holds its menu.
    const bool child = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0;
    facts.parent = child ? GetParent(window) : nullptr;
    facts.id = child ? static_cast<uint32_t>(GetDlgCtrlID(window)) : 0;
    facts.className = ClassOf(window);
    const int length = GetWindowTextLengthA(window);
    // The buffer has room for the terminating zero, and for a window without text it holds just
    // that zero.
    std::vector<char> text(static_cast<size_t>(std::max(length, 0)) + 1);
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    facts.text = text.data();
    facts.visible = IsWindowVisible(window);
    facts.enabled = IsWindowEnabled(window);
    facts.checked = SendMessageA(window, kBmGetCheck, 0, 0) == kBstChecked;
    RECT rect{};
    GetWindowRect(window, &rect);
    facts.rect = {rect.left, rect.top, rect.right, rect.bottom};
    facts.inner = BarLines(window);
    if (!IsWindow(window))
        return std::nullopt;
    return facts;
}

// GetFocus answers for the calling thread alone, so it has to run on the thread of the foreground
// window. NULL can mean that there is no foreground window, that its thread has no focus, or that
// the thread did not answer in time.
HWND WindowTarget::Focus()
{
    const HWND foreground = GetForegroundWindow();
    if (!foreground)
        return nullptr;
    return OnWindowThread<HWND>(foreground, [] { return GetFocus(); }).value_or(nullptr);
}

// Works as Focus does, since the active window is also kept per thread.
HWND WindowTarget::ActiveWindow()
{
    const HWND foreground = GetForegroundWindow();
    if (!foreground)
        return nullptr;
    return OnWindowThread<HWND>(foreground, [] { return GetActiveWindow(); }).value_or(nullptr);
}

Reading<std::vector<ListRow>> WindowTarget::ReadList(HWND window)
{
    switch (KindOf(window)) {
    case ListKind::ListBox: {
        // In these styles LB_GETCURSEL gives the row with the caret rather than the selection, so
        // each row has to be asked for its own state.
        const bool multiple = (GetWindowLongA(window, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
        return ReadRows(window, kListBoxMessages, multiple);
    }
    case ListKind::ComboBox: return ReadRows(window, kComboMessages, false);
    case ListKind::ListView: return ReadListViewRows(window);
    case ListKind::Tabs: return ReadTabs(window);
    case ListKind::None: break;
    }
    return NotAList(window);
}

Reading<std::vector<ToolbarSlot>> WindowTarget::ReadToolbar(HWND window)
{
    if (!IsToolbar(window))
        return Outcome::Failed("a toolbar", "a window of class " + ClassOf(window));
    return ToolbarSlots(window);
}

// The nested optional keeps three results apart. An empty outer value means the window's thread
// gave no answer, and an empty inner one means there is no menu bar. A path that leads to no item
// is not a failure: the state comes back without present being set.
Reading<MenuItemState> WindowTarget::ReadMenuItem(HWND window, const std::vector<std::string>& path)
{
    const std::optional<std::optional<MenuItemState>> read =
        OnWindowThread<std::optional<MenuItemState>>(window, [window, path]() -> std::optional<MenuItemState> {
            if (!GetMenu(window))
                return std::nullopt;
            MenuItemState state;
            const std::optional<MenuItemFound> item = WalkMenuBar(window, path);
            if (!item)
                return state;
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE;
            // TRUE makes the second argument a position, which is what the walk returns, rather
            // than a command id.
            GetMenuItemInfoA(item->menu, static_cast<UINT>(item->position), TRUE, &info);
            state.present = true;
            state.enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
            state.checked = (info.fState & MFS_CHECKED) != 0;
            // The radio type is a lasting property of an item, so it is reported only while the
            // item is checked and the bullet shows.
            state.radio = state.checked && (info.fType & MFT_RADIOCHECK) != 0;
            return state;
        });
    if (!read)
        return Outcome::Failed("a window with a menu", "it destroyed");
    if (!*read)
        return Outcome::Failed("a menu", "a window without a menu bar");
    return **read;
}

std::vector<MessageBoxRecord> WindowTarget::MessageBoxes()
{
    std::vector<MessageBoxRecord> boxes;
    for (const vl::user::MessageBoxRecord& shown : vl::user::MessageBoxRecords())
        boxes.push_back({shown.owner, shown.caption, shown.text, shown.type});
    return boxes;
}

uint32_t WindowTarget::BeepCount()
{
    return static_cast<uint32_t>(vl::user::MessageBeepCount());
}

std::optional<HelpCall> WindowTarget::LastHelpCall()
{
    const std::vector<vl::user::WinHelpCall> calls = vl::user::WinHelpCalls();
    if (calls.empty())
        return std::nullopt;
    const vl::user::WinHelpCall& last = calls.back();
    return HelpCall{last.file, last.command, static_cast<uint32_t>(last.data)};
}

// Every click of this class goes through here, given in client coordinates. Input goes to the
// screen position, so a window lying on top at that point can receive it instead.
Outcome WindowTarget::ClickAt(HWND window, POINT client, MouseButton button, uint32_t clicks, KeyModifiers modifiers)
{
    POINT screen = client;
    if (!ClientToScreen(window, &screen))
        return Outcome::Failed("a window to click", "it destroyed");
    // Successive clicks must never pair into a double click.
    vl::user::AdvanceVirtualClock(GetDoubleClickTime() + 1);
    const auto [down, up] = ButtonMessages(button);
    PressModifiers(modifiers, true);
    bool taken = vl::user::InjectMouse(WM_MOUSEMOVE, screen);
    // The clock stands still between these clicks, so with clicks at 2 the sequence down, up,
    // down, up can count as a double click. The loop ends at the first event that is not taken.
    for (uint32_t i = 0; i < clicks && taken; ++i)
        taken = vl::user::InjectMouse(down, screen) && vl::user::InjectMouse(up, screen);
    // The modifiers are released before the result is looked at, so a refused click does not leave
    // them held down.
    PressModifiers(modifiers, false);
    WaitIdle();
    if (!taken)
        return Outcome::Failed("a window to take the click", "none there, or its window disabled");
    return Outcome::Done();
}

Outcome WindowTarget::Click(HWND window, const ClickArgs& click)
{
    // A toolbar button takes precedence over a point or a row in the same arguments.
    if (click.toolbarButton) {
        const std::string button = "toolbar button " + std::to_string(*click.toolbarButton);
        if (!IsToolbar(window))
            return Outcome::Failed("a toolbar for " + button, "a window of class " + ClassOf(window));
        const std::optional<POINT> centre = ToolbarButtonCentre(window, *click.toolbarButton);
        if (!centre)
            return Outcome::Failed(button, "no such button shown");
        return ClickAt(window, *centre, click.button, click.clicks, click.modifiers);
    }
    const Reading<POINT> point = PointFor(window, click.point, click.row, click.part);
    if (!point.Ok())
        return point.Failure();
    Outcome clicked = ClickAt(window, point.Value(), click.button, click.clicks, click.modifiers);
    // A list view tells a slow second click from a double click once the double-click time
    // has passed; a person's next action comes later than that.
    if (clicked.Ok() && KindOf(window) == ListKind::ListView) {
        vl::user::AdvanceVirtualClock(GetDoubleClickTime() + 1);
        WaitIdle();
    }
    return clicked;
}

Outcome WindowTarget::Drag(HWND from, HWND to, const DragArgs& drag)
{
    // Both ends are resolved and converted to the screen before the button goes down, so a bad end
    // fails without a half-finished drag.
    const Reading<POINT> start = PointFor(from, drag.from.point, drag.from.row);
    if (!start.Ok())
        return start.Failure();
    const Reading<POINT> end = PointFor(to, drag.to.point, drag.to.row);
    if (!end.Ok())
        return end.Failure();
    POINT a = start.Value(), b = end.Value();
    if (!ClientToScreen(from, &a) || !ClientToScreen(to, &b))
        return Outcome::Failed("the windows of the drag", "one destroyed");
    const auto [down, up] = ButtonMessages(drag.button);
    vl::user::AdvanceVirtualClock(GetDoubleClickTime() + 1);
    if (!vl::user::InjectMouse(WM_MOUSEMOVE, a) || !vl::user::InjectMouse(down, a))
        return Outcome::Failed("a window to press on", "none there, or its window disabled");
    WaitIdle();
    for (int step = 1; step <= kDragSteps; ++step) {
        // Multiplying before dividing keeps the integer steps even and makes the last one land
        // exactly on b: from 10 to 20 the steps are 12, 15, 17 and 20.
        const POINT at{a.x + (b.x - a.x) * step / kDragSteps, a.y + (b.y - a.y) * step / kDragSteps};
        vl::user::InjectMouse(WM_MOUSEMOVE, at);
        WaitIdle();
    }
    // The release goes out whatever became of the moves, so the button is not left held down.
    vl::user::InjectMouse(up, b);
    WaitIdle();
    return Outcome::Done();
}

// Keys go to the focus; a window that holds it already (or whose child does) keeps it.
Outcome WindowTarget::FocusForKeys(HWND window)
{
    // Asks for the focus afresh at each call, because it is used once before the focus is moved
    // and once more to see whether the move worked.
    const auto holds = [&] {
        const HWND focus = Focus();
        return focus && (focus == window || IsChild(window, focus));
    };
    if (holds())
        return Outcome::Done();
    const HWND top = TopLevelOf(*this, window);
    // The top-level window is brought forward first, then the focus is set inside it. The result
    // is ignored because the second look at the focus decides, which also covers a thread that did
    // not answer.
    OnWindowThread<bool>(window, [window, top] {
        SetForegroundWindow(top);
        SetFocus(window);
        return true;
    });
    WaitIdle();
    if (!holds())
        return Outcome::Failed("the focus on the window", "it refused (disabled or hidden)");
    return Outcome::Done();
}

Outcome WindowTarget::TypeText(HWND window, const std::string& text)
{
    if (Outcome focused = FocusForKeys(window); !focused.Ok())
        return focused;
    for (char c : text) {
        UINT key = 0;
        bool shift = false;
        // A character that a key can produce is typed as that key, with Shift if needed, so the
        // program sees real key presses. Any other character is injected directly.
        if (vl::user::KeyForChar(c, &key, &shift)) {
            PressModifiers(shift ? kShift : kNoModifiers, true);
            vl::user::InjectKey(key, true);
            vl::user::InjectKey(key, false);
            PressModifiers(shift ? kShift : kNoModifiers, false);
        } else {
            vl::user::InjectChar(c);
        }
        // A key may move the focus; the next one goes where it is then.
        WaitIdle();
    }
    return Outcome::Done();
}

Outcome WindowTarget::PressKeys(HWND window, const std::vector<KeyStroke>& keys)
{
    if (Outcome focused = FocusForKeys(window); !focused.Ok())
        return focused;
    for (const KeyStroke& stroke : keys) {
        // Modifiers are pressed and released around each stroke, so none carries over to the next.
        PressModifiers(stroke.modifiers, true);
        vl::user::InjectKey(stroke.virtualKey, true);
        vl::user::InjectKey(stroke.virtualKey, false);
        PressModifiers(stroke.modifiers, false);
        WaitIdle();
    }
    return Outcome::Done();
}

Outcome WindowTarget::SetText(HWND window, const std::string& text)
{
    // Sent rather than posted, so the window's answer is available and the text stays valid until
    // it has been handled. No focus is needed, since no keys are involved.
    if (!SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())))
        return Outcome::Failed("the window to take the text", "it refused");
    return Outcome::Done();
}

// Chooses the row as a person would: open the list if needed, find its window, click the row, then
// check that the combo box took it.
Outcome WindowTarget::SelectInCombo(HWND combo, uint32_t index)
{
    // The two style bits form a number, 1 for simple, 2 for drop-down and 3 for drop-down list, so
    // CBS_DROPDOWNLIST serves as the mask for all three.
    const DWORD kind = static_cast<DWORD>(GetWindowLongA(combo, GWL_STYLE)) & CBS_DROPDOWNLIST;
    HWND list = nullptr;
    if (kind == CBS_SIMPLE) {
        for (HWND child : Children(combo)) {
            if (GetDlgCtrlID(child) == IDC_COMBO_LIST)
                list = child;
        }
    } else {
        // The field is clicked only while the list is closed, because a click on the button of an
        // open one would close it.
        if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) {
            RECT client{};
            GetClientRect(combo, &client);
            // Aims at the middle of the arrow button, taken to be as wide as a scroll bar: with a
            // client width of 120 and a bar of 16, x is 112.
            const POINT button{client.right - GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom / 2};
            if (Outcome opened = ClickAt(combo, button, MouseButton::Left, 1, kNoModifiers); !opened.Ok())
                return opened;
        }
        if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0))
            return Outcome::Failed("the combo box's list dropped down", "it closed");
        // The dropped list is a pop-up of its own, shown just below the field.
        RECT field{};
        GetWindowRect(combo, &field);
        for (HWND top : TopLevelWindows()) {
            RECT rect{};
            GetWindowRect(top, &rect);
            // Other list boxes may be open at the same time, so class, visibility and position
            // must all match: the list's left edge and top have to meet the field's left edge and
            // bottom exactly.
            if (KindOf(top) == ListKind::ListBox && IsWindowVisible(top) && rect.left == field.left &&
                rect.top == field.bottom)
                list = top;
        }
    }
    if (!list)
        return Outcome::Failed("the combo box's list", "none");
    const std::optional<POINT> row = RowCentre(list, index);
    if (!row)
        return Outcome::Failed("row " + std::to_string(index) + " in the combo box's list", "no rectangle for it");
    // Read before the click, because the owner may rearrange the rows in response to it.
    const std::string chosen = RowText(combo, kComboMessages, static_cast<LRESULT>(index));
    if (Outcome clicked = ClickAt(list, *row, MouseButton::Left, 1, kNoModifiers); !clicked.Ok())
        return clicked;
    // The owner may move the chosen row as it takes it (a history puts it first): the row's
    // text, not its place, tells that the click chose it.
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // If row 3 is clicked and the owner moves it to the front, the selection reads 0 instead of 3,
    // but the text there still equals the chosen one and the choice counts.
    if (selected != static_cast<LRESULT>(index) && RowText(combo, kComboMessages, selected) != chosen)
        return Outcome::Failed("row " + std::to_string(index) + " " + Quote(chosen) + " selected",
                               "row " + std::to_string(selected));
    return Outcome::Done();
}

Outcome WindowTarget::Select(HWND window, const RowRef& choice)
{
    const ListKind kind = KindOf(window);
    if (kind == ListKind::None)
        return NotAList(window);
    // ListKind::None, the kind for which ReadList fails, has already returned above, so the value
    // is taken without asking Ok().
    const Reading<std::vector<ListRow>> rows = ReadList(window);
    const std::optional<uint32_t> index = RowIndex(rows.Value(), choice);
    if (!index)
        return Outcome::Failed(RowName(choice), "no such row");
    if (kind == ListKind::ComboBox)
        return SelectInCombo(window, *index);
    // The last branch serves list boxes, the one kind left at this point.
    const std::optional<POINT> row = kind == ListKind::ListView ? ListViewRowPoint(window, *index, RowPart::Label)
                                     : kind == ListKind::Tabs   ? TabCentre(window, *index)
                                                                : RowCentre(window, *index);
    if (!row)
        return Outcome::Failed(RowName(choice), "no rectangle for it");
    return ClickAt(window, *row, MouseButton::Left, 1, kNoModifiers);
}

Outcome WindowTarget::SetCheck(HWND window, bool checked)
{
    // A three-state box may need two clicks to come round.
    for (int click = 0; click < 3; ++click) {
        // The state is read again before each click, so a box already in the wanted state is left
        // alone. An automatic three-state box in its third state goes 2, 0, 1 on the way to
        // checked: two clicks, with the third look finding it done.
        const std::optional<WindowFacts> facts = Describe(window);
        if (!facts)
            return Outcome::Failed("a check box", "it destroyed");
        if (facts->checked == checked)
            return Outcome::Done();
        if (Outcome clicked = ClickAt(window, ClientCentre(window), MouseButton::Left, 1, kNoModifiers); !clicked.Ok())
            return clicked;
    }
    return checked ? Outcome::Failed("checked", "unchecked") : Outcome::Failed("unchecked", "checked");
}

Outcome WindowTarget::ChooseMenuItem(HWND window, const std::vector<std::string>& path)
{
    // The command is posted, as a chosen item's is, so a handler that runs a modal loop
    // does not hold the script.
    const std::optional<std::string> chosen = OnWindowThread<std::string>(window, [window, path]() -> std::string {
        if (!GetMenu(window))
            return "a window without a menu bar";
        const std::optional<MenuItemFound> item = WalkMenuBar(window, path);
        if (!item)
            return "no such item";
        const UINT state = GetMenuState(item->menu, static_cast<UINT>(item->position), MF_BYPOSITION);
        // An item with a submenu has no command of its own to post, so it is turned away first.
        if (GetSubMenu(item->menu, item->position))
            return "an item that opens a menu";
        if (state & (MF_GRAYED | MF_DISABLED))
            return "it disabled";
        // A zero high word and a zero lParam mark the command as coming from a menu, not from a
        // control or an accelerator.
        PostMessageA(window, WM_COMMAND, GetMenuItemID(item->menu, item->position), 0);
        return "";
    });
    if (!chosen)
        return Outcome::Failed("a window with a menu", "it destroyed");
    if (!chosen->empty())
        return Outcome::Failed("an enabled menu item", *chosen);
    WaitIdle();
    return Outcome::Done();
}

Outcome WindowTarget::ChoosePopupItem(const PopupArgs& item)
{
    HMENU menu = vl::user::TrackedMenu();
    if (!menu)
        return Outcome::Failed("a context menu being tracked", "none");
    // An id takes precedence; the text is looked up only when none is given.
    const std::optional<UINT> id = item.id ? item.id : FindMenuCommand(menu, item.text);
    if (!id)
        return Outcome::Failed("the item \"" + item.text + "\"", "no such item");
    if (!vl::user::ChooseTrackedItem(*id))
        return Outcome::Failed("an enabled item " + std::to_string(*id), "none");
    WaitIdle();
    return Outcome::Done();
}

Outcome WindowTarget::PostCommand(HWND window, uint32_t id)
{
    // No menu is consulted, so unlike ChooseMenuItem this also posts the command of a disabled
    // item.
    if (!PostMessageA(window, WM_COMMAND, id, 0))
        return Outcome::Failed("the window to take the command", "it destroyed");
    WaitIdle();
    return Outcome::Done();
}

// Posted, so a close that asks first (a modal loop) does not hold the script.
Outcome WindowTarget::Close(HWND window)
{
    // Success means that the request was posted and the wait is over; the program may still have
    // kept the window open.
    if (!PostMessageA(window, WM_CLOSE, 0, 0))
        return Outcome::Failed("the window to close", "it destroyed");
    WaitIdle();
    return Outcome::Done();
}

Outcome WindowTarget::Snapshot(HWND window, const std::string& pngFile)
{
    // Zero means success; any other value is treated as an errno code and put into words.
    if (const int error = vl::present::SnapshotWindow(window, pngFile))
        return Outcome::Failed("a snapshot in " + Quote(pngFile), std::strerror(error));
    return Outcome::Done();
}

void WindowTarget::ServeAnswers(const AnswerBook* book)
{
    // A null book removes the answerer. The one installed below keeps this object and the book by
    // plain pointer, so both must outlive it or be withdrawn with this call first.
    if (!book) {
        vl::user::SetModalAnswerer({});
        return;
    }
    vl::user::SetModalAnswerer([this, book](const vl::user::ModalShown& shown) {
        ModalWindow modal{shown.window, shown.owner, shown.box != nullptr, shown.box ? shown.box->text : ""};
        const std::optional<Answer> answer = book->Find(*this, modal);
        // With no matching answer the modal window is left open and untouched.
        if (!answer)
            return;
        // The controls are filled before the button's command is posted, so the handler of that
        // command finds the text in place.
        for (const ControlText& typed : answer->typed)
            SetDlgItemTextA(shown.window, static_cast<int>(typed.id), typed.text.c_str());
        const HWND button = GetDlgItem(shown.window, static_cast<int>(answer->button));
        // Imitates a button's click notification: the id and BN_CLICKED in wParam, the button's
        // handle in lParam. Being posted, it is handled after this callback has returned.
        PostMessageA(shown.window, WM_COMMAND, MAKEWPARAM(answer->button, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    });
}

void WindowTarget::WaitIdle()
{
    const std::vector<DWORD> uiThreads = vl::user::UiThreads();
    // A caller that owns windows is itself one of the UI threads being waited for. It has to pump
    // its own messages in the loop, or they would stay unhandled while it waits.
    const bool ownsWindows =
        std::find(uiThreads.begin(), uiThreads.end(), GetCurrentThreadId()) != uiThreads.end();
    const auto deadline = std::chrono::steady_clock::now() + kIdleWait;
    for (;;) {
        if (ownsWindows)
            PumpOwnQueue();
        // Tested after pumping, so even an expired deadline leaves the caller's queue served at
        // least once.
        if (vl::user::AllUiThreadsIdle() || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Idle already means nothing waits and no timer is due: the last look found nothing.
void WindowTarget::PumpUntilQuiet()
{
    WaitIdle();
}

void WindowTarget::AdvanceClock(uint32_t ms)
{
    vl::user::AdvanceVirtualClock(ms);
    // Gives work that came due with the new time, such as timers, a chance to run before the
    // script goes on.
    WaitIdle();
}

void WindowTarget::Quit(std::optional<uint32_t> exitCode)
{
    // Keeps the low eight bits, as a process exit status does: 256 becomes 0 and 300 becomes 44.
    // The result cannot be negative, which leaves -1 free to mean that no code was asked for.
    if (exitCode)
        requestedExitCode = static_cast<int>(*exitCode & 0xFF);
    for (HWND top : TopLevelWindows()) {
        // A visible window without an owner is taken for the main window. Only the first one found
        // gets the close, and the method returns without waiting for it to be handled.
        if (IsWindowVisible(top) && !GetWindow(top, GW_OWNER)) {
            PostMessageA(top, WM_CLOSE, 0, 0);
            return;
        }
    }
    // No main window: end the message loops themselves.
    for (DWORD thread : vl::user::UiThreads())
        PostThreadMessageA(thread, WM_QUIT, exitCode.value_or(0), 0);
}

void WindowTarget::Terminate(int exitCode)
{
    // _exit ends the process without flushing stdio buffers or running exit handlers, so pending
    // output has to be written out first.
    std::fflush(nullptr);
    _exit(exitCode);
}

std::optional<int> WindowTarget::RequestedExitCode()
{
    // Loaded once, so the value tested is also the value returned even if Quit stores a new one
    // meanwhile.
    const int code = requestedExitCode;
    return code < 0 ? std::nullopt : std::optional<int>(code);
}

} // namespace vl::automation

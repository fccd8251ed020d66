// The mouse and the keyboard: selection on the press, clicks and drags reported to the
// owner, a slow second click on a selected label starting its edit.
#include "ListView.h"

#include "user/controls/ControlKit.h"

#include <algorithm>
#include <cstdlib>

namespace vl::comctl {

namespace {

// The timer that separates a slow second click, which edits, from a double click.
constexpr UINT_PTR kEditTimer = 0x4C56;

bool Held(int key)
{
    // The high bit says that the key is down; the low bit is its toggle state.
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

void ListView::OnButtonDown(bool right, POINT at, bool doubleClick)
{
    if (m_edit)
        EndEdit(true);
    // Read before SetFocus, so that a click which only brings the focus to the list does not count
    // towards a label edit.
    const bool hadFocus = m_focused;
    if (GetFocus() != m_hwnd)
        SetFocus(m_hwnd);
    // Any new press cancels a waiting label edit, which is how a double click avoids starting one.
    KillTimer(m_hwnd, kEditTimer);
    m_editPending = -1;
    if (View() == LVS_REPORT && at.y < HeaderHeight()) {
        const int column = ColumnAt(at.x);
        if (!right && column >= 0 && !(Style() & LVS_NOSORTHEADER)) {
            NMLISTVIEW info{};
            info.iItem = -1;
            info.iSubItem = column;
            Notify(info.hdr, LVN_COLUMNCLICK);
        }
        // No press is recorded for the header, so its release reports no click.
        return;
    }
    UINT flags = 0;
    const int index = HitTest(at, &flags);
    // Returning before a press is recorded means the second release of a double click sends no
    // further NM_CLICK or NM_RCLICK.
    if (doubleClick) {
        NotifyItem(right ? NM_RCLICK : NM_DBLCLK, index, at);
        return;
    }
    // Must be taken before ClickSelect, which would make the pressed row selected and focused in
    // any case.
    const bool wasCurrent = Valid(index) && (At(index).state & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
    ClickSelect(index, right);
    Press press;
    press.right = right;
    press.index = index;
    press.at = at;
    press.editsLabel = !right && hadFocus && wasCurrent && flags == LVHT_ONITEMLABEL && (Style() & LVS_EDITLABELS) &&
                       !Held(VK_CONTROL) && !Held(VK_SHIFT);
    m_press = press;
    SetCapture(m_hwnd);
}

// Ctrl toggles a row and Shift extends from the focus, unless only one row may be chosen;
// a right press keeps a selection it lands in.
void ListView::ClickSelect(int index, bool right)
{
    const bool single = Style() & LVS_SINGLESEL;
    if (!Valid(index)) {
        // A press on empty space clears the selection, but with Ctrl or Shift held it leaves the
        // rows alone.
        if (!Held(VK_CONTROL) && !Held(VK_SHIFT)) {
            for (int i = 0; i < Count(); ++i)
                ChangeState(i, 0, LVIS_SELECTED);
        }
        return;
    }
    if (right && (At(index).state & LVIS_SELECTED)) {
        MoveFocus(index);
        return;
    }
    if (!single && !right && Held(VK_CONTROL)) {
        ChangeState(index, At(index).state ^ LVIS_SELECTED, LVIS_SELECTED);
        MoveFocus(index);
        return;
    }
    const int anchor = FocusedItem();
    // With the focus on row 5, a Shift click on row 2 deselects the rows outside 2 to 5 and
    // selects those inside. The focus then moves to 2, so a further Shift click on row 7 selects 2
    // to 7. With no focused row it acts as a plain click.
    if (!single && !right && Held(VK_SHIFT) && anchor >= 0) {
        const int low = std::min(anchor, index), high = std::max(anchor, index);
        for (int i = 0; i < Count(); ++i) {
            if (i < low || i > high)
                ChangeState(i, 0, LVIS_SELECTED);
        }
        for (int i = low; i <= high; ++i)
            ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
        MoveFocus(index);
        return;
    }
    SelectOnly(index);
}

void ListView::OnMouseMove(POINT at)
{
    if (!m_press || !Valid(m_press->index))
        return;
    // The press stays a click until one axis passes its limit: with limits of 4, a move of 4 is
    // still a click and 5 starts a drag.
    if (std::abs(at.x - m_press->at.x) <= GetSystemMetrics(SM_CXDRAG) && std::abs(at.y - m_press->at.y) <= GetSystemMetrics(SM_CYDRAG))
        return;
    const Press press = *m_press;
    // Cleared before the owner is told, so the release that ends the drag is not reported as a
    // click. The owner gets the point of the press, not the current one.
    m_press.reset();
    ReleaseCapture();
    NotifyItem(press.right ? LVN_BEGINRDRAG : LVN_BEGINDRAG, press.index, press.at);
}

void ListView::OnButtonUp(bool right, POINT at)
{
    if (!m_press || m_press->right != right)
        return;
    const Press press = *m_press;
    m_press.reset();
    ReleaseCapture();
    if (!right) {
        NotifyItem(NM_CLICK, press.index, at);
        // Checked after NM_CLICK, since the owner may have removed the row. The edit waits for the
        // double-click time, in which a second press can still cancel it.
        if (press.editsLabel && Valid(press.index)) {
            m_editPending = press.index;
            SetTimer(m_hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
        }
        return;
    }
    // A non-zero answer means that the owner dealt with the click, so no WM_CONTEXTMENU follows.
    // That message carries screen coordinates.
    if (!NotifyItem(NM_RCLICK, press.index, at)) {
        POINT screen = at;
        ClientToScreen(m_hwnd, &screen);
        SendMessageA(m_hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(screen.x, screen.y));
    }
}

void ListView::OnTimer(UINT_PTR id)
{
    if (id != kEditTimer)
        return;
    KillTimer(m_hwnd, kEditTimer);
    const int index = m_editPending;
    m_editPending = -1;
    // The row may have gone or lost its selection while the timer ran.
    if (Valid(index) && (At(index).state & LVIS_SELECTED))
        BeginEdit(index);
}

void ListView::OnKeyDown(UINT vk)
{
    NMLVKEYDOWN key{};
    key.wVKey = static_cast<WORD>(vk);
    Notify(key.hdr, LVN_KEYDOWN);
    // Tested after the notification, in which the owner may empty the list; without rows, Count()
    // - 1 would give -1 as a target.
    if (!IsWindow(m_hwnd) || m_items.empty())
        return;
    const int focused = FocusedItem();
    // One row less than fits, so that a page step keeps a row in view: a client 200 high with a 20
    // header and rows of 18 fits 10 and steps 9. It is at least 1, so the keys still move in a
    // tiny window.
    const int page = std::max(1, (user::controls::ClientHeight(m_hwnd) - HeaderHeight()) / RowHeight() - 1);
    int target = -1;
    switch (vk) {
    case VK_UP:
    // With no focus, focused is -1, and both the up and the down keys land on row 0.
    case VK_LEFT: target = std::max(0, focused - 1); break;
    case VK_DOWN:
    case VK_RIGHT: target = std::min(Count() - 1, focused + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count() - 1; break;
    case VK_PRIOR: target = std::max(0, focused - page); break;
    case VK_NEXT: target = std::min(Count() - 1, std::max(focused, 0) + page); break;
    case VK_F2:
        if ((Style() & LVS_EDITLABELS) && focused >= 0)
            BeginEdit(focused);
        return;
    default: return;
    }
    // With Ctrl the focus moves alone and the selection stays, unless the list allows only one
    // selected row.
    if (Held(VK_CONTROL) && !(Style() & LVS_SINGLESEL))
        MoveFocus(target);
    else
        SelectOnly(target);
}

// A typed character chooses the next row whose label begins with it.
void ListView::OnChar(char c)
{
    // Skips space and control characters. The cast keeps letters above 127 usable: 0xE9 as a
    // signed char is -23 and would be skipped too.
    if (static_cast<unsigned char>(c) <= ' ')
        return;
    const char prefix[2] = {c, '\0'};
    LVFINDINFOA find{};
    find.flags = LVFI_PARTIAL | LVFI_WRAP;
    find.psz = prefix;
    const LRESULT found = Find(FocusedItem(), &find);
    if (found >= 0)
        SelectOnly(static_cast<int>(found));
}

} // namespace vl::comctl

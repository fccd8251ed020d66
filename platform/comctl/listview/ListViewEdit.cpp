// The label edit: an edit control of the window manager over the row's label. Enter or a
// loss of focus commits it, Esc cancels it; the owner hears of both.
#include "ListView.h"

#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"
#include "user/editcontrols.h"

#include <algorithm>

namespace vl::comctl {

namespace {

constexpr int kEditSlack = 16;

LRESULT CALLBACK LabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListView* view = user::controls::StateOf<ListView>(GetParent(edit));
    if (!view)
        return DefWindowProcA(edit, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        // Claiming all keys keeps a dialog's keyboard handling from taking Enter and Esc before
        // they reach the edit.
        return view->CallEditProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            view->EndEdit(wParam == VK_RETURN);
            return 0;
        }
        break;
    // The key presses have already ended the edit, so the characters that belong to them are
    // dropped here.
    case WM_CHAR:
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The edit's own handling comes first, because EndEdit destroys the window.
        const LRESULT result = view->CallEditProc(edit, message, wParam, lParam);
        view->EndEdit(true);
        return result;
    }
    default: break;
    }
    return view->CallEditProc(edit, message, wParam, lParam);
}

} // namespace

LRESULT ListView::CallEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) const
{
    // The saved procedure is kept after an edit ends, so messages sent during the window's
    // destruction still reach it.
    return m_editProc ? CallWindowProcA(m_editProc, edit, message, wParam, lParam) : DefWindowProcA(edit, message, wParam, lParam);
}

// The edit exists, and LVM_GETEDITCONTROL names it, while the owner hears
// LVN_BEGINLABELEDIT; a non-zero answer refuses the edit.
HWND ListView::BeginEdit(INT_PTR index)
{
    if (m_edit)
        EndEdit(true);
    if (!Valid(index))
        return nullptr;
    const int row = static_cast<int>(index);
    EnsureVisible(row);
    const std::string text = ShownText(row, 0);
    const ItemParts parts = Parts(row);
    // The edit is as wide as the label or the text plus slack, whichever is more, and is cut at
    // the client's right edge. A label 40 wide with text 60 wide asks for 76; at left 50 in a
    // client 100 wide it gets 50.
    const int width = std::max(static_cast<int>(parts.label.right - parts.label.left),
                               user::controls::TextMeasure(user::controls::FontOf(m_hwnd)).Width(text) + kEditSlack);
    // Created without WS_VISIBLE, so an edit that the owner refuses is not seen.
    const HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, parts.label.left,
                                      parts.label.top, std::min(width, user::controls::ClientWidth(m_hwnd) - parts.label.left),
                                      parts.label.bottom - parts.label.top + 2, m_hwnd, nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(user::controls::FontOf(m_hwnd)), FALSE);
    m_edit = edit;
    m_editItem = row;
    m_editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelEditProc)));

    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    info.item.iItem = row;
    info.item.pszText = const_cast<LPSTR>(text.c_str());
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.state = At(row).state;
    info.item.lParam = At(row).param;
    // The owner may also end the edit from inside the notification. EndEdit has then destroyed the
    // window and cleared m_edit, so only a refused edit that is still current is destroyed here.
    if (Notify(info.hdr, LVN_BEGINLABELEDITA) || m_edit != edit) {
        if (m_edit == edit) {
            m_edit = nullptr;
            m_editItem = -1;
            DestroyWindow(edit);
        }
        return nullptr;
    }
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return edit;
}

// The owner gets the new text (NULL when cancelled) and answers TRUE to keep it; a row
// whose text is the owner's own keeps asking for it.
void ListView::EndEdit(bool commit)
{
    // Ending an edit can itself take the focus away, which calls EndEdit again through
    // WM_KILLFOCUS. The flag makes that inner call return, so the owner is notified once.
    if (!m_edit || m_ending)
        return;
    m_ending = true;
    const HWND edit = m_edit;
    const int row = m_editItem;
    std::string text = user::controls::TextOf(edit);
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = row;
    info.item.pszText = commit ? text.data() : nullptr;
    info.item.cchTextMax = commit ? static_cast<int>(text.size()) + 1 : 0;
    info.item.lParam = Valid(row) ? At(row).param : 0;
    const LRESULT keep = Notify(info.hdr, LVN_ENDLABELEDITA);
    // The row is checked again because the owner may have deleted rows while it handled the
    // notification.
    if (commit && keep && Valid(row) && !At(row).textCallback)
        At(row).text = text;
    m_edit = nullptr;
    m_editItem = -1;
    // Read before the window is destroyed, since afterwards the focus is no longer on it. The list
    // takes the focus back only if the edit had it, so a click on another window keeps its focus.
    const bool hadFocus = GetFocus() == edit;
    DestroyWindow(edit);
    if (hadFocus && IsWindow(m_hwnd))
        SetFocus(m_hwnd);
    m_ending = false;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

} // namespace vl::comctl

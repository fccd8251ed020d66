// Moving between a dialog's controls with the keyboard: Tab over tab stops, arrows inside a
// group, Enter, Esc and mnemonics, all through IsDialogMessage.
#include "user/DialogState.h"

#include "kernel/AsciiCase.h"

#include <algorithm>
#include <string>

using namespace vl::user;

namespace {

// The edit control's select message; an edit answers DLGC_HASSETSEL.
constexpr UINT kEditSetSel = 0x00B1;

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

// Shown and enabled as far as the dialog goes: a control of a dialog not shown yet counts.
bool Usable(HWND hwnd)
{
    const DWORD style = StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool IsContainer(HWND hwnd)
{
    // A hidden or disabled page is not opened up, so its children do not become candidates for Tab
    // or mnemonics.
    return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && Usable(hwnd);
}

// Every control of the dialog in tab order, the controls of nested control parents (a
// property sheet's page) in place of their container.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsContainer(c))
            CollectControls(c, out);
        else
            out.push_back(c);
    }
}

std::vector<HWND> Siblings(HWND control)
{
    std::vector<HWND> out;
    HWND parent = GetParent(control);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// The next window after `from` in `list` (wrapping) that `accept` takes; `from` itself when
// no other is.
HWND NextIn(const std::vector<HWND>& list, HWND from, bool previous, bool (*accept)(HWND))
{
    const auto at = std::find(list.begin(), list.end(), from);
    const size_t n = list.size();
    if (n == 0)
        return from;
    // When `from` is not in the list the search begins at an end: with four entries, forward
    // starts at 3 and tries 0 first, backward starts at 0 and tries 3 first.
    const size_t start = at == list.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(at - list.begin());
    for (size_t step = 1; step <= n; ++step) {
        // Adding n keeps the unsigned subtraction from going below zero. At step n the index is
        // back at the start, the one step at which `from` itself may be returned.
        const size_t i = previous ? (start + n - step) % n : (start + step) % n;
        if (accept(list[i]) && (list[i] != from || step == n))
            return list[i];
    }
    return from;
}

bool IsTabStop(HWND hwnd)
{
    return Usable(hwnd) && (StyleOf(hwnd) & WS_TABSTOP);
}

UINT DialogCode(HWND hwnd, const MSG* msg)
{
    // Passing the message lets a control answer for that one key; without it the question is about
    // the control in general.
    return static_cast<UINT>(SendMessageA(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

void PressButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    // A disabled button swallows the key. A missing one does not stop the command, so Esc sends
    // IDCANCEL even in a dialog without a Cancel button.
    if (button && !IsWindowEnabled(button))
        return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool MoveInGroup(HWND dialog, bool previous)
{
    HWND focus = GetFocus();
    if (!focus || !IsChild(dialog, focus))
        return false;
    HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    // Having nowhere to move still counts as handled, so the arrow key is not dispatched to the
    // control.
    if (!next || next == focus)
        return true;
    FocusControl(dialog, next);
    // An auto radio button is clicked as well as focused, so the check mark follows the arrow keys
    // and the dialog hears of the change.
    if ((DialogCode(next, nullptr) & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessageA(next, BM_CLICK, 0, 0);
    return true;
}

// The character after the single & of a control's text, 0 when there is none.
char MnemonicOf(HWND control)
{
    char text[256];
    GetWindowTextA(control, text, sizeof text);
    for (const char* p = text; *p; ++p) {
        if (*p == '&') {
            // "Save && E&xit" skips the doubled pair and gives 'x'. A lone & at the end gives the
            // terminator, which is 0 and so no mnemonic.
            if (p[1] != '&')
                return p[1];
            ++p;
        }
    }
    return 0;
}

bool Mnemonic(HWND dialog, char key)
{
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    const char wanted = vl::kernel::AsciiLower(std::string(1, key))[0];
    for (HWND c : controls) {
        if (!Usable(c))
            continue;
        const UINT code = DialogCode(c, nullptr);
        // With SS_NOPREFIX an & is plain text. The bit is tested only on controls that answer as
        // static, because the low style bits mean something else in other classes.
        if ((code & DLGC_STATIC) && (StyleOf(c) & SS_NOPREFIX) && !(code & DLGC_BUTTON))
            continue;
        const char m = MnemonicOf(c);
        if (!m || vl::kernel::AsciiLower(std::string(1, m))[0] != wanted)
            continue;
        // The first usable control with the letter ends the search. One that answers both
        // DLGC_BUTTON and DLGC_STATIC is treated as a label, not clicked.
        if ((code & DLGC_BUTTON) && !(code & DLGC_STATIC)) {
            SendMessageA(c, BM_CLICK, 0, 0);
        } else if (HWND next = NextIn(controls, c, false, IsTabStop); next && next != c) {
            FocusControl(dialog, next);  // a label gives the focus to the control after it
        }
        return true;
    }
    return false;
}

bool HandleKey(HWND dialog, const MSG& msg, UINT code)
{
    // Alt with a letter arrives as WM_SYSCHAR and is tried as a mnemonic whatever has the focus. A
    // plain letter is tried only when the focused control does not want characters, or typing in
    // an edit would trigger buttons.
    if (msg.message == WM_SYSCHAR || (msg.message == WM_CHAR && !(code & DLGC_WANTCHARS)))
        return Mnemonic(dialog, static_cast<char>(msg.wParam));
    if (msg.message != WM_KEYDOWN)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0))
            FocusControl(dialog, next);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        return MoveInGroup(dialog, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
    case VK_RETURN:
        PressButton(dialog, EnterButtonId(dialog));
        return true;
    case VK_ESCAPE:
        PressButton(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

} // namespace

namespace vl::user {

std::vector<HWND> GroupOf(HWND control)
{
    const std::vector<HWND> siblings = Siblings(control);
    auto at = std::find(siblings.begin(), siblings.end(), control);
    if (at == siblings.end())
        return {};
    auto first = at;
    // The backward walk stops on the control itself if it has WS_GROUP; the forward walk starts
    // one past it, so its own flag does not end the group. With A and D flagged among A B C D, B
    // gives A B C.
    while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != siblings.end() && !(StyleOf(*last) & WS_GROUP))
        ++last;
    return std::vector<HWND>(first, last);
}

void FocusControl(HWND, HWND control)
{
    SetFocus(control);
    // A focus handler may have passed the focus on, so the text is selected only if the control
    // really has it.
    if (GetFocus() == control && (DialogCode(control, nullptr) & DLGC_HASSETSEL))
        SendMessageA(control, kEditSetSel, 0, -1);
}

int EnterButtonId(HWND dialog)
{
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus) && (DialogCode(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return GetDlgCtrlID(focus);
    const LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

} // namespace vl::user

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog) || (control && !IsChild(dialog, control))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    HWND next = NextIn(controls, control, previous != FALSE, IsTabStop);
    // Without any tab stop the caller gets its own control back, which is NULL if it passed NULL.
    return next && IsTabStop(next) ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog) || (control && !IsChild(dialog, control))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (!control)
        control = GetWindow(dialog, GW_CHILD);
    if (!control)
        return nullptr;
    const std::vector<HWND> group = GroupOf(control);
    // The move wraps inside the group and skips hidden or disabled members: after C in a group A B
    // C comes A.
    return NextIn(group, control, previous != FALSE, Usable);
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg)
{
    // Messages for windows outside the dialog are refused and stay with the caller. TRUE means the
    // message was dealt with here, so dispatching it again would deliver it twice.
    if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    const UINT m = msg->message;
    if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) {
        const UINT code = DialogCode(msg->hwnd, msg);
        // A control answering DLGC_WANTMESSAGE keeps the key for itself. A handled key returns
        // before TranslateMessage, so a Tab or Enter press makes no WM_CHAR that would then be
        // typed into the newly focused control.
        if (!(code & DLGC_WANTMESSAGE) && HandleKey(dialog, *msg, code))
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

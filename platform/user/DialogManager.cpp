// Dialogs as windows: the dialog class, the state each dialog keeps, its default
// procedure, and the modal run that DialogBox makes.
#include "user/DialogState.h"

#include "user/ModalLoop.h"
#include "user/ModalSeams.h"

#include "gdi/gdi.h"

#include <map>
#include <mutex>

using namespace vl::user;

namespace {

// The state of every dialog of the process, guarded by its own lock; a dialog's entry
// goes with its WM_NCDESTROY.
struct DialogTable {
    std::mutex lock;
    std::map<HWND, std::shared_ptr<DialogState>> dialogs;
};

DialogTable& Table()
{
    // Never deleted, so the table outlives static destruction and a window torn down late in
    // process exit can still be looked up.
    static auto* table = new DialogTable;
    return *table;
}

// What the next dialog window this thread makes takes on at WM_NCCREATE.
struct PendingDialog {
    DLGPROC proc;
    std::shared_ptr<DialogState> state;
};
// Points at a local of CreateDialogWindow and is set only around its CreateWindowExA call. It is
// per thread because WM_NCCREATE arrives on the creating thread, before that call returns.
thread_local PendingDialog* t_pending = nullptr;

void Attach(HWND dialog)
{
    if (!t_pending)
        return;
    // Copied out and cleared at once, so a second dialog window created on this thread cannot take
    // the same procedure and state.
    PendingDialog pending = *t_pending;
    t_pending = nullptr;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(pending.proc));
    DialogTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.dialogs[dialog] = std::move(pending.state);
}

void Forget(HWND dialog)
{
    // The entry is moved out under the lock and the font deleted after the lock is released, so
    // GDI is not called with the table locked. Code still holding the state must not use an owned
    // font after this.
    std::shared_ptr<DialogState> state;
    {
        DialogTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.dialogs.find(dialog);
        if (it == table.dialogs.end())
            return;
        state = std::move(it->second);
        table.dialogs.erase(it);
    }
    if (state->ownsFont)
        DeleteObject(state->font);
}

DLGPROC DialogProcOf(HWND dialog)
{
    const DWORD error = GetLastError();
    // Reading this long can itself set an error, so the caller's last error is saved around it.
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    SetLastError(error);  // a class without dialog extra bytes simply has no dialog procedure
    return proc;
}

// Messages whose answer is what the dialog procedure returns, not DWL_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON;
}

void SaveFocus(HWND dialog, DialogState& state)
{
    const HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus))
        state.lastFocus = focus;
}

void RestoreFocus(HWND dialog, DialogState& state)
{
    // The remembered control may have been destroyed, disabled or moved elsewhere since; the first
    // tab stop then takes its place.
    HWND target = state.lastFocus;
    if (!target || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (!target)
        target = dialog;  // nothing to type into: the keys go to the dialog itself
    if (target && GetFocus() != target)
        SetFocus(target);
}

HWND DefaultButton(HWND dialog)
{
    // Asked by message and not read from the state, so a dialog procedure that answers DM_GETDEFID
    // itself is respected.
    const LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(def) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(def)) : nullptr;
}

void Restyle(HWND button, DWORD kind)
{
    // Only a control that calls itself a push button is restyled; BM_SETSTYLE would turn a check
    // box with that id into a push button.
    if (button && (SendMessageA(button, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        SendMessageA(button, BM_SETSTYLE, kind, TRUE);
}

LRESULT DefaultDialogAnswer(HWND dialog, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (state && LOWORD(wParam) != WA_INACTIVE)
            RestoreFocus(dialog, *state);
        else if (state)
            SaveFocus(dialog, *state);
        return 0;
    case WM_SETFOCUS:
        if (state)
            RestoreFocus(dialog, *state);
        return 0;
    case WM_SHOWWINDOW:
        if (state && !wParam)
            SaveFocus(dialog, *state);
        return DefWindowProcA(dialog, message, wParam, lParam);
    case WM_CLOSE:
        // Closing becomes the Cancel command, and nothing is destroyed here: the dialog procedure
        // decides whether to end the dialog. lParam is NULL when there is no IDCANCEL control.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case DM_GETDEFID: {
        if (state && state->defaultId)
            return MAKELRESULT(state->defaultId, DC_HASDEFID);
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                return MAKELRESULT(GetDlgCtrlID(c), DC_HASDEFID);
        }
        return 0;
    }
    case DM_SETDEFID:
        if (!state)
            return FALSE;
        // The old default is restyled before defaultId changes, because DefaultButton asks for the
        // current default. In the other order it would find the new button, and the old one would
        // keep its default look.
        Restyle(DefaultButton(dialog), BS_PUSHBUTTON);
        state->defaultId = static_cast<WORD>(wParam);
        Restyle(GetDlgItem(dialog, static_cast<int>(wParam)), BS_DEFPUSHBUTTON);
        return TRUE;
    case WM_NEXTDLGCTL: {
        // With lParam set, wParam is the handle of the control to focus; without it, a nonzero
        // wParam means the previous tab stop and 0 the next.
        HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                             : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (target)
            FocusControl(dialog, target);
        return 0;
    }
    case WM_ERASEBKGND: {
        // The dialog's own colour, which its procedure may choose through WM_CTLCOLORDLG.
        auto brush = reinterpret_cast<HBRUSH>(SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    case WM_NCDESTROY:
        Forget(dialog);
        return DefWindowProcA(dialog, message, wParam, lParam);
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

// The dialog class is there for any module from the start.
[[maybe_unused]] const bool g_dialogClassRegistered = [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProcA;
    // Room for the DWLP_ values, among them the dialog procedure and the message result. The class
    // names no background brush; WM_ERASEBKGND paints it.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = WC_DIALOG;
    return RegisterClassA(&wc) != 0;
}();

} // namespace

namespace vl::user {

std::shared_ptr<DialogState> FindDialogState(HWND dialog)
{
    DialogTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.dialogs.find(dialog);
    return it == table.dialogs.end() ? nullptr : it->second;
}

HWND CreateDialogWindow(const CREATESTRUCTA& cs, DLGPROC proc, std::shared_ptr<DialogState> state)
{
    PendingDialog pending{proc, std::move(state)};
    // Saved and put back, so a creation nested inside another leaves the outer one's pending data
    // in place.
    PendingDialog* outer = t_pending;
    t_pending = &pending;
    HWND dialog = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                  cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    t_pending = outer;
    if (dialog && !FindDialogState(dialog)) {
        // The class's procedure never reached DefDlgProc: not a dialog class.
        DestroyWindow(dialog);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return dialog;
}

} // namespace vl::user

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Done before the procedure is looked up, so the dialog procedure already receives WM_NCCREATE
    // itself.
    if (message == WM_NCCREATE)
        Attach(dialog);
    if (DLGPROC proc = DialogProcOf(dialog)) {
        const INT_PTR handled = proc(dialog, message, wParam, lParam);
        if (AnswersDirectly(message))
            return handled;
        // Nonzero means handled, with the real answer in DWLP_MSGRESULT; 0 passes the message on
        // to the default handling. The procedure may have destroyed the dialog, so the window is
        // checked before either path goes on.
        if (handled)
            return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
        if (!IsWindow(dialog))
            return 0;
    }
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    return DefaultDialogAnswer(dialog, state.get(), message, wParam, lParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The dialog is only marked and hidden here. RunModalDialog's loop condition watches this
    // flag, and the window is destroyed after the loop.
    state->ended = true;
    state->result = result;
    // The owner is enabled before the dialog is hidden, since a disabled owner could not be
    // activated and another program's window might come forward. Clearing the field keeps a second
    // EndDialog from enabling it again.
    const HWND owner = state->disabledOwner;
    state->disabledOwner = nullptr;
    if (owner)
        EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
    const HWND before = state->focusBefore;
    state->focusBefore = nullptr;
    if (before && IsWindow(before) && IsWindowEnabled(before))
        SetFocus(before);
    return TRUE;
}

namespace vl::user {

INT_PTR RunModalDialog(HWND dialog, HWND owner, HWND focusBefore)
{
    // Held for the whole run: ended and result are still read after the dialog may have been
    // destroyed and its table entry removed.
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    state->focusBefore = focusBefore;
    // An owner that was already disabled is not recorded, so it stays disabled afterwards. If
    // EndDialog was called while the dialog was being built, the owner is left alone and the
    // dialog is not shown.
    if (owner && IsWindowEnabled(owner) && !state->ended) {
        state->disabledOwner = owner;
        EnableWindow(owner, FALSE);
    }
    if (!state->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        AnnounceFromLoop(dialog, [state] { return !state->ended; });
    }
    RunModalLoop([&] { return !state->ended && IsWindow(dialog); }, MSGF_DIALOGBOX,
                 [dialog](MSG& msg) { return IsDialogMessageA(dialog, &msg) != FALSE; });
    // EndDialog needs the table entry, which is gone with a destroyed window, so in that case the
    // owner is enabled directly from the state held here.
    if (!state->ended) {
        // WM_QUIT, or the dialog was destroyed under the loop.
        if (IsWindow(dialog))
            EndDialog(dialog, 0);
        else if (state->disabledOwner)
            EnableWindow(state->disabledOwner, TRUE);
    }
    const INT_PTR result = state->ended ? state->result : 0;
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

} // namespace vl::user

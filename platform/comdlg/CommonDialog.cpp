// The shared dialog procedure of the common dialogs and the extended error.
#include "CommonDialog.h"

#include <vector>

namespace vl::comdlg {

namespace {

thread_local DWORD t_extendedError = 0;  // each thread's own, as the platform keeps it

constexpr const char* kSelfProperty = "VlCommonDialog";

} // namespace

void SetExtendedError(DWORD code)
{
    t_extendedError = code;
}

// Checks the request in a fixed order, then runs the dialog modally. An object serves one Run,
// because m_ended is not reset and End would ignore a second dialog.
INT_PTR CommonDialog::Run(const DialogRequest& request)
{
    m_request = request;
    if (request.structSize != request.expectedSize) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return 0;
    }
    if (request.useHook && !request.hook) {
        SetExtendedError(CDERR_NOHOOK);
        return 0;
    }
    if (request.owner && !IsWindow(request.owner)) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return 0;
    }
    // Clears what an earlier dialog on this thread left, so that a cancel reads as error 0.
    SetExtendedError(0);
    INT_PTR result;
    if (request.useTemplate) {
        if (!request.instance) {
            SetExtendedError(CDERR_NOHINSTANCE);
            return 0;
        }
        if (!request.templateName || !FindResourceA(request.instance, request.templateName, RT_DIALOG)) {
            SetExtendedError(CDERR_FINDRESFAILURE);
            return 0;
        }
        // Proc gets this object through the lParam of WM_INITDIALOG.
        result = DialogBoxParamA(request.instance, request.templateName, request.owner, Proc,
                                 reinterpret_cast<LPARAM>(this));
    } else {
        const kernel::DialogTemplate t = DefaultTemplate();
        result = DialogBoxIndirectParamA(nullptr, &t, request.owner, Proc, reinterpret_cast<LPARAM>(this));
    }
    if (result == -1 || result == 0) {
        // -1: the dialog could not be made; 0: WM_QUIT ended it.
        SetExtendedError(result == -1 ? CDERR_DIALOGFAILURE : 0);
        return 0;
    }
    return result;
}

std::string CommonDialog::ItemText(int id) const
{
    // A caller's template may leave the control out; it then reads as empty text.
    HWND item = Item(id);
    if (!item)
        return {};
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1);
    GetWindowTextA(item, text.data(), static_cast<int>(text.size()));
    return text.data();
}

UINT_PTR CommonDialog::CallHook(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Run has refused a request with useHook set and no hook, so the pointer needs no test here.
    return m_request.useHook ? m_request.hook(m_dialog, message, wParam, lParam) : 0;
}

void CommonDialog::End(INT_PTR result)
{
    if (m_ended)
        return;
    // EndDialog only marks the dialog for closing, so more commands can still come in; the flag
    // set here makes Dispatch drop them.
    m_ended = true;
    EndDialog(m_dialog, result);
}

int CommonDialog::Warn(const std::string& text, UINT type) const
{
    char caption[256] = {};
    GetWindowTextA(m_dialog, caption, sizeof caption);
    return MessageBoxA(m_dialog, text.c_str(), caption, type);
}

INT_PTR CALLBACK CommonDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CommonDialog*>(lParam);
        SetPropA(dialog, kSelfProperty, reinterpret_cast<HANDLE>(self));
        // Item, OnInit and the hook call all work through m_dialog, so it is set before them.
        self->m_dialog = dialog;
        if (HWND help = self->Item(pshHelp))
            ShowWindow(help, self->m_request.showHelp ? SW_SHOW : SW_HIDE);
        self->OnInit();
        // The hook runs after OnInit and so sees filled controls. Its answer decides whether the
        // system sets the default focus.
        if (self->m_request.useHook)
            return static_cast<INT_PTR>(self->CallHook(WM_INITDIALOG, wParam, self->m_request.hookParam));
        return TRUE;
    }
    auto* self = reinterpret_cast<CommonDialog*>(GetPropA(dialog, kSelfProperty));
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no property and get FALSE.
    if (!self)
        return FALSE;
    // The object still handles this last message: self was fetched before the property goes.
    if (message == WM_NCDESTROY)
        RemovePropA(dialog, kSelfProperty);
    return self->Dispatch(message, wParam, lParam);
}

// A non-zero hook answer ends the matter, for IDCANCEL and IDOK too. What is left splits into
// commands, handled here or by OnCommand, and other messages for OnMessage, which still arrive
// after End.
INT_PTR CommonDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const UINT_PTR answer = CallHook(message, wParam, lParam))
        return static_cast<INT_PTR>(answer);
    if (message != WM_COMMAND)
        return OnMessage(message, wParam, lParam);
    if (m_ended)
        return TRUE;
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {
        End(IDCANCEL);
    } else if (id == pshHelp) {
        static const UINT helpMessage = RegisterWindowMessageA(HELPMSGSTRINGA);
        if (m_request.owner)
            SendMessageA(m_request.owner, helpMessage, reinterpret_cast<WPARAM>(m_dialog), m_request.hookParam);
    } else {
        OnCommand(id, HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    }
    return TRUE;
}

kernel::DialogItem TemplateItem(const char* className, DWORD style, WORD id, int x, int y, int cx, int cy,
                                const char* text)
{
    kernel::DialogItem item;
    item.className = className;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = id;
    item.x = static_cast<SHORT>(x);
    item.y = static_cast<SHORT>(y);
    item.cx = static_cast<SHORT>(cx);
    item.cy = static_cast<SHORT>(cy);
    item.text = kernel::ResourceRef::Text(text);
    return item;
}

kernel::DialogTemplate DialogFrame(const char* caption, int cx, int cy)
{
    kernel::DialogTemplate t;
    // No position is set, since DS_CENTER places the dialog.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_3DLOOK;
    t.caption = caption;
    t.cx = static_cast<SHORT>(cx);
    t.cy = static_cast<SHORT>(cy);
    return t;
}

} // namespace vl::comdlg

// Reading does not clear the code; it stays until the next SetExtendedError on this thread.
DWORD CommDlgExtendedError()
{
    return vl::comdlg::t_extendedError;
}

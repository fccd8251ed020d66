// What every common dialog shares: the choice of template, the hook that sees messages
// first, the help button, the guarded end, and the extended error of the thread.
#pragma once

#include "comdlg/comdlg.h"

#include <string>

namespace vl::comdlg {

void SetExtendedError(DWORD code);

// The caller's side of a dialog, from the fields of its structure.
struct DialogRequest {
    DWORD structSize = 0;
    DWORD expectedSize = 0;
    HWND owner = nullptr;
    bool useTemplate = false;
    HINSTANCE instance = nullptr;
    LPCSTR templateName = nullptr;
    bool useHook = false;
    LPOFNHOOKPROC hook = nullptr;
    LPARAM hookParam = 0;  // the caller's structure, as the hook's WM_INITDIALOG lParam
    bool showHelp = false;
};

class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    // IDOK or IDCANCEL; 0 with the extended error set when the dialog cannot run.
    INT_PTR Run(const DialogRequest& request);

protected:
    virtual kernel::DialogTemplate DefaultTemplate() const = 0;
    virtual void OnInit() = 0;
    // A command the hook left alone; IDCANCEL ends the dialog before it comes here.
    virtual void OnCommand(int id, int code, HWND control) = 0;
    // Any other message the hook left alone; TRUE when handled.
    virtual INT_PTR OnMessage(UINT, WPARAM, LPARAM) { return FALSE; }

    HWND Dialog() const { return m_dialog; }
    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    std::string ItemText(int id) const;
    // Asks the hook; 0 when there is none.
    UINT_PTR CallHook(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Ends once: later commands (a hook that closes the dialog and lets OK through) are ignored.
    void End(INT_PTR result);
    bool Ended() const { return m_ended; }
    int Warn(const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION) const;

private:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    DialogRequest m_request;
    HWND m_dialog = nullptr;
    bool m_ended = false;
};

// Items of a default template, in dialog units.
kernel::DialogItem TemplateItem(const char* className, DWORD style, WORD id, int x, int y, int cx, int cy,
                                const char* text = "");
kernel::DialogTemplate DialogFrame(const char* caption, int cx, int cy);

} // namespace vl::comdlg

// The framework's dialog: a window built from a dialog template, modal (DoModal) or
// modeless (Create), whose controls exchange their values with members through
// DoDataExchange.
#pragma once

#include "Wnd.h"

#include <functional>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    // The template is found in the module's resource handle, then in the module itself.
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);

    // Modeless: the window is owned by pParentWnd, or the main window when NULL.
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);

    // Runs the dialog owned by GetSafeOwner(m_pParentWnd), with that owner's top-level
    // window disabled; returns what EndDialog was given, or -1 when it could not be made.
    virtual int DoModal();
    // The controls exist; TRUE lets the dialog manager focus the first one.
    virtual BOOL OnInitDialog();
    void EndDialog(int nResult);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    // A modeless dialog's keyboard interface runs from here in the main loop; inside a modal
    // run the message filter brings the dialog's messages here too.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCSTR m_lpszTemplateName = nullptr;  // a name, or an id made by MAKEINTRESOURCE
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    // IDOK: the members take the controls' values, then the dialog ends with IDOK; a failed
    // exchange keeps it open.
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The modal run around `run`, which makes the dialog with the owner it is given: the
    // owner rule, the object attached to the window made, the owner active again after.
    INT_PTR RunModal(const std::function<INT_PTR(HWND hWndOwner)>& run);

    DECLARE_MESSAGE_MAP()

private:
    // The module holding the template, or NULL (with the last error set) when none has it.
    HINSTANCE FindTemplate() const;
};

// The dialog procedure of the framework's dialogs: every message reaches the object
// through its window procedure first, so this answers nothing.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

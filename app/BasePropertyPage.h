// The base of every property page of the program: help by the page's help id, and a second
// way of running, "shell mode", inside the common controls' sheet that the shell shows for
// an item file. There the page answers the sheet's notifications itself, reports its
// changed state to the sheet, asks the sheet's owner to write the item after Apply, and
// ends with its window.
#pragma once

#include "afx/afxdlgs.h"

#include <atomic>

#define ID_HELP_ON_CONTROL 32830

class CBasePropertyPage : public CPropertyPage {
public:
    explicit CBasePropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // Framework sheet: the framework's SetModified. Shell mode: PSM_CHANGED or
    // PSM_UNCHANGED to the shell's sheet.
    void SetModified(BOOL bChanged = TRUE);

    // For the shell-hosting code, once the page's dialog window is initialised: from now
    // on the object belongs to its window. Registers "WM_WRITECHANGES" the first time.
    void EnterShellMode();
    BOOL IsShellMode() const { return m_bShellMode; }
    // "WM_WRITECHANGES", 0 until a page entered shell mode.
    static UINT WriteChangesMessage() { return s_wmWriteChanges.load(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual UINT GetHelpBase(UINT nIgnored, int* pOut);
    virtual UINT GetHelpId();

    UINT m_nHelpId;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnHelpOnControl();

    // The control command 32830 would explain; a page that tracks one sets it.
    HWND m_hSelectedControl = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // PSN_APPLY: store, then ask the sheet's owner to write the item.
    LRESULT ApplyInShell();

    BOOL m_bShellMode = FALSE;
    // One id for the process, written once under RegisterWindowMessage's own rule.
    static std::atomic<UINT> s_wmWriteChanges;
};

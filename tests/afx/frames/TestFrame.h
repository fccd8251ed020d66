// The frame the tests and the test program share: a toolbar, a status bar with the key
// indicators, and a pane (a command target of its own, offered every command first).
#pragma once

#include "FrameTestIds.h"

#include "afx/afxext.h"

class CTestPane : public CWnd {
public:
    BOOL m_bOpened = FALSE;

protected:
    void OnOpen();
    void OnUpdateOpen(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CTestPane m_wndPane;
    UINT m_nView = ID_SHOW_LARGE;
    BOOL m_bLocked = FALSE;
    int m_nDeleted = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDelete() { ++m_nDeleted; }
    void OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bLocked); }
    void OnLock() { m_bLocked = !m_bLocked; }
    void OnUpdateLock(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bLocked); }
    void OnShow(UINT nID) { m_nView = nID; }
    void OnUpdateShow(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == m_nView); }
    DECLARE_MESSAGE_MAP()
};

// The toolbar's buttons: two item commands, a separator, the two views.
extern const UINT kTestButtons[5];

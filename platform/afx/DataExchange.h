// Data exchange between a dialog's controls and its members: DoDataExchange lists DDX_
// calls (one control, one member) and DDV_ checks after them. Loading sets the controls;
// saving reads them, and a value that fails is reported, its control gets the focus with
// its text selected, and the exchange ends (CUserException, caught by UpdateData).
#pragma once

#include "Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control nIDC of the dialog, remembered as the one a later failure points at; a
    // missing control is a fault of the program (CNotSupportedException).
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focuses the last prepared control (selecting an edit's text) and ends the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

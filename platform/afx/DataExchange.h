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

// A control the member object takes over (subclassed on the first exchange).
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// An edit's text, or a number in it: saving a text that is not a number of the member's
// kind (DWORD members use the UINT form) reports it and fails.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);

// A check box's state (0, 1, 2; loading passes any value on); the index of the checked
// radio button of the group that starts at nIDC and ends before the next WS_GROUP control
// (-1 when none is checked).
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// Combo and list boxes: the text of the selection (loading selects the first item that
// starts with it; a combo with an edit shows it when none does) or its index (-1: none).
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// Checks of the value just exchanged, made when saving. DDV_MaxChars also limits the edit
// it follows to nChars.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);

// Data exchange with combo boxes and list boxes: the selection's text or index.
#include "DataExchange.h"
#include "ListMessages.h"

namespace {

void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index, const AfxListMessages& m)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(hWndCtrl, m.getCurSel, 0, 0));
    else
        ::SendMessageA(hWndCtrl, m.setCurSel, static_cast<WPARAM>(index), 0);
}

// The selected item's text; empty when nothing is selected.
CString SelectedText(HWND hWndCtrl, const AfxListMessages& m)
{
    CString text;
    const LRESULT nIndex = ::SendMessageA(hWndCtrl, m.getCurSel, 0, 0);
    if (nIndex != m.error)
        AfxGetListText(hWndCtrl, static_cast<int>(nIndex), text, m);
    return text;
}

// Selects the first item starting with value; FALSE when none does.
BOOL SelectText(HWND hWndCtrl, const CString& value, const AfxListMessages& m)
{
    return ::SendMessageA(hWndCtrl, m.selectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value))) != m.error;
}

} // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeIndex(pDX, nIDC, index, kAfxComboBox); }
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeIndex(pDX, nIDC, index, kAfxListBox); }

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    CWnd* pCtrl = CWnd::FromHandle(hWndCtrl);
    if (pDX->m_bSaveAndValidate) {
        // A combo with an edit has its text; a drop-down list has its selection.
        if (pCtrl->GetWindowTextLength() > 0)
            pCtrl->GetWindowText(value);
        else
            value = SelectedText(hWndCtrl, kAfxComboBox);
    } else if (!SelectText(hWndCtrl, value, kAfxComboBox)) {
        pCtrl->SetWindowText(value);
    }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = SelectedText(hWndCtrl, kAfxListBox);
    else
        SelectText(hWndCtrl, value, kAfxListBox);
}

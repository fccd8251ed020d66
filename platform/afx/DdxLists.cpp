// Data exchange with combo boxes and list boxes: the selection's text or index.
#include "DataExchange.h"

namespace {

// The messages of one kind of list: a combo box's or a list box's.
struct ListMessages {
    UINT getCurSel, setCurSel, getTextLen, getText, selectString;
    LRESULT error;
};

constexpr ListMessages kCombo{CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_SELECTSTRING, CB_ERR};
constexpr ListMessages kList{LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXTLEN, LB_GETTEXT, LB_SELECTSTRING, LB_ERR};

void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index, const ListMessages& m)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(hWndCtrl, m.getCurSel, 0, 0));
    else
        ::SendMessageA(hWndCtrl, m.setCurSel, static_cast<WPARAM>(index), 0);
}

// The selected item's text; empty when nothing is selected.
CString SelectedText(HWND hWndCtrl, const ListMessages& m)
{
    CString text;
    const LRESULT nIndex = ::SendMessageA(hWndCtrl, m.getCurSel, 0, 0);
    if (nIndex == m.error)
        return text;
    const LRESULT nLength = ::SendMessageA(hWndCtrl, m.getTextLen, static_cast<WPARAM>(nIndex), 0);
    if (nLength == m.error)
        return text;
    ::SendMessageA(hWndCtrl, m.getText, static_cast<WPARAM>(nIndex),
                   reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(nLength))));
    text.ReleaseBuffer(static_cast<int>(nLength));
    return text;
}

// Selects the first item starting with value; FALSE when none does.
BOOL SelectText(HWND hWndCtrl, const CString& value, const ListMessages& m)
{
    return ::SendMessageA(hWndCtrl, m.selectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value))) != m.error;
}

} // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeIndex(pDX, nIDC, index, kCombo); }
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeIndex(pDX, nIDC, index, kList); }

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    CWnd* pCtrl = CWnd::FromHandle(hWndCtrl);
    if (pDX->m_bSaveAndValidate) {
        // A combo with an edit has its text; a drop-down list has its selection.
        if (pCtrl->GetWindowTextLength() > 0)
            pCtrl->GetWindowText(value);
        else
            value = SelectedText(hWndCtrl, kCombo);
    } else if (!SelectText(hWndCtrl, value, kCombo)) {
        pCtrl->SetWindowText(value);
    }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = SelectedText(hWndCtrl, kList);
    else
        SelectText(hWndCtrl, value, kList);
}

// The framework's common-dialog base.
#include "CommonDialog.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
    ON_MESSAGE(WM_INITDIALOG, HandleCommonInitDialog)
END_MESSAGE_MAP()

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<LPCSTR>(nullptr), pParentWnd)
{
}

LRESULT CCommonDialog::HandleCommonInitDialog(WPARAM, LPARAM)
{
    Default();
    // This result, not that of Default(), answers WM_INITDIALOG.
    return OnInitDialog();
}

void CCommonDialog::OnOK()
{
    // On a refused value the platform's dialog never hears of the button, so it stays open.
    if (!UpdateData(TRUE))
        return;
    Default();
}

void CCommonDialog::OnCancel()
{
    // No UpdateData here, so the members keep their values.
    Default();
}

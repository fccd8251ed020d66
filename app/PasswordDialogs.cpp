/*
 * Asks for a password in one dialog and for a new one, typed twice, in another. In the second, the
 * handlers copy both edits into strings, and the comparisons use those strings rather than the
 * controls. Leaving a field and pressing a button both lead to the same comparison, and a mismatch
 * clears both fields and starts again.
 */
#include "PasswordDialogs.h"

#include "SharedData.h"
#include "vlmain.h"

namespace {

constexpr int kPasswordMax = static_cast<int>(CSharedData::kPasswordMax);

// Clearing the selection changes the edit, so its EN_CHANGE handler runs before this returns.
void EmptyEdit(CEdit& edit)
{
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET);
    edit.SendMessage(WM_CLEAR);
}

void ShowMessage(UINT nID)
{
    AfxMessageBox(nID, MB_OK, nID);
}

} // namespace

CPasswordDlg::CPasswordDlg() : CDialog(IDD_PASSWORD)
{
}

void CPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, kPasswordMax);
}

BEGIN_MESSAGE_MAP(CNewPasswordDlg, CDialog)
    ON_EN_CHANGE(IDC_PASSWORD, OnNewChange)
    ON_EN_CHANGE(IDC_PASSWORD_CONFIRM, OnConfirmChange)
    ON_EN_SETFOCUS(IDC_PASSWORD, OnNewSetFocus)
    ON_EN_KILLFOCUS(IDC_PASSWORD, OnNewKillFocus)
    ON_EN_KILLFOCUS(IDC_PASSWORD_CONFIRM, OnConfirmKillFocus)
    ON_BN_CLICKED(IDC_PASSWORD_NEXT, OnNext)
END_MESSAGE_MAP()

CNewPasswordDlg::CNewPasswordDlg() : CDialog(IDD_NEW_PASSWORD)
{
}

// Attaches the controls that OnInitDialog uses straight after the base call, which runs this
// exchange.
void CNewPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PASSWORD, m_editNew);
    DDX_Control(pDX, IDC_PASSWORD_CONFIRM, m_editConfirm);
    DDX_Text(pDX, IDC_PASSWORD, m_strNew);
    DDX_Text(pDX, IDC_PASSWORD_CONFIRM, m_strConfirm);
    DDX_Control(pDX, IDC_PASSWORD_CONFIRM_LABEL, m_labelConfirm);
}

BOOL CNewPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_strConfirm.IsEmpty())
        EnableConfirm(FALSE);
    m_editNew.LimitText(kPasswordMax);
    m_editConfirm.LimitText(kPasswordMax);
    return TRUE;
}

void CNewPasswordDlg::TakeTexts()
{
    m_editNew.GetWindowText(m_strNew);
    m_editConfirm.GetWindowText(m_strConfirm);
}

void CNewPasswordDlg::EnableConfirm(BOOL bEnable)
{
    m_editConfirm.EnableWindow(bEnable);
    m_labelConfirm.EnableWindow(bEnable);
}

void CNewPasswordDlg::OnNewChange()
{
    // A changed password makes the earlier confirmation worthless, so that is removed before the
    // texts are read.
    EmptyEdit(m_editConfirm);
    TakeTexts();
    EnableConfirm(!m_strNew.IsEmpty());
}

void CNewPasswordDlg::OnConfirmChange()
{
    TakeTexts();
}

void CNewPasswordDlg::OnNewSetFocus()
{
    SetDefID(IDC_PASSWORD_NEXT);
}

void CNewPasswordDlg::OnNewKillFocus()
{
    TakeTexts();
    LeaveCheck(IDC_PASSWORD_CONFIRM);
    SetDefID(IDOK);
}

void CNewPasswordDlg::OnConfirmKillFocus()
{
    TakeTexts();
    LeaveCheck(IDC_PASSWORD);
}

// Moving to Cancel or to the other edit passes quietly. With "abc" entered and no confirmation,
// moving to OK shows the missing message and returns to the confirmation field. Two different
// texts go to Mismatch, and two empty ones are equal, so nothing is shown.
void CNewPasswordDlg::LeaveCheck(int partnerId)
{
    // Focus outside the dialog is the dialog ending or the user leaving for another window.
    const HWND hFocus = ::GetFocus();
    if (!hFocus || !::IsChild(m_hWnd, hFocus))
        return;
    const int id = ::GetDlgCtrlID(hFocus);
    const bool bQuiet = id == IDCANCEL || id == partnerId;
    if (m_strConfirm.IsEmpty() && !m_strNew.IsEmpty()) {
        if (!bQuiet) {
            ShowMessage(IDS_PASSWORD_CONFIRM_MISSING);
            m_editConfirm.SetFocus();
        }
    } else if (m_strNew != m_strConfirm && !bQuiet) {
        Mismatch();
    }
}

void CNewPasswordDlg::Mismatch()
{
    ShowMessage(IDS_PASSWORD_MISMATCH);
    EmptyEdit(m_editNew);
    EmptyEdit(m_editConfirm);
    // The strings are read again so that they match the emptied edits before the confirmation
    // field is switched off.
    TakeTexts();
    if (m_strConfirm.IsEmpty())
        EnableConfirm(FALSE);
    m_editNew.SetFocus();
}

void CNewPasswordDlg::FinishIfEqual()
{
    if (m_strNew == m_strConfirm)
        EndDialog(IDOK);
    else
        Mismatch();
}

void CNewPasswordDlg::OnNext()
{
    // In a filled first field the button only moves on to the confirmation; anywhere else it tries
    // to finish.
    if (::GetFocus() == m_editNew.m_hWnd && !m_strNew.IsEmpty())
        m_editConfirm.SetFocus();
    else
        FinishIfEqual();
}

void CNewPasswordDlg::OnOK()
{
    // The base OnOK is not called, so this is what brings the strings up to date before the dialog
    // ends.
    TakeTexts();
    FinishIfEqual();
}

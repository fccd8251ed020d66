// The record's start-up password checks, which run the password dialogs: compiled only
// into the programs that show them.
#include "PasswordDialogs.h"
#include "SharedData.h"

#include "user/msgbox.h"

BOOL CSharedData::CheckPassword(CWnd* pOwner)
{
    if (GetPassword().IsEmpty())
        return SetNewPassword();
    for (;;) {
        CPasswordDlg dlg;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        if (PasswordMatches(dlg.m_strPassword))
            return TRUE;
        ::MessageBoxA(pOwner ? pOwner->GetSafeHwnd() : nullptr, "Incorrect Password", "Error", MB_OK);
    }
}

BOOL CSharedData::SetNewPassword()
{
    CNewPasswordDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    StorePassword(dlg.m_strNew);
    return TRUE;
}

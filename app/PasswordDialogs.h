// The start-up password dialogs: typing the password, and typing a new one twice.
#pragma once

#include "afx/afxwin.h"

class CPasswordDlg : public CDialog {
public:
    CPasswordDlg();

    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CNewPasswordDlg : public CDialog {
public:
    CNewPasswordDlg();

    BOOL OnInitDialog() override;

    CEdit m_editNew;
    CEdit m_editConfirm;
    CString m_strNew;
    CString m_strConfirm;
    CStatic m_labelConfirm;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnNewChange();
    void OnConfirmChange();
    void OnNewSetFocus();
    void OnNewKillFocus();
    void OnConfirmKillFocus();
    void OnNext();

    DECLARE_MESSAGE_MAP()

private:
    void TakeTexts();
    void EnableConfirm(BOOL bEnable);
    // Leaving one of the two edits for a window other than `partnerId` or Cancel.
    void LeaveCheck(int partnerId);
    // The two entries differ: message 962, both emptied, and the new password again.
    void Mismatch();
    // Ends with OK when the two entries agree, else Mismatch.
    void FinishIfEqual();
};

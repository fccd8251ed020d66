// The framework's common dialogs: the dialog window is the platform's, attached to the
// object while it runs, so the object's message map sees its messages first; OnInitDialog
// runs once the platform's dialog has set itself up, and OK and Cancel go on to the
// platform's dialog, which checks and ends it.
#pragma once

#include "Dialog.h"

#include "comdlg/comdlg.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // The members take the controls' values, then the platform's dialog handles the button.
    void OnOK() override;
    void OnCancel() override;

    LRESULT HandleCommonInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The framework's print dialog, for print set-up: m_pd is the platform's request; the
// DEVMODE and DEVNAMES blocks it holds after DoModal belong to the caller.
#pragma once

#include "CommonDialog.h"
#include "String.h"

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);

    int DoModal() override;
    // The default printer's blocks into m_pd without a dialog.
    BOOL GetDefaults();

    // From the blocks the last run left; empty (or NULL) before.
    LPDEVMODEA GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    // A DC for the printer chosen, or NULL.
    HDC CreatePrinterDC();

    PRINTDLGA m_pd;

private:
    CString DevNamesField(WORD DEVNAMES::*offset) const;
};

// The framework's print dialog over PrintDlg.
#include "PrintDialog.h"

#include "kernel/globalmem.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd{}
{
    // PrintDlg checks lStructSize before it reads anything else, and the other fields start zeroed
    // by m_pd{}.
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
}

int CPrintDialog::DoModal()
{
    const INT_PTR nResult = RunModal([&](HWND hWndOwner) -> INT_PTR {
        m_pd.hwndOwner = hWndOwner;
        return ::PrintDlgA(&m_pd);
    });
    return nResult ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // PD_RETURNDEFAULT is lent for this one call; if it stayed set, a later DoModal would fill in
    // the defaults and return without showing the dialog.
    const DWORD dwFlags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL bResult = ::PrintDlgA(&m_pd);
    m_pd.Flags = dwFlags;
    return bResult;
}

LPDEVMODEA CPrintDialog::GetDevMode() const
{
    // A moveable block's address stays as long as it is not reallocated.
    return m_pd.hDevMode ? static_cast<LPDEVMODEA>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

CString CPrintDialog::DevNamesField(WORD DEVNAMES::*offset) const
{
    if (!m_pd.hDevNames)
        return CString();
    const auto* pNames = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (!pNames)
        return CString();
    // The offsets count characters from the start of the block, which are bytes in the ANSI form.
    // The text is copied into the CString before the unlock, since the pointer is good only while
    // the block is locked.
    CString field(reinterpret_cast<const char*>(pNames) + pNames->*offset);
    ::GlobalUnlock(m_pd.hDevNames);
    return field;
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesField(&DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesField(&DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesField(&DEVNAMES::wOutputOffset);
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (!m_pd.hDevNames)
        return nullptr;
    // The DEVMODE stays locked across CreateDCA; a null one leaves the driver's own defaults in
    // force. The unlock below pairs with the lock that GetDevMode takes.
    LPDEVMODEA pMode = GetDevMode();
    m_pd.hDC = ::CreateDCA(GetDriverName(), GetDeviceName(), GetPortName(), pMode);
    if (pMode)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

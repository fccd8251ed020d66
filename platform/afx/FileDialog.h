// The framework's file dialog, in the old style: m_ofn is the platform's request, filled
// by the constructor and open to change before DoModal.
#pragma once

#include "CommonDialog.h"
#include "String.h"

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // `lpszFilter` is "description|pattern|...|" as the framework writes filters.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = NULL, LPCSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL);

    // IDOK with the name chosen, IDCANCEL otherwise (the reason in CommDlgExtendedError).
    int DoModal() override;

    // The full path chosen; its name, extension and name without extension.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    OPENFILENAMEA m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;  // the filter with its separators made NULs, as m_ofn points at it
    CHAR m_szFileName[MAX_PATH];
    CHAR m_szFileTitle[64];
};

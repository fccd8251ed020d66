// The folder chooser: the old-style open dialog over the resource library's template 2003,
// its file parts hidden, leaving the directory and drive choice. OK takes the directory the
// dialog shows.
#pragma once

#include "afx/afxdlgs.h"

class CChooseFolderDialog : public CFileDialog {
public:
    // An empty lpszInitialDir starts where the dialog would.
    explicit CChooseFolderDialog(LPCSTR lpszInitialDir, CWnd* pParentWnd = NULL);

    const CString& GetFolder() const { return m_strFolder; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_strInitialDir;
    CString m_strFolder;
};

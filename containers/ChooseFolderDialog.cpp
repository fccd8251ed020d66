/*
 * Turns the common open-file dialog into a folder chooser: its file controls are hidden, and OK
 * takes the directory text the dialog displays.
 */
#include "ChooseFolderDialog.h"

#include "vldialogs.h"

namespace {

// The open dialog's file name, file list, type, type label and read-only box.
constexpr int kHiddenControls[] = {lst1, edt1, cmb1, stc2, chx1};

} // namespace

CChooseFolderDialog::CChooseFolderDialog(LPCSTR lpszInitialDir, CWnd* pParentWnd)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_NOCHANGEDIR, nullptr,
                  pParentWnd),
      m_strInitialDir(lpszInitialDir ? lpszInitialDir : "")
{
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_DIR_BROWSE);
    // The structure keeps just a pointer, so the text must live in a member until the dialog has
    // run.
    if (!m_strInitialDir.IsEmpty())
        m_ofn.lpstrInitialDir = m_strInitialDir;
}

BOOL CChooseFolderDialog::OnInitDialog()
{
    const BOOL bResult = CFileDialog::OnInitDialog();
    for (int nID : kHiddenControls) {
        if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
            ::ShowWindow(hItem, SW_HIDE);
    }
    return bResult;
}

// The base handler is not called, so the hidden file name is not checked. Running out of memory
// ends the dialog with -1 instead of IDOK.
void CChooseFolderDialog::OnOK()
{
    try {
        char szFolder[MAX_PATH + 1] = {};
        ::GetDlgItemTextA(m_hWnd, stc1, szFolder, sizeof szFolder);
        m_strFolder = szFolder;
    } catch (CMemoryException* e) {
        e->Delete();
        EndDialog(-1);
        return;
    }
    EndDialog(IDOK);
}

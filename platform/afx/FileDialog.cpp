// The framework's file dialog over GetOpenFileName and GetSaveFileName.
#include "FileDialog.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_szFileName{}, m_szFileTitle{}
{
    m_ofn.lStructSize = sizeof m_ofn;
    // m_ofn points into this object's own buffers, so a byte copy of the object would still refer
    // to the first one's.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags;
    // Filters count from 1; this selects the first pair.
    m_ofn.nFilterIndex = 1;
    if (lpszFileName)
        lstrcpynA(m_szFileName, lpszFileName, sizeof m_szFileName);
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        // The separators become NULs in place; the string's own terminator ends the list.
        LPSTR pch = m_strFilter.GetBuffer(0);
        // "Text|*.txt|" becomes Text, NUL, *.txt, NUL, and the terminator after it makes the
        // double NUL the platform expects. m_strFilter must not change afterwards, because m_ofn
        // keeps the pointer.
        for (LPSTR p = pch; *p; ++p)
            if (*p == '|')
                *p = '\0';
        m_ofn.lpstrFilter = pch;
    }
}

int CFileDialog::DoModal()
{
    m_szFileTitle[0] = '\0';
    const INT_PTR nResult = RunModal([&](HWND hWndOwner) -> INT_PTR {
        // The owner is known only inside the modal run, so it is filled in here.
        m_ofn.hwndOwner = hWndOwner;
        return m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    });
    return nResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile;
}

CString CFileDialog::GetFileName() const
{
    return m_ofn.lpstrFile + m_ofn.nFileOffset;
}

CString CFileDialog::GetFileExt() const
{
    const size_t length = std::strlen(m_ofn.lpstrFile);
    // An offset at the terminator means there is no extension. For c:\dir\file.ext the offset is
    // 12 and the length 15, giving "ext".
    return m_ofn.nFileExtension < length ? CString(m_ofn.lpstrFile + m_ofn.nFileExtension) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return dot < 0 ? name : name.Left(dot);
}

/*
 * Wraps a Win32 file handle. Open turns the flag word into access, sharing and disposition values
 * for CreateFileA, and the other operations then work on m_hFile. Open reports failure through its
 * return value and pError, and Abort ignores errors; the other operations throw a CFileException
 * built from the last error, so that error must be read before another platform call replaces it.
 * m_bCloseOnDelete records whether the destructor closes the handle.
 */
#include "File.h"

#include "kernel/files.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The low two bits are a number, not separate flags, since modeRead is 0. For example, modeCreate
// | modeWrite is 0x1001, and masking with 3 leaves 1, GENERIC_WRITE.
DWORD AccessOf(UINT flags)
{
    switch (flags & 3) {
    case CFile::modeRead:
        return GENERIC_READ;
    case CFile::modeWrite:
        return GENERIC_WRITE;
    default:
        return GENERIC_READ | GENERIC_WRITE;
    }
}

// The flags say what others are denied, the result what they are still allowed. The field is
// compared whole because shareDenyRead (0x30) contains the bits of both shareExclusive and
// shareDenyWrite.
DWORD ShareOf(UINT flags)
{
    switch (flags & 0x70) {
    case CFile::shareDenyWrite:
        return FILE_SHARE_READ;
    case CFile::shareDenyRead:
        return FILE_SHARE_WRITE;
    case CFile::shareDenyNone:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default:  // compatibility mode is exclusive between handles
        return 0;
    }
}

DWORD DispositionOf(UINT flags)
{
    if (!(flags & CFile::modeCreate))
        return OPEN_EXISTING;
    // CREATE_ALWAYS empties an existing file; OPEN_ALWAYS keeps its contents. Without modeCreate,
    // modeNoTruncate changes nothing.
    return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

CString FullPathOf(LPCSTR name)
{
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(name, sizeof full, full, nullptr);
    // The call returns 0 on failure and the size it needs when the buffer is too small; in both
    // cases the name is kept as given.
    return (n > 0 && n < sizeof full) ? CString(full) : CString(name);
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The destructor leaves a handle passed in this way open; Close or Abort still closes it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    // The local object only carries the details out of Open; what is thrown is a new heap
    // exception that the handler can Delete().
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort is used because Close may throw, and an exception leaving a destructor ends the
    // process.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName.Empty();
    if (!lpszFileName || !*lpszFileName) {
        if (pError) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = ERROR_INVALID_NAME;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_strFileName = FullPathOf(lpszFileName);
    const HANDLE h = CreateFileA(lpszFileName, AccessOf(nOpenFlags), ShareOf(nOpenFlags), nullptr,
                                 DispositionOf(nOpenFlags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError) {
            // The error code is read first, before any other call can change it.
            pError->m_lOsError = static_cast<LONG>(GetLastError());
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::ThrowLastError() const
{
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

void CFile::Close()
{
    // The members are reset before the handle is closed, so the object counts as closed even when
    // this throws. The name is gone by then, and the exception carries none.
    const HANDLE h = m_hFile;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (h != hFileNull && !CloseHandle(h))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()));
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        ThrowLastError();
    // Fewer bytes than asked for is not an error; 0 means the end of the file.
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        ThrowLastError();
    // A write can succeed and still be short. That is reported as a full disk, with -1 because
    // there is no platform error code.
    if (written < nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    // 0xFFFFFFFF can be a real position as well as the failure value, so the last error is cleared
    // first and then tells them apart.
    SetLastError(NO_ERROR);
    const DWORD pos = SetFilePointer(m_hFile, lOff, nullptr, nFrom);
    if (pos == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        ThrowLastError();
    return static_cast<LONG>(pos);
}

DWORD CFile::GetPosition() const
{
    SetLastError(NO_ERROR);
    // Moving by 0 from the current position reads the pointer without changing it.
    const DWORD pos = SetFilePointer(m_hFile, 0, nullptr, FILE_CURRENT);
    if (pos == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        ThrowLastError();
    return pos;
}

DWORD CFile::GetLength() const
{
    SetLastError(NO_ERROR);
    const DWORD size = GetFileSize(m_hFile, nullptr);
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        ThrowLastError();
    return size;
}

void CFile::SetLength(DWORD dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the file pointer, so the pointer goes there first
    // and stays at the new end.
    Seek(static_cast<LONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::LockRange(DWORD dwPos, DWORD dwCount)
{
    OVERLAPPED at{};
    // The structure only carries the start of the range. The lock fails at once, and throws, when
    // another handle holds part of it.
    at.Offset = dwPos;
    if (!LockFileEx(m_hFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, dwCount, 0, &at))
        ThrowLastError();
}

void CFile::UnlockRange(DWORD dwPos, DWORD dwCount)
{
    // The range must be the same as one locked before; part of a locked range cannot be released.
    OVERLAPPED at{};
    at.Offset = dwPos;
    if (!UnlockFileEx(m_hFile, 0, dwCount, 0, &at))
        ThrowLastError();
}

CString CFile::GetFileName() const
{
    // The later of the two separators wins. In C:\data\a.txt it is at 7, so the name starts at 8;
    // with no separator, -1 + 1 keeps the whole string.
    const int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(slash + 1);
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    if (!MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

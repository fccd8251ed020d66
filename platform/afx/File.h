// Files with the framework's open and share flags; failures throw CFileException.
#pragma once

#include "FileException.h"
#include "Object.h"
#include "String.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    // The access mode is in bits 0-1 and the share mode in bits 4-6, each a number to be masked
    // and compared; the create flags are single bits.
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = (int)0x8000,
    };
    // The values equal FILE_BEGIN, FILE_CURRENT and FILE_END, so Seek passes them on unchanged.
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    CFile();
    explicit CFile(HANDLE hFile);
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);  // throws on failure
    ~CFile() override;

    // FALSE on failure, with the cause in *pError when given; never throws.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
    // Throws when the handle cannot be closed; calling it on a closed file does nothing.
    virtual void Close();
    virtual void Abort();  // closes, ignoring errors

    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual LONG Seek(LONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    // Returns the new position, which is the file's length.
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD dwNewLen);
    virtual void Flush();
    virtual void LockRange(DWORD dwPos, DWORD dwCount);
    virtual void UnlockRange(DWORD dwPos, DWORD dwCount);

    CString GetFileName() const;
    // The full path worked out by Open; empty after Close or Abort.
    CString GetFilePath() const { return m_strFileName; }

    static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
    static void Remove(LPCSTR lpszFileName);

    // Marks an object with no file. It is INVALID_HANDLE_VALUE, so testing m_hFile against NULL
    // does not detect a closed file.
    static const HANDLE hFileNull;
    HANDLE m_hFile;
    // TRUE only after a successful Open, when the destructor has to close the handle.
    BOOL m_bCloseOnDelete;

protected:
    [[noreturn]] void ThrowLastError() const;
    CString m_strFileName;
};

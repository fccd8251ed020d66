// The framework's string: a char buffer of its own with a length, growing as needed. Buffers
// come from AfxAllocate; when one cannot be had the operation throws CMemoryException* and the
// string keeps its value.
#pragma once

#include "AfxDefs.h"

#include <compare>
#include <cstdarg>

class CString {
public:
    CString() noexcept;
    CString(const CString& stringSrc);
    CString(CString&& stringSrc) noexcept;
    CString(char ch, int nRepeat = 1);
    CString(LPCSTR lpsz);                 // NULL gives the empty string
    CString(LPCSTR lpch, int nLength);
    ~CString();

    int GetLength() const { return Header()->nDataLength; }
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty();

    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_pchData; }

    const CString& operator=(const CString& stringSrc);
    const CString& operator=(CString&& stringSrc) noexcept;
    const CString& operator=(char ch);
    const CString& operator=(LPCSTR lpsz);

    const CString& operator+=(const CString& string);
    const CString& operator+=(char ch);
    const CString& operator+=(LPCSTR lpsz);

    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, char ch);
    friend CString operator+(char ch, const CString& string);
    friend CString operator+(const CString& string, LPCSTR lpsz);
    friend CString operator+(LPCSTR lpsz, const CString& string);

    // Byte order, case sensitive: what ==, <, ... use.
    int Compare(LPCSTR lpsz) const;
    // The platform's case-insensitive comparison (lstrcmpiA).
    int CompareNoCase(LPCSTR lpsz) const;
    // The platform's linguistic order (lstrcmpA).
    int Collate(LPCSTR lpsz) const;

    // Out-of-range positions and counts are cut to the string.
    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimRight();
    void TrimLeft();

    // Positions are zero-based; -1 when not found.
    int Find(char ch) const;
    int Find(LPCSTR lpszSub) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    // C runtime printf rules.
    void Format(LPCSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void Format(UINT nFormatID, ...);
    // From the string table of AfxGetResourceHandle(); FALSE (and empty) when there is none.
    BOOL LoadString(UINT nID);

    // Room for nMinBufLength characters and a terminator; ReleaseBuffer takes the new length
    // (-1: up to the first NUL).
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();

private:
    struct Data {
        int nDataLength;
        int nAllocLength;
    };
    Data* Header() const { return reinterpret_cast<Data*>(m_pchData) - 1; }
    bool IsShared() const;

    static LPSTR NewBuffer(int nAllocLength);
    void Adopt(LPSTR pchData) noexcept;
    void AssignCopy(LPCSTR lpch, int nLength);
    void ConcatInPlace(LPCSTR lpch, int nLength);
    void SetLength(int nLength) noexcept;
    void FormatV(LPCSTR lpszFormat, va_list args);
    static CString Concat(LPCSTR lpch1, int nLength1, LPCSTR lpch2, int nLength2);

    LPSTR m_pchData;  // the characters; a header with the lengths stands just before them
};

bool operator==(const CString& s1, const CString& s2);
bool operator==(const CString& s1, LPCSTR s2);
std::strong_ordering operator<=>(const CString& s1, const CString& s2);
std::strong_ordering operator<=>(const CString& s1, LPCSTR s2);
